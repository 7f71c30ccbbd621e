// Symbol-font look-ups over the tables of symbol_tables.cpp.
#include "paginex/doc/symbol_fonts.hpp"

#include <unicode/uchar.h>

#include "paginex/doc/symbol_tables.hpp"
#include "support/ascii_fold.hpp"
#include "support/utf8.hpp"

namespace paginex_doc::symbol_fonts {

namespace {

using support::ascii_fold::equal_ignoring_case;

}  // namespace

std::string_view trim(std::string_view s) {
  auto is_space_at = [&](std::size_t pos, std::size_t& len) {
    std::size_t p = pos;
    const char32_t c = support::utf8::decode(s, p);
    len = p - pos;
    return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
  };
  std::size_t b = 0;
  std::size_t len = 0;
  while (b < s.size() && is_space_at(b, len)) b += len;
  std::size_t e = s.size();
  while (e > b) {
    std::size_t start = e - 1;
    while (start > b && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    if (!is_space_at(start, len)) break;
    e = start;
  }
  return s.substr(b, e - b);
}

const char32_t* table(std::string_view font) {
  const std::string_view f = trim(font);
  if (equal_ignoring_case(f, "symbol") || equal_ignoring_case(f, "symbol (pcl6)")) return tables::SYMBOL;
  if (equal_ignoring_case(f, "wingdings")) return tables::WINGDINGS;
  if (equal_ignoring_case(f, "wingdings 2")) return tables::WINGDINGS2;
  if (equal_ignoring_case(f, "wingdings 3")) return tables::WINGDINGS3;
  if (equal_ignoring_case(f, "webdings")) return tables::WEBDINGS;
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
