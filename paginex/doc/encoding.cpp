// Code-page look-ups over the tables of encoding_tables.cpp.
#include "paginex/doc/encoding.hpp"

#include "paginex/doc/encoding_tables.hpp"

namespace paginex_doc::encoding {

namespace {

constexpr char16_t CP1252_HIGH[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// IBM PC graphic characters of the control bytes 0x00-0x1F (0x00 unused).
constexpr char16_t OEM_LOW[32] = {0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                  0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                  0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                  0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

const char16_t* windows_table(std::uint16_t cp) {
  using namespace tables;
  switch (cp) {
    case 874: return CP874;
    case 1250: return CP1250;
    case 1251: return CP1251;
    case 1253: return CP1253;
    case 1254: return CP1254;
    case 1255: return CP1255;
    case 1256: return CP1256;
    case 1257: return CP1257;
    case 1258: return CP1258;
    case 10000: return CP10000;
    default: return nullptr;
  }
}

const char16_t* oem_table(std::uint16_t cp) {
  using namespace tables;
  switch (cp) {
    case 437: return CP437;
    case 737: return CP737;
    case 850: return CP850;
    case 852: return CP852;
    case 857: return CP857;
    case 866: return CP866;
    default: return nullptr;
  }
}

}  // namespace

char32_t cp1252(std::uint8_t byte) {
  if (byte >= 0x80 && byte < 0xA0) return CP1252_HIGH[byte - 0x80];
  return byte;
}

char32_t windows_byte(std::uint16_t code_page, std::uint8_t byte) {
  if (byte < 0x80) return byte;
  if (const char16_t* t = windows_table(code_page)) return t[byte - 0x80];
  return cp1252(byte);
}

char32_t code_page_byte(std::uint16_t code_page, std::uint8_t byte) {
  if (byte < 0x80) return byte;
  if (const char16_t* t = oem_table(code_page)) return t[byte - 0x80];
  return windows_byte(code_page, byte);
}

char32_t oem_byte(std::uint16_t code_page, std::uint8_t byte) {
  if (byte == 0x7F) return 0x2302;
  if (byte > 0 && byte < 0x20) return OEM_LOW[byte];
  if (byte < 0x80) return byte;
  const char16_t* t = oem_table(code_page);
  return (t != nullptr ? t : tables::CP437)[byte - 0x80];
}

bool is_byte_code_page(std::uint16_t cp) {
  return oem_table(cp) != nullptr || windows_table(cp) != nullptr || cp == 1252;
}

}  // namespace paginex_doc::encoding
