// The kinds of workbook file the engine reads or writes, told by extension.
#pragma once

#include <cstdint>

namespace tabulex_engine::io {

enum class FileKind : std::uint8_t { Xlsx, Xls, Xlsb, Ods, Csv, Tsv, Json, Html };

}  // namespace tabulex_engine::io
