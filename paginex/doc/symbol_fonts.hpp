// Text set in a symbol font (Symbol, Wingdings, Wingdings 2, Wingdings 3,
// Webdings) stores byte codes or private-use characters U+F020-U+F0FF; these
// give the Unicode characters the font shows. Pure functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace paginex_doc::symbol_fonts {

// The font's table of 224 entries (byte codes 0x20-0xFF), or nullptr. The
// name is trimmed of white space and compared ignoring ASCII case.
const char32_t* table(std::string_view font);
bool is_symbol_font(std::string_view font);
// The character the font shows for `c`, or nothing.
std::optional<char32_t> symbol_char(std::string_view font, char32_t c);
// The text with every character that has a mapping replaced.
std::string map_text(std::string_view font, std::string_view text);

// `s` without leading and trailing Unicode white space.
std::string_view trim(std::string_view s);

}  // namespace paginex_doc::symbol_fonts
