// Pivot table definitions: the source as the text given, the fields of the
// four areas, calculated fields, layout, totals and header switches, style,
// report anchor and the range last written. Names are never resolved here:
// a source or field that matches nothing is stored and read without complaint,
// and the pivot engine decides what it means each time the report is built.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabulex/core/addr.hpp"

namespace tabulex_model::features {

enum class PivotSort : std::uint8_t { Asc, Desc, None };
inline constexpr std::string_view PIVOT_SORT_NAMES[] = {"Asc", "Desc", "None"};

enum class PivotDateGroup : std::uint8_t { None, Years, Quarters, Months, Days };
inline constexpr std::string_view PIVOT_DATE_GROUP_NAMES[] = {"None", "Years", "Quarters", "Months", "Days"};

enum class PivotFunc : std::uint8_t {
  Sum,
  Count,
  Average,
  Max,
  Min,
  Product,
  CountNumbers,
  StdDev,
  StdDevP,
  Var,
  VarP
};
inline constexpr std::string_view PIVOT_FUNC_NAMES[] = {"Sum",          "Count",  "Average", "Max", "Min", "Product",
                                                        "CountNumbers", "StdDev", "StdDevP", "Var", "VarP"};

enum class PivotShowAs : std::uint8_t {
  Normal,
  PercentOfGrandTotal,
  PercentOfColumnTotal,
  PercentOfRowTotal,
  RunningTotal,
  Rank
};
inline constexpr std::string_view PIVOT_SHOW_AS_NAMES[] = {
    "Normal", "PercentOfGrandTotal", "PercentOfColumnTotal", "PercentOfRowTotal", "RunningTotal", "Rank"};

enum class PivotLayout : std::uint8_t { Compact, Outline, Tabular };
inline constexpr std::string_view PIVOT_LAYOUT_NAMES[] = {"Compact", "Outline", "Tabular"};

// A field of the row or column area.
struct PivotField {
  std::string source_col;  // header text of the source column
  PivotSort sort = PivotSort::Asc;
  PivotDateGroup date_group = PivotDateGroup::None;
  std::vector<std::string> collapsed_items;  // item labels whose inner levels are hidden
  friend bool operator==(const PivotField&, const PivotField&) = default;
};

// A value field: one aggregated measure.
struct PivotValue {
  std::string source_col;  // a source header or a calculated field's name
  PivotFunc func = PivotFunc::Sum;
  std::string name;  // caption
  PivotShowAs show_as = PivotShowAs::Normal;
  std::optional<std::string> number_format;
  friend bool operator==(const PivotValue&, const PivotValue&) = default;
};

// A report filter.
struct PivotFilter {
  std::string source_col;
  std::optional<std::vector<std::string>> selected;  // absent: everything passes
  friend bool operator==(const PivotFilter&, const PivotFilter&) = default;
};

struct PivotCalcField {
  std::string name;
  std::string formula;  // as typed, with or without "="
  friend bool operator==(const PivotCalcField&, const PivotCalcField&) = default;
};

struct PivotTable {
  std::uint32_t id = 0;
  std::string name = "PivotTable1";
  std::string source;                  // range, table or defined name, as given
  tabulex_core::addr::CellRef anchor;  // top-left cell of the report body
  std::vector<PivotField> rows;
  std::vector<PivotField> columns;
  std::vector<PivotValue> values;
  std::vector<PivotFilter> filters;
  PivotLayout layout = PivotLayout::Compact;
  bool grand_totals_rows = true;
  bool grand_totals_cols = true;
  bool subtotals = true;
  bool subtotals_top = true;
  std::string style = "PivotStyleLight16";
  bool show_headers = true;
  std::optional<tabulex_core::addr::RangeRef> last_range;
  std::vector<PivotCalcField> calculated_fields;
  bool values_on_rows = false;
  std::optional<std::uint64_t> values_position;  // row-field index of the values level
  friend bool operator==(const PivotTable&, const PivotTable&) = default;
};

}  // namespace tabulex_model::features
