// Symbol-font tables (symbol_tables.cpp): entry i is byte code 0x20 + i.
#pragma once

namespace paginex_doc::symbol_fonts::tables {

extern const char32_t SYMBOL[224];
extern const char32_t WINGDINGS[224];
extern const char32_t WINGDINGS2[224];
extern const char32_t WINGDINGS3[224];
extern const char32_t WEBDINGS[224];

}  // namespace paginex_doc::symbol_fonts::tables
