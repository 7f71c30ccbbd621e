// Symbol-font look-ups over the tables of symbol_tables.cpp.
#include "paginex/doc/symbol_fonts.hpp"

#include "paginex/doc/symbol_tables.hpp"
#include "support/text.hpp"
#include "support/utf8.hpp"

namespace paginex_doc::symbol_fonts {

namespace {

using support::text::iequals_ascii;

}  // namespace

const char32_t* table(std::string_view font) {
  const std::string_view f = support::text::trim(font);
  if (iequals_ascii(f, "symbol") || iequals_ascii(f, "symbol (pcl6)")) return tables::SYMBOL;
  if (iequals_ascii(f, "wingdings")) return tables::WINGDINGS;
  if (iequals_ascii(f, "wingdings 2")) return tables::WINGDINGS2;
  if (iequals_ascii(f, "wingdings 3")) return tables::WINGDINGS3;
  if (iequals_ascii(f, "webdings")) return tables::WEBDINGS;
  return nullptr;
}

bool is_symbol_font(std::string_view font) { return table(font) != nullptr; }

std::optional<char32_t> symbol_char(std::string_view font, char32_t c) {
  const char32_t* t = table(font);
  if (t == nullptr) return std::nullopt;
  std::uint32_t index = 0;
  if (c >= 0xF020 && c <= 0xF0FF) {
    index = c - 0xF000;
  } else if (c >= 0x20 && c <= 0xFF && c != 0xAD) {
    index = c;
  } else {
    return std::nullopt;
  }
  const char32_t v = t[index - 0x20];
  if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return std::nullopt;
  return v;
}

std::string map_text(std::string_view font, std::string_view text) {
  if (table(font) == nullptr) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t c = support::utf8::decode(text, i);
    if (auto m = symbol_char(font, c)) {
      support::utf8::append(out, *m);
    } else {
      out.append(text, start, i - start);
    }
  }
  return out;
}

}  // namespace paginex_doc::symbol_fonts
