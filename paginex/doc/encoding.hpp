// Single bytes of legacy code pages as Unicode characters, for the readers of
// legacy text and for character entry by number. Pure functions.
#pragma once

#include <cstdint>

namespace paginex_doc::encoding {

// Windows-1252; the five bytes it leaves undefined are the C1 controls.
char32_t cp1252(std::uint8_t byte);
// The Windows code pages 874, 1250, 1251, 1253-1258 and Mac Roman (10000)
// by table; every other number, 1252 included, as windows-1252.
char32_t windows_byte(std::uint16_t code_page, std::uint8_t byte);
// As windows_byte, plus the OEM code pages 437, 737, 850, 852, 857, 866.
char32_t code_page_byte(std::uint16_t code_page, std::uint8_t byte);
// The OEM code pages (437 for any unlisted number), with the IBM PC graphic
// characters for bytes 0x01-0x1F and 0x7F.
char32_t oem_byte(std::uint16_t code_page, std::uint8_t byte);
// Whether code_page_byte decodes the code page by table.
bool is_byte_code_page(std::uint16_t code_page);

}  // namespace paginex_doc::encoding
