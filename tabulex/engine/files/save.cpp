// Saving by kind; the package writer is not part of the program yet, so the
// package kinds fail with a message that names the kinds that can be saved.
#include "tabulex/engine/files/save.hpp"

#include <fmt/format.h>

#include "tabulex/engine/files/csv.hpp"
#include "tabulex/engine/files/html.hpp"
#include "tabulex/engine/files/kind.hpp"
#include "tabulex/model/workbook.hpp"
#include "tabulex/model/workbook_json.hpp"

namespace tabulex_engine::io {

std::expected<std::string, std::string> save_bytes(const Workbook& wb, std::string_view path,
                                                   const CellTexts& texts) {
  const auto kind = kind_from_path(path);
  if (!kind) {
    return std::unexpected(fmt::format("{}: unknown file format. Save as .xlsx, .csv, .tsv, .json or .html.",
                                       file_name_part(path).value_or(std::string(path))));
  }
  return save_bytes_as(wb, path, *kind, texts);
}

std::expected<std::string, std::string> save_bytes_as(const Workbook& wb, std::string_view, FileKind kind,
                                                      const CellTexts& texts) {
  switch (kind) {
    case FileKind::Xlsx:
      return std::unexpected(std::string(
          "Excel workbooks (.xlsx) can't be saved yet. Save as .json to keep the whole workbook, or as .csv, "
          ".tsv or .html."));
    case FileKind::Xls:
      return std::unexpected(std::string(
          "Excel 97-2003 (.xls) is supported for import only. Save as .xlsx or another supported export format."));
    case FileKind::Xlsb:
      return std::unexpected(
          std::string("XLSB is supported for data import only. Save as .xlsx or another supported export format."));
    case FileKind::Ods:
      return std::unexpected(
          std::string("ODS is supported for data import only. Save as .xlsx or another supported export format."));
    case FileKind::Csv: return csv(wb, wb.active_sheet, wb.csv_delimiter.value_or(','), texts);
    case FileKind::Tsv: return csv(wb, wb.active_sheet, '\t', texts);
    case FileKind::Json: {
      std::string out;
      if (auto w = tabulex_model::workbook::write_json(wb, out); !w) return std::unexpected(w.error().to_string());
      return out;
    }
    case FileKind::Html: return to_html(wb, wb.active_sheet, texts);
  }
  return std::unexpected(std::string("unknown file kind"));
}

}  // namespace tabulex_engine::io
