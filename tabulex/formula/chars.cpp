// Unicode character classes through ICU; ASCII is answered without it because
// nearly every formula character is ASCII.
#include "tabulex/formula/chars.hpp"

#include <unicode/uchar.h>

namespace tabulex_formula::chars {

bool is_alphanumeric(char32_t ch) {
  if (ch < 0x80) return is_ascii_alnum(ch);
  const auto c = static_cast<UChar32>(ch);
  if (u_hasBinaryProperty(c, UCHAR_ALPHABETIC)) return true;
  const auto type = u_charType(c);
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

}  // namespace tabulex_formula::chars
