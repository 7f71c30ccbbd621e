// The texts of file errors. Opening texts start "We can't open" or "We can't
// import" by whether the kind is one Tabulex opens as a workbook or imports.
#include "tabulex/engine/files/file_error.hpp"

#include <fmt/format.h>

namespace tabulex_engine::io {
namespace {

std::string cant_open(std::string_view name, std::string_view why) {
  return fmt::format("We can't open '{}': {}", name, why);
}
std::string cant_import(std::string_view name, std::string_view why) {
  return fmt::format("We can't import '{}': {}", name, why);
}

constexpr std::string_view PAGE_ADVICE = "Save as .xlsx or CSV instead.";

}  // namespace

std::string FileError::display() const {
  switch (kind) {
    case Kind::PackageUnreadable: return cant_open(name, detail);
    case Kind::PackageUnwritable: return detail;
    case Kind::NoXlsxReader: return cant_open(name, "Excel workbooks (.xlsx) can't be read yet");
    case Kind::NoXlsbReader: return cant_import(name, "binary Excel workbooks (.xlsb) can't be read yet");
    case Kind::NoOdsReader: return cant_import(name, "OpenDocument spreadsheets (.ods) can't be read yet");
    case Kind::NoXlsReader: return cant_open(name, "Excel 97-2003 workbooks (.xls) can't be read yet");
    case Kind::NotAPackage: return cant_open(name, "the file is not a workbook package");
    case Kind::NotAWorkbook:
      return fmt::format(
          "'{}' is a legacy binary file but not an Excel workbook (no workbook stream). Tabulex can't open it.", name);
    case Kind::Encrypted:
      return fmt::format(
          "'{}' uses {} encryption, which Tabulex can't open yet. Remove the password in Excel and try again.", name,
          "password");
    case Kind::CsvUnreadable: return cant_open(name, csv.display());
    case Kind::NotModelJson: return fmt::format("not a Tabulex JSON workbook: {}", json.to_string());
    case Kind::UnknownFormat:
      return fmt::format("{}: unknown file format. Save as .xlsx, .csv, .tsv, .json or .html.", name);
    case Kind::XlsImportOnly:
      return "Excel 97-2003 (.xls) is supported for import only. Save as .xlsx or another supported export format.";
    case Kind::XlsbImportOnly:
      return "XLSB is supported for data import only. Save as .xlsx or another supported export format.";
    case Kind::OdsImportOnly:
      return "ODS is supported for data import only. Save as .xlsx or another supported export format.";
    case Kind::CsvTooLarge: return csv.display();
    case Kind::JsonUnwritable: return json.to_string();
    case Kind::PageTooTall:
      return fmt::format("the sheet is too tall for a web page ({} rows, at most {}). {}", count, limit, PAGE_ADVICE);
    case Kind::PageTooManyCells:
      return fmt::format("the sheet is too large for a web page ({} cells, at most {}). {}", count, limit, PAGE_ADVICE);
    case Kind::PageTooManyBytes:
      return fmt::format("the sheet is too large for a web page (more than {} MiB). {}", limit >> 20, PAGE_ADVICE);
    case Kind::UnknownKind: return "unknown file kind";
  }
  return "unknown file kind";
}

}  // namespace tabulex_engine::io
