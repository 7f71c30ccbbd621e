// What a workbook file holds, told from its first bytes: a zip package (and
// which kind of package), a compound file (and whether it holds a workbook
// stream or an encrypted package), text, or anything else. Reads no more than
// the zip directory and compound directory names; never fails.
#pragma once

#include <cstdint>
#include <string_view>

namespace tabulex_engine::io {

enum class ContentKind : std::uint8_t {
  ZipPackage,      // a zip of workbook parts
  BinaryPackage,   // a zip whose workbook part is binary
  OpenDocument,    // an OpenDocument spreadsheet
  Text,            // a byte-order mark, or few control characters up front
  Encrypted,       // a compound file holding an encrypted package
  LegacyWorkbook,  // a compound file with a workbook stream
  CompoundNoBook,  // a compound file without a workbook stream
  Unrecognised,    // empty or anything else
};

ContentKind sniff(std::string_view bytes);

}  // namespace tabulex_engine::io
