// CELL: facts about one cell (address, contents, kind, format class, width,
// protection, sheet name), and the format classes of number-format codes.
#include "tabulex/calc/eval/cell_info.hpp"

#include <cmath>

#include "tabulex/calc/eval/evaluator.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_calc::eval {

std::uint32_t decimals(std::string_view code) {
  const auto dot = code.find('.');
  if (dot == std::string_view::npos) return 0;
  std::uint32_t n = 0;
  for (std::size_t i = dot + 1; i < code.size() && code[i] == '0'; ++i) ++n;
  return n;
}

std::string cell_format_code(std::string_view code) {
  std::string low(code);
  for (char& c : low)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  const std::string d = std::to_string(decimals(code));
  auto has = [&](char c) { return low.find(c) != std::string::npos; };
  if (low == "general") return "G";
  if (has('%')) return "P" + d;
  if (has('e') && has('0')) return "S" + d;
  if (has('$')) return "C" + d;
  if (has('y') || has('d')) return "D1";
  if (has('h')) return "D9";
  if (has(',')) return "," + d;
  return "F" + d;
}

namespace {

double round2(double x) { return std::round(x * 100) / 100; }

}  // namespace

Ev Evaluator::form_cell(Args args) {
  auto info = value(args[0]).scalar().to_text();
  if (!info) return Ev::error(info.error());
  for (char& c : *info)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  std::size_t at_sheet = sheet;
  CellRef at{row, col};
  if (args.size() >= 2) {
    Ev r = eval(args[1]);
    const auto* areas = r.areas();
    if (!areas) return Ev::error(CellError::Value);
    if (areas->empty()) return Ev::error(CellError::Ref);
    at_sheet = areas->front().sheet;
    at = areas->front().range.start;
  }
  const auto& wb = host.workbook();
  const tabulex_model::sheet::Sheet* sh = at_sheet < wb.sheets.size() ? wb.sheets[at_sheet].get() : nullptr;
  const std::string& kind = *info;
  if (kind == "row") return Value::number(at.row + 1.0);
  if (kind == "col") return Value::number(at.col + 1.0);
  if (kind == "type") {
    Value v = host.cell_value(at_sheet, at.row, at.col);
    return Value::text(v.is_empty() ? "b" : v.is_text() ? "l" : "v");
  }
  if (kind == "width") {
    double chars = 8.43;
    if (sh) {
      const double w = sh->col_width(at.col);
      chars = round2(w <= 12 ? w / 12 : (w - 5) / 7);
    }
    return Value::number(std::round(chars));
  }
  if (kind == "color" || kind == "parentheses") return Value::number(0);
  if (kind == "format") {
    if (!sh) return Value::text(cell_format_code(""));
    return Value::text(cell_format_code(wb.styles.get(sh->style_id(at.row, at.col)).num_fmt.code()));
  }
  if (kind == "prefix" || kind == "filename") return Value::text("");
  if (kind == "address")
    return Value::text("$" + tabulex_core::addr::col_to_letters(at.col) + "$" + std::to_string(at.row + 1ull));
  if (kind == "protect") {
    if (!sh) return Value::number(0);
    return Value::number(wb.styles.get(sh->style_id(at.row, at.col)).protection.locked ? 1 : 0);
  }
  if (kind == "contents") return host.cell_value(at_sheet, at.row, at.col);
  if (kind == "sheetname") return Value::text(sh ? sh->name : std::string());
  return Ev::error(CellError::Value);
}

}  // namespace tabulex_calc::eval
