// Character counts of UTF-8 text: format codes and literals are measured in
// characters, not bytes (a code's length limits, spaces standing for a literal).
#pragma once

#include <cstddef>
#include <string_view>

#include "support/utf8.hpp"

namespace tabulex_numfmt {

inline std::size_t char_count(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++count) support::utf8::decode(s, i);
  return count;
}

}  // namespace tabulex_numfmt
