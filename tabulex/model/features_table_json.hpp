// JSON form of tables: every field written, in declared order, absent values
// as null and empty lists as []. On reading "filter" may be missing (empty),
// as may the package-only fields (none); every other key is required.
#pragma once

#include "support/json/json.hpp"
#include "tabulex/core/addr_json.hpp"
#include "tabulex/model/features_autofilter_json.hpp"
#include "tabulex/model/features_table.hpp"

namespace tabulex_model::features {

constexpr auto json_enum(const TotalsFn*) { return support::json::enumeration<TotalsFn>("TotalsFn", TOTALS_FN_NAMES); }

constexpr auto json_record(const XmlColumnPr*) {
  using support::json::field;
  using X = XmlColumnPr;
  return support::json::record<X>("XmlColumnPr", field("map_id", &X::map_id), field("xpath", &X::xpath),
                                  field("data_type", &X::data_type), field("denormalized", &X::denormalized));
}

constexpr auto json_record(const TableColumn*) {
  using support::json::field;
  using C = TableColumn;
  return support::json::record<C>("TableColumn", field("name", &C::name), field("totals", &C::totals),
                                  field("totals_label", &C::totals_label).defaulted(),
                                  field("formula", &C::formula).defaulted(),
                                  field("unique_name", &C::unique_name).defaulted(), field("xml", &C::xml).defaulted());
}

constexpr auto json_record(const Table*) {
  using support::json::field;
  using T = Table;
  return support::json::record<T>(
      "Table", field("id", &T::id), field("name", &T::name), field("range", &T::range),
      field("header_row", &T::header_row), field("totals_row", &T::totals_row), field("columns", &T::columns),
      field("style", &T::style), field("banded_rows", &T::banded_rows), field("banded_cols", &T::banded_cols),
      field("first_col", &T::first_col), field("last_col", &T::last_col), field("filter_button", &T::filter_button),
      field("filter", &T::filter).defaulted(), field("table_type", &T::table_type).defaulted(),
      field("connection_id", &T::connection_id).defaulted());
}

}  // namespace tabulex_model::features
