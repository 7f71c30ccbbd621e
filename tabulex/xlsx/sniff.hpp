// What a file holds, from its bytes: a workbook package (and whether its main
// part is binary), an OpenDocument spreadsheet, a compound file (encrypted
// package, legacy workbook, or neither), text, or nothing known. Never fails;
// outside the zip and compound-file checks it looks at 4096 bytes at most.
#pragma once

#include <cstdint>
#include <string_view>

namespace tabulex_xlsx {

enum class SniffKind : std::uint8_t { Xlsx, Xlsb, Ods, Text, Encrypted, Xls, OtherCompound, Unrecognised };

SniffKind sniff(std::string_view bytes);

}  // namespace tabulex_xlsx
