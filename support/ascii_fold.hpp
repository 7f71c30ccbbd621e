// ASCII case folding for names compared "ignoring ASCII case" (font names,
// property names, link schemes): only A-Z and a-z are folded, every other
// byte compares as it is, so UTF-8 text passes through unchanged.
#pragma once

#include <string_view>

namespace support::ascii_fold {

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace support::ascii_fold
