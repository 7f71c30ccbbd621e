// Comments on cells: a note (a text with its author, which may stay shown on
// the sheet) or a threaded comment (a first entry followed by replies, which
// may be marked resolved). A sheet keeps at most one per cell, in a map
// ordered by cell. Plain values; nothing in them is limited or checked.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tabulex_model::features {

struct Comment {
  std::string author;
  std::string text;
  std::vector<std::pair<std::string, std::string>> replies;  // (author, text), oldest first
  bool threaded = false;
  bool resolved = false;
  bool visible = false;
  // ISO 8601 date-times by entry: the comment itself, then each reply; an
  // empty text means no date, and the list may be shorter than the thread.
  std::vector<std::string> dates;

  friend bool operator==(const Comment&, const Comment&) = default;
};

}  // namespace tabulex_model::features
