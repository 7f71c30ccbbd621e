// Text helpers shared by every library: Unicode White_Space trimming and
// ASCII case tests. Nothing here allocates. Characters are decoded with
// support::utf8, which turns malformed bytes into U+FFFD one at a time.
#pragma once

#include <cstddef>
#include <string_view>

namespace support::text {

// The Unicode White_Space property.
constexpr bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Removes White_Space characters from both ends.
std::string_view trim(std::string_view s);
std::string_view trim_start(std::string_view s);
std::string_view trim_end(std::string_view s);

constexpr char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
constexpr char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Equal ignoring the case of ASCII letters only.
bool iequals_ascii(std::string_view a, std::string_view b);

// The position of the first '>' at or after `from` that stands outside single
// or double quotes (the end of a markup tag whose attribute values may hold
// '>'), or npos.
std::size_t tag_end(std::string_view s, std::size_t from);

}  // namespace support::text
