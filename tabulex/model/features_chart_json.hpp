// JSON form of charts: all fourteen keys written in declared order, the five
// optional texts as null when absent. Reading needs the nine others; the
// array form holds all fourteen values.
#pragma once

#include "support/json/json.hpp"
#include "tabulex/model/features_anchor_json.hpp"
#include "tabulex/model/features_chart.hpp"
#include "tabulex/model/features_series_json.hpp"

namespace tabulex_model::features {

constexpr auto json_enum(const LegendPos*) {
  return support::json::enumeration<LegendPos>("LegendPos", LEGEND_POS_NAMES);
}

constexpr auto json_record(const Chart*) {
  using support::json::field;
  using C = Chart;
  return support::json::record<C>("Chart", field("id", &C::id), field("kind", &C::kind), field("anchor", &C::anchor),
                                  field("title", &C::title), field("series", &C::series), field("legend", &C::legend),
                                  field("data_labels", &C::data_labels), field("gridlines", &C::gridlines),
                                  field("style", &C::style), field("x_title", &C::x_title),
                                  field("y_title", &C::y_title), field("source", &C::source),
                                  field("by_rows", &C::by_rows), field("pivot", &C::pivot));
}

}  // namespace tabulex_model::features
