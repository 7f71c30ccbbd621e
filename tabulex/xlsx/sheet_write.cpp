// The worksheet writer for rows and cells: one `row` per row that has cells
// or a row record worth writing, cells in column order, text through the
// shared strings, formulas in file form with their cached values. A formula
// without a cached value asks for a full calculation on load.
#include <cmath>

#include "tabulex/core/cell_error.hpp"
#include "tabulex/model/cell.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"
#include "tabulex/xlsx/fmla.hpp"
#include "tabulex/xlsx/write.hpp"
#include "tabulex/xlsx/xml/text.hpp"

namespace tabulex_xlsx::sheet_write {
namespace {

using tabulex_core::value::CellError;
using tabulex_core::value::Value;
using tabulex_model::features::LineInfo;

bool worth_writing(const LineInfo& info) {
  return info.hidden || info.outline != 0 || info.collapsed || info.custom || info.size || info.style;
}

void row_open(std::string& x, std::uint32_t row, const LineInfo* info, std::size_t style_count) {
  x += "<row r=\"" + std::to_string(row + 1) + "\"";
  if (!info) return;
  if (info->style) {
    x += " s=\"" + std::to_string(*info->style < style_count ? *info->style : 0) + "\" customFormat=\"1\"";
  }
  if (info->size) {
    const double pt = std::round(std::max(static_cast<double>(*info->size), 0.0) * 0.75 * 100.0) / 100.0;
    x += " ht=\"" + xml::num(pt) + "\"";
    if (info->custom) x += " customHeight=\"1\"";
  }
  if (info->hidden) x += " hidden=\"1\"";
  if (info->outline > 0) x += " outlineLevel=\"" + std::to_string(std::min<int>(info->outline, 7)) + "\"";
  if (info->collapsed) x += " collapsed=\"1\"";
}

Value written_value(const Value& stored) {
  Value v = stored.scalar();
  if (v.is_error()) {
    const CellError e = v.as_error();
    if (e == CellError::Spill || e == CellError::Calc) return Value::error(CellError::Value);
    if (e == CellError::Circ) return Value::number(0);
  }
  return v;
}

void write_cell(std::string& x, const tabulex_core::addr::CellRef& at, const tabulex_model::cell::Cell& cell,
                std::size_t style_count, write::Out& out) {
  x += "<c r=\"" + at.a1() + "\"";
  if (cell.style != 0) x += " s=\"" + std::to_string(cell.style < style_count ? cell.style : 0) + "\"";
  const Value v = written_value(cell.value);
  if (!cell.formula) {
    if (v.is_empty()) {
      x += "/>";
    } else if (v.is_number()) {
      x += "><v>";
      xml::append_num(x, v.as_number());
      x += "</v></c>";
    } else if (v.is_text()) {
      x += " t=\"s\"><v>" + std::to_string(out.sst.index(v.as_text())) + "</v></c>";
    } else if (v.is_bool()) {
      x += std::string(" t=\"b\"><v>") + (v.as_bool() ? "1" : "0") + "</v></c>";
    } else {
      x += " t=\"e\"><v>" + std::string(tabulex_core::value::error_literal(v.as_error())) + "</v></c>";
    }
    return;
  }
  const auto& f = *cell.formula;
  if (v.is_text()) x += " t=\"str\"";
  if (v.is_bool()) x += " t=\"b\"";
  if (v.is_error()) x += " t=\"e\"";
  x += ">";
  const std::string text = xml::esc(fmla::text_to_file(f.text));
  if (f.array) {
    x += "<f t=\"array\" ref=\"" + f.array->a1() + "\">" + text + "</f>";
  } else {
    x += "<f>" + text + "</f>";
  }
  if (v.is_empty()) {
    out.full_calc = true;
  } else if (v.is_number()) {
    x += "<v>";
    xml::append_num(x, v.as_number());
    x += "</v>";
  } else if (v.is_bool()) {
    x += std::string("<v>") + (v.as_bool() ? "1" : "0") + "</v>";
  } else if (v.is_error()) {
    x += "<v>" + std::string(tabulex_core::value::error_literal(v.as_error())) + "</v>";
  } else {
    x += "<v>" + xml::esc(xml::encode_xstring(v.as_text())) + "</v>";
  }
  x += "</c>";
}

}  // namespace

std::string write_sheet(const tabulex_model::workbook::Workbook& wb, std::size_t index, bool active, write::Out& out) {
  const auto& sheet = *wb.sheets[index];
  const std::size_t style_count = wb.styles.size();
  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
  x += active ? "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
              : "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>";
  x += "<sheetFormatPr defaultRowHeight=\"15\"/><sheetData>";
  auto rec = sheet.rows.begin();
  const auto flush_records_before = [&](std::uint64_t row) {
    for (; rec != sheet.rows.end() && rec->first < row; ++rec) {
      if (!worth_writing(rec->second)) continue;
      row_open(x, rec->first, &rec->second, style_count);
      x += "/>";
    }
  };
  std::optional<std::uint32_t> open_row;
  for (const auto& item : sheet.cells.iter()) {
    if (open_row != item.at.row) {
      if (open_row) x += "</row>";
      flush_records_before(item.at.row);
      const LineInfo* info = nullptr;
      if (rec != sheet.rows.end() && rec->first == item.at.row) {
        info = &rec->second;
        ++rec;
      }
      row_open(x, item.at.row, info, style_count);
      x += ">";
      open_row = item.at.row;
    }
    write_cell(x, item.at, item.cell, style_count, out);
  }
  if (open_row) x += "</row>";
  flush_records_before(std::uint64_t{1} << 40);
  x += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
       "footer=\"0.3\"/></worksheet>";
  return x;
}

}  // namespace tabulex_xlsx::sheet_write
