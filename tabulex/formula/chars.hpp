// Character classes shared by the formula lexer, printer and structured
// references: the Unicode sense of "letter or number" the formula language
// uses for words and bare sheet names.
#pragma once

namespace tabulex_formula::chars {

// The Alphabetic property or a number category (Nd, Nl, No).
bool is_alphanumeric(char32_t ch);

constexpr bool is_ascii_alnum(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace tabulex_formula::chars
