// Why a workbook could not be opened or saved: a kind and the values its
// message needs, carried up to the command that shows it, where `display`
// makes the text. A kind uses only the members its comment names.
#pragma once

#include <cstdint>
#include <string>

#include "support/json/error.hpp"
#include "tabulex/engine/files/csv.hpp"

namespace tabulex_engine::io {

struct FileError {
  enum class Kind : std::uint8_t {
    // Opening, each with `name`, the file's name as given.
    NoXlsxReader,       // package content, or an .xlsx name over encrypted content
    NoXlsbReader,       // binary package content or an .xlsb name
    NoOdsReader,        // OpenDocument content or an .ods name
    NoXlsReader,        // legacy workbook content
    NotAPackage,        // an .xlsx name over content that is not a package
    NotAWorkbook,       // a legacy binary file without a workbook stream
    Encrypted,          // encrypted content: no decryption layer yet
    CsvUnreadable,      // `csv`
    NotModelJson,       // `json`: the model file's reading error (no `name`)
    PackageUnreadable,  // `name`, `detail`: the package reader's error text
    // Saving.
    UnknownFormat,  // `name`: the file name part of the path
    XlsImportOnly,
    XlsbImportOnly,
    OdsImportOnly,
    CsvTooLarge,        // `csv`
    JsonUnwritable,     // `json`: the writer's error
    PageTooTall,        // `count` rows, at most `limit`
    PageTooManyCells,   // `count` cells, at most `limit`
    PageTooManyBytes,   // more than `limit` bytes
    PackageUnwritable,  // `detail`: the package writer's error text
    UnknownKind,
  };

  Kind kind = Kind::UnknownKind;
  std::string name{};
  CsvError csv{};
  support::json::Error json{};
  std::uint64_t count = 0;
  std::uint64_t limit = 0;
  std::string detail{};

  std::string display() const;
  friend bool operator==(const FileError&, const FileError&) = default;
};

}  // namespace tabulex_engine::io
