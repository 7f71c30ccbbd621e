// The criterion language of the conditional functions (">100", "=abc", "a*",
// "<>", or a plain value) and its wildcard matcher. A criterion is parsed once
// per argument and matched once per cell; matching never fails.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabulex/core/value.hpp"

namespace tabulex_functions::criteria {

using tabulex_core::value::CellError;
using tabulex_core::value::Value;

enum class Op : uint8_t { Eq, Ne, Lt, Le, Gt, Ge };

struct Tok {
  enum class Kind : uint8_t { Char, AnyChar, AnyRun };
  Kind kind;
  char32_t ch = 0;
};

struct Criterion {
  enum class Kind : uint8_t { Number, Bool, Error, Text, CutText, Blank };
  Kind kind = Kind::Blank;
  double number = 0;
  bool boolean = false;
  CellError error = CellError::Null;
  std::string text;  // operand of Text and CutText, as written after the operator
  Op op = Op::Eq;
  bool empty = false;  // came from empty text: matches empty cells and empty texts
  // The operand of Text as a wildcard pattern, tokenized once for every cell matched.
  std::vector<Tok> pattern;

  static Criterion parse_text(std::string_view s);
  static Criterion parse(const Value& v);
  // #VALUE! for a text longer than 255 UTF-16 code units.
  static std::expected<Criterion, CellError> parse_arg(const Value& v);
  // A longer text is cut to 255 code units instead.
  static Criterion parse_arg_truncated(const Value& v);

  bool matches(const Value& v) const;
};

char32_t lower_char(char32_t c);
std::vector<Tok> tokenize(std::string_view pattern);
bool match_from(const std::vector<Tok>& toks, std::u32string_view chars, bool anchored);
bool has_wildcards(std::string_view text);
bool wildcard_match(std::string_view pattern, std::string_view text);
std::optional<size_t> wildcard_find(std::string_view pattern, std::string_view text, size_t start);
bool lookup_equal(const Value& lookup, const Value& candidate, bool wildcards);

}  // namespace tabulex_functions::criteria
