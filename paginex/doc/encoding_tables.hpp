// Code page tables (encoding_tables.cpp): the characters of bytes 0x80-0xFF.
#pragma once

namespace paginex_doc::encoding::tables {

extern const char16_t CP874[128];
extern const char16_t CP1250[128];
extern const char16_t CP1251[128];
extern const char16_t CP1253[128];
extern const char16_t CP1254[128];
extern const char16_t CP1255[128];
extern const char16_t CP1256[128];
extern const char16_t CP1257[128];
extern const char16_t CP1258[128];
extern const char16_t CP10000[128];
extern const char16_t CP437[128];
extern const char16_t CP737[128];
extern const char16_t CP850[128];
extern const char16_t CP852[128];
extern const char16_t CP857[128];
extern const char16_t CP866[128];

}  // namespace paginex_doc::encoding::tables
