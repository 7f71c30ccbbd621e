// Formatted tables: a named block of a sheet with an optional header row,
// data rows, an optional totals row, one named column per sheet column, a
// table style with its options and a filter of its own. Plain values copied
// with their sheet. The reader checks no invariant (column count, distinct
// names); the two look-ups never fail and never wrap past the sheet's rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "tabulex/model/features_autofilter.hpp"

namespace tabulex_model::features {

// What a column's totals-row cell shows.
enum class TotalsFn : std::uint8_t { None, Average, Count, CountNums, Max, Min, Sum, StdDev, Var, Custom };
inline constexpr std::string_view TOTALS_FN_NAMES[] = {"None", "Average", "Count",  "CountNums", "Max",
                                                       "Min",  "Sum",     "StdDev", "Var",       "Custom"};

// The function number SUBTOTAL takes for a totals function that has one
// (Average 101 ... Var 110); none for None and Custom.
std::optional<std::uint32_t> subtotal_code(TotalsFn fn);

// A column's binding to an XML map, kept from a workbook package.
struct XmlColumnPr {
  std::uint32_t map_id = 0;
  std::string xpath;
  std::string data_type;
  bool denormalized = false;
  friend bool operator==(const XmlColumnPr&, const XmlColumnPr&) = default;
};

struct TableColumn {
  std::string name;
  TotalsFn totals = TotalsFn::None;
  // With None the totals-row text; with Custom the totals-row formula
  // without "="; unused otherwise.
  std::optional<std::string> totals_label;
  std::optional<std::string> formula;  // calculated-column formula without "="
  std::optional<std::string> unique_name;
  std::optional<XmlColumnPr> xml;
  friend bool operator==(const TableColumn&, const TableColumn&) = default;
};

struct Table {
  std::uint32_t id = 0;  // shared id space with charts, pictures, shapes, slicers
  std::string name;
  tabulex_core::addr::RangeRef range;  // header row, data rows, totals row
  bool header_row = true;
  bool totals_row = false;
  std::vector<TableColumn> columns;  // one per sheet column of `range`, left to right
  std::string style = "TableStyleMedium2";
  bool banded_rows = true;
  bool banded_cols = false;
  bool first_col = false;
  bool last_col = false;
  bool filter_button = true;
  CriterionList filter;  // columns counted from the table's first column
  std::optional<std::string> table_type;
  std::optional<std::uint32_t> connection_id;

  // The data rows across all columns: `range` without its header and totals
  // rows and cut at the sheet's last row; none when no row is left.
  std::optional<tabulex_core::addr::RangeRef> data_range() const;
  // Index of the first column whose name equals `name` with only "A" to "Z"
  // folded onto "a" to "z"; nothing is trimmed.
  std::optional<std::size_t> column_index(std::string_view name) const;

  friend bool operator==(const Table&, const Table&) = default;
};

// The totals-row formula of column `column` for a SUBTOTAL function, as
// "=SUBTOTAL(109,Sales[Amount])", the column name escaped the way structured
// references need it; none for None and Custom and for a column past the end.
std::optional<std::string> totals_formula(const Table& table, std::size_t column);

}  // namespace tabulex_model::features
