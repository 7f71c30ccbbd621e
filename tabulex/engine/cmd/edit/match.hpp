// The text test of find and replace, shared with the autofilter's custom
// criteria and the advanced filter: case folding, the wildcard matcher with
// `*`, `?` and the escape `~`, and replacement that ignores case. Texts are
// UTF-8; characters are Unicode scalar values.
#pragma once

#include <string>
#include <string_view>

namespace tabulex_engine::cmd::edit {

// Whether `text` matches `pattern`. Without `match_case` both are lower-cased
// first. A pattern holding `*` or `?` is a wildcard pattern; any other is
// sought literally (a `~` included). Without `whole_cell` a part of the text
// may match.
bool matches(std::string_view text, std::string_view pattern, bool match_case, bool whole_cell);

// `matches` with the pattern prepared once, for scans over many cells.
class Matcher {
 public:
  Matcher(std::string_view pattern, bool match_case, bool whole_cell);
  bool operator()(std::string_view text) const;

 private:
  std::string pattern_;  // lower-cased without match_case; wrapped in `*` for a part match
  bool match_case_;
  bool whole_cell_;
  bool wildcard_;
};
// Whether the whole text matches the wildcard pattern, characters compared
// exactly. Iterative with one back-track point: time bounded by the product
// of the lengths.
bool wildcard(std::string_view text, std::string_view pattern);
// Every occurrence of `what` replaced by `with`, left to right, literally.
std::string replace_all(std::string_view text, std::string_view what, std::string_view with);
// The same, finding `what` without regard to case; the text outside the
// occurrences keeps its case. A text whose lower-case form has another byte
// length is replaced with case.
std::string replace_ci(std::string_view text, std::string_view what, std::string_view with);

}  // namespace tabulex_engine::cmd::edit
