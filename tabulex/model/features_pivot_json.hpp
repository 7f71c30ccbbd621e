// JSON form of pivot tables and their field records: every key written in
// declared order, absent values as null. On reading every key may be missing
// and takes the default record's value, in the object and the array form.
#pragma once

#include "support/json/json.hpp"
#include "tabulex/core/addr_json.hpp"
#include "tabulex/model/features_pivot.hpp"

namespace tabulex_model::features {

constexpr auto json_enum(const PivotSort*) {
  return support::json::enumeration<PivotSort>("PivotSort", PIVOT_SORT_NAMES);
}
constexpr auto json_enum(const PivotDateGroup*) {
  return support::json::enumeration<PivotDateGroup>("PivotDateGroup", PIVOT_DATE_GROUP_NAMES);
}
constexpr auto json_enum(const PivotFunc*) {
  return support::json::enumeration<PivotFunc>("PivotFunc", PIVOT_FUNC_NAMES);
}
constexpr auto json_enum(const PivotShowAs*) {
  return support::json::enumeration<PivotShowAs>("PivotShowAs", PIVOT_SHOW_AS_NAMES);
}
constexpr auto json_enum(const PivotLayout*) {
  return support::json::enumeration<PivotLayout>("PivotLayout", PIVOT_LAYOUT_NAMES);
}

constexpr auto json_record(const PivotField*) {
  using support::json::field;
  using F = PivotField;
  return support::json::record<F>("PivotField", field("source_col", &F::source_col).defaulted(),
                                  field("sort", &F::sort).defaulted(), field("date_group", &F::date_group).defaulted(),
                                  field("collapsed_items", &F::collapsed_items).defaulted());
}

constexpr auto json_record(const PivotValue*) {
  using support::json::field;
  using V = PivotValue;
  return support::json::record<V>("PivotValue", field("source_col", &V::source_col).defaulted(),
                                  field("func", &V::func).defaulted(), field("name", &V::name).defaulted(),
                                  field("show_as", &V::show_as).defaulted(),
                                  field("number_format", &V::number_format).defaulted());
}

constexpr auto json_record(const PivotFilter*) {
  using support::json::field;
  using F = PivotFilter;
  return support::json::record<F>("PivotFilter", field("source_col", &F::source_col).defaulted(),
                                  field("selected", &F::selected).defaulted());
}

constexpr auto json_record(const PivotCalcField*) {
  using support::json::field;
  using C = PivotCalcField;
  return support::json::record<C>("PivotCalcField", field("name", &C::name).defaulted(),
                                  field("formula", &C::formula).defaulted());
}

constexpr auto json_record(const PivotTable*) {
  using support::json::field;
  using P = PivotTable;
  return support::json::record<P>(
      "PivotTable", field("id", &P::id).defaulted(), field("name", &P::name).defaulted(),
      field("source", &P::source).defaulted(), field("anchor", &P::anchor).defaulted(),
      field("rows", &P::rows).defaulted(), field("columns", &P::columns).defaulted(),
      field("values", &P::values).defaulted(), field("filters", &P::filters).defaulted(),
      field("layout", &P::layout).defaulted(), field("grand_totals_rows", &P::grand_totals_rows).defaulted(),
      field("grand_totals_cols", &P::grand_totals_cols).defaulted(), field("subtotals", &P::subtotals).defaulted(),
      field("subtotals_top", &P::subtotals_top).defaulted(), field("style", &P::style).defaulted(),
      field("show_headers", &P::show_headers).defaulted(), field("last_range", &P::last_range).defaulted(),
      field("calculated_fields", &P::calculated_fields).defaulted(),
      field("values_on_rows", &P::values_on_rows).defaulted(),
      field("values_position", &P::values_position).defaulted());
}

}  // namespace tabulex_model::features
