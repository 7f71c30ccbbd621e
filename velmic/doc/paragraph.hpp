// A text paragraph: UTF-8 text with its character formats held as runs (a
// format and a number of characters). The runs cover the text exactly, none
// is empty and no two neighbours share a format, so equal formatting gives
// equal runs. Every position is a character index; normalize() restores the
// invariant after direct edits of `text` or `runs`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "velmic/doc/char_fmt.hpp"

namespace Velmic::doc {

// A stretch of characters in one format.
struct FmtRun {
  std::size_t len = 0;
  CharFmt fmt;
  friend bool operator==(const FmtRun&, const FmtRun&) = default;
};

struct Paragraph {
  std::string text;
  std::vector<FmtRun> runs;
  ParaKind kind = ParaKind::Normal;
  ParaAlign align = ParaAlign::Left;
  std::uint8_t indent = 0;  // 0..8
  ParaFmt look;
  std::uint64_t id = 0;

  // The text in default formats, with a new id.
  static Paragraph make(std::string_view text = {});

  std::size_t char_count() const;
  // The format of character `index` (< char_count()).
  const CharFmt& fmt_at(std::size_t index) const;
  // One format per character.
  std::vector<CharFmt> char_fmts() const;
  // Takes one format per character (missing ones as normalize() fills them).
  void set_char_fmts(std::span<const CharFmt> fmts);
  // Gives characters [start, end) (end clamped) the format.
  void set_fmt(std::size_t start, std::size_t end, const CharFmt& fmt);

  // Appends the text, each new character in `fmt`.
  void push(std::string_view text, const CharFmt& fmt);
  // Takes over another paragraph's text and formats; keeps everything else.
  void append(const Paragraph& other);
  // Runs covering exactly the text: missing characters take the last format
  // (or the default), surplus lengths are dropped, neighbours merged.
  void normalize();
  // Replaces characters [start, end) (end clamped); inserted characters take
  // the format at start, of the last character when start is at the end, or
  // the default in an empty paragraph.
  void replace_range(std::size_t start, std::size_t end, std::string_view text);
  // Cuts off the characters from `at` on into a new paragraph with a new id,
  // the same look, align and indent, and the kind only for lists and quotes.
  Paragraph split_off(std::size_t at);

  // Equal content, ids aside.
  bool same_content(const Paragraph& other) const;
};

// Number of characters of UTF-8 text.
std::size_t char_count(std::string_view text);
// Byte offset of character `index` (the length when past the end).
std::size_t byte_offset(std::string_view text, std::size_t index);

// The formats for `new_text` after an edit of `old_text`, one per character:
// the common prefix and suffix keep theirs; the changed middle takes
// `typing`, else the format before the change (the first character's at the
// start; the default).
std::vector<CharFmt> sync_fmt(std::string_view old_text, std::string_view new_text,
                              const std::vector<CharFmt>& old_fmts, const std::optional<CharFmt>& typing);

}  // namespace Velmic::doc
