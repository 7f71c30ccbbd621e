// The look-ups of a table record and the SUBTOTAL formula of its totals row.
// Row sums run in 64 bits and are clamped to the sheet; the formula is built
// by the formula printer, so a column name holding "[", "]", "#" or "'" is
// escaped exactly as the parser reads it back.
#include "tabulex/model/features_table.hpp"

#include <algorithm>

#include "support/text.hpp"
#include "tabulex/formula/ast.hpp"
#include "tabulex/formula/printer.hpp"

namespace tabulex_model::features {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::MAX_ROW;
using tabulex_core::addr::RangeRef;

std::optional<std::uint32_t> subtotal_code(TotalsFn fn) {
  switch (fn) {
    case TotalsFn::Average: return 101;
    case TotalsFn::Count: return 103;
    case TotalsFn::CountNums: return 102;
    case TotalsFn::Max: return 104;
    case TotalsFn::Min: return 105;
    case TotalsFn::Sum: return 109;
    case TotalsFn::StdDev: return 107;
    case TotalsFn::Var: return 110;
    case TotalsFn::None:
    case TotalsFn::Custom: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<RangeRef> Table::data_range() const {
  if (totals_row && range.end.row == 0) return std::nullopt;
  const std::uint64_t last = std::min<std::uint64_t>(range.end.row - (totals_row ? 1 : 0), MAX_ROW);
  const std::uint64_t first = std::uint64_t{range.start.row} + (header_row ? 1 : 0);
  if (last < first) return std::nullopt;
  return RangeRef(CellRef{static_cast<std::uint32_t>(first), range.start.col},
                  CellRef{static_cast<std::uint32_t>(last), range.end.col});
}

std::optional<std::size_t> Table::column_index(std::string_view name) const {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (support::text::iequals_ascii(columns[i].name, name)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> totals_formula(const Table& table, std::size_t column) {
  if (column >= table.columns.size()) return std::nullopt;
  const auto code = subtotal_code(table.columns[column].totals);
  if (!code) return std::nullopt;
  tabulex_formula::ast::StructRef ref;
  ref.table = table.name;
  ref.first_column = table.columns[column].name;
  std::string out = "=SUBTOTAL(" + std::to_string(*code) + ",";
  tabulex_formula::printer::write_struct_ref(out, ref, true);
  out += ')';
  return out;
}

}  // namespace tabulex_model::features
