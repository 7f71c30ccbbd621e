// The word-character class of caret movement and word selection, and the
// right-to-left tests of typing and export.
#pragma once

#include <string_view>

namespace paginex_doc::bidi {

// Alphabetic or a number, the apostrophe, low line, Arabic tatweel and
// superscript alef, ZWNJ, ZWJ, Arabic marks and combining diacritics.
bool is_word_char(char32_t c);
// The first strong character (an ASCII letter or an alphabetic character
// from U+00AA on) reads right to left; LRM and RLM decide at once.
bool first_strong_is_rtl(std::string_view text);
// Any character lies in a right-to-left range.
bool has_rtl(std::string_view text);

}  // namespace paginex_doc::bidi
