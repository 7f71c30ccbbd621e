// The Unicode character classes and case mapping the notations rely on:
// "letter" and "digit" are those of every script, upper-casing is full Unicode
// case mapping (so "più" becomes "PIÙ").
#pragma once

#include <string>
#include <string_view>

namespace Velmic::formula_it {

bool is_letter(char32_t c);
bool is_digit(char32_t c);
inline bool is_ident(char32_t c) { return is_letter(c) || is_digit(c) || c == U'_' || c == U'.'; }
std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);

// A UTF-8 text as code points, with the byte offset where each one starts
// (one more entry: the text's length).
struct Chars {
  std::u32string cps;
  std::u32string::size_type size() const { return cps.size(); }
  std::basic_string<std::size_t> offsets;
};
Chars decode(std::string_view text);
std::string encode(std::u32string_view cps);

}  // namespace Velmic::formula_it
