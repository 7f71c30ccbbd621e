// ICU behind the notations' character classes; the rest of the module sees
// code points and UTF-8 only.
#include "velmic/formula_it/unicode.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "support/utf8.hpp"

namespace Velmic::formula_it {

bool is_letter(char32_t c) { return u_isalpha(static_cast<UChar32>(c)) != 0; }
bool is_digit(char32_t c) { return u_isdigit(static_cast<UChar32>(c)) != 0; }

std::string to_upper(std::string_view text) {
  std::string out;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .toUpper(icu::Locale::getRoot())
      .toUTF8String(out);
  return out;
}

std::string to_lower(std::string_view text) {
  std::string out;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .toLower(icu::Locale::getRoot())
      .toUTF8String(out);
  return out;
}

Chars decode(std::string_view text) {
  Chars chars;
  std::size_t pos = 0;
  while (pos < text.size()) {
    chars.offsets.push_back(pos);
    chars.cps.push_back(support::utf8::decode(text, pos));
  }
  chars.offsets.push_back(text.size());
  return chars;
}

std::string encode(std::u32string_view cps) {
  std::string out;
  for (const char32_t c : cps) support::utf8::append(out, c);
  return out;
}

}  // namespace Velmic::formula_it
