// Saving by kind. A workbook package takes its kind (plain, macro-enabled,
// template) from the path; the workbook itself is only read.
#include "tabulex/engine/files/save.hpp"

#include "tabulex/engine/files/csv.hpp"
#include "tabulex/engine/files/html.hpp"
#include "tabulex/engine/files/kind.hpp"
#include "tabulex/model/workbook.hpp"
#include "tabulex/model/workbook_json.hpp"
#include "tabulex/xlsx/read.hpp"

namespace tabulex_engine::io {
namespace {

std::unexpected<FileError> failed(FileError::Kind kind) { return std::unexpected(FileError{.kind = kind}); }

[[nodiscard]] std::expected<std::string, FileError> csv_bytes(const Workbook& wb, std::uint8_t delimiter,
                                                              const CellTexts& texts) {
  auto out = csv(wb, wb.active_sheet, delimiter, texts);
  if (!out) return std::unexpected(FileError{.kind = FileError::Kind::CsvTooLarge, .csv = out.error()});
  return std::move(*out);
}

}  // namespace

std::expected<std::string, FileError> save_bytes(const Workbook& wb, std::string_view path, const CellTexts& texts) {
  const auto kind = kind_from_path(path);
  if (!kind) {
    return std::unexpected(
        FileError{.kind = FileError::Kind::UnknownFormat, .name = file_name_part(path).value_or(std::string(path))});
  }
  return save_bytes_as(wb, path, *kind, texts);
}

std::expected<std::string, FileError> save_bytes_as(const Workbook& wb, std::string_view path, FileKind kind,
                                                    const CellTexts& texts) {
  switch (kind) {
    case FileKind::Xlsx: {
      auto out = tabulex_xlsx::write_xlsx_as(wb, tabulex_xlsx::kind_from_path(path));
      if (!out)
        return std::unexpected(FileError{.kind = FileError::Kind::PackageUnwritable, .detail = out.error().display()});
      return std::move(*out);
    }
    case FileKind::Xls: return failed(FileError::Kind::XlsImportOnly);
    case FileKind::Xlsb: return failed(FileError::Kind::XlsbImportOnly);
    case FileKind::Ods: return failed(FileError::Kind::OdsImportOnly);
    case FileKind::Csv: return csv_bytes(wb, wb.csv_delimiter.value_or(','), texts);
    case FileKind::Tsv: return csv_bytes(wb, '\t', texts);
    case FileKind::Json: {
      std::string out;
      if (auto w = tabulex_model::workbook::write_json(wb, out); !w) {
        return std::unexpected(FileError{.kind = FileError::Kind::JsonUnwritable, .json = w.error()});
      }
      return out;
    }
    case FileKind::Html: return to_html(wb, wb.active_sheet, texts);
  }
  return failed(FileError::Kind::UnknownKind);
}

}  // namespace tabulex_engine::io
