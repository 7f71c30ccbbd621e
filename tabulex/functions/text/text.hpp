// The text functions: shared routines and the bodies behind the table rows.
// Counts and positions are in characters (Unicode scalar values) of valid
// UTF-8, never bytes; the byte-named variants count characters too. A text
// result holds at most MAX_CHARS characters, and joins stop as soon as they
// pass MAX_JOIN_BYTES, past which no text can stay within that count.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tabulex/functions/reader.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/functions/util.hpp"

namespace tabulex_functions::text {

using tabulex_core::value::CellError;
using util::Err;
using util::Res;

inline constexpr size_t MAX_CHARS = 32'767;
inline constexpr size_t MAX_JOIN_BYTES = 4 * MAX_CHARS;
// Counts and positions above this act as this.
inline constexpr double MAX_COUNT = 1e9;

// The built string as a text value, or #VALUE! past MAX_CHARS characters
// (counted only when the string is longer than MAX_CHARS bytes).
Res<Value> check_len(std::string s);

// Byte offset of the start of character `n` (0-based), or the size when the
// text has `n` characters or fewer.
size_t byte_offset(std::string_view s, size_t n);
std::u32string decode(std::string_view s);
std::string encode(std::u32string_view s);
// The first character of the full lower-case mapping, so folded texts keep
// their length and positions.
char32_t fold(char32_t c);

// The texts of a value: every cell of an array in row-major order, any other
// value its one text; the first failing conversion is the error.
Res<std::vector<std::string>> delimiters(const Value& v);

// Delimiter occurrences as character positions [start, end).
struct Occurrence {
  size_t start = 0;
  size_t end = 0;
};
std::vector<Occurrence> find_matches(std::u32string_view text, const std::vector<std::string>& delims, bool fold_case);
std::vector<std::u32string> split_by(std::u32string_view text, const std::vector<std::string>& delims, bool fold_case);

// Conversions between numbers and texts.
std::string format_fixed(double x, int64_t decimals, bool commas);
std::string thai_number(std::string_view digits);
std::string value_text(const Value& v, bool strict);

// Shared bodies of rows that go by two names or more.
Res<Value> left(Args args);
Res<Value> right(Args args);
Res<Value> mid(Args args);
Res<Value> len(Args args);
Res<Value> replace(Args args);
Res<Value> identity(Args args);
Res<Value> find_impl(Args args, bool wildcards);
Res<Value> dollar(Args args);
Res<Value> text_before_after(Args args, bool before);

// The row bodies, one per function (those above excepted).
// clang-format off
#define TABULEX_TEXT_BODIES(X)                                                                      \
  X(concatenate) X(concat) X(textjoin) X(lower) X(upper) X(proper) X(trim) X(clean) X(substitute) \
  X(rept) X(exact) X(char_fn) X(code) X(unichar) X(unicode) X(t) X(fixed)                         \
  X(bahttext) X(valuetotext) X(arraytotext) X(textsplit) X(regextest) X(regexextract)     \
  X(regexreplace)
// clang-format on
#define TABULEX_TEXT_BODY(name) Res<Value> name(Args args);
TABULEX_TEXT_BODIES(TABULEX_TEXT_BODY)
#undef TABULEX_TEXT_BODY
// VALUE and NUMBERVALUE read numbers in the workbook's date system.
Res<Value> value_fn(Args args, Ctx& ctx);
Res<Value> numbervalue(Args args, Ctx& ctx);

}  // namespace tabulex_functions::text
