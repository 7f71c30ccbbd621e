// JSON form of the autofilter, {"range", "criteria"}, and of the criterion
// list shared with tables: an array of [column, criterion] pairs, a
// criterion the one-member object {"Values": {...}}, {"AboveAverage": true},
// {"FontColor": "Auto"} and so on. Every key is written; only Custom's "b"
// and Icon's "id" may be missing on reading.
#pragma once

#include "support/json/json.hpp"
#include "support/json/tagged.hpp"
#include "tabulex/core/addr_json.hpp"
#include "tabulex/model/features_autofilter.hpp"
#include "tabulex/model/style_json.hpp"

namespace tabulex_model::features {

namespace filter_criterion {

constexpr auto json_record(const Values*) {
  using support::json::field;
  using K = Values;
  return support::json::record<K>("variant FilterCriterion::Values", field("values", &K::values),
                                  field("blanks", &K::blanks));
}
constexpr auto json_record(const Custom*) {
  using support::json::field;
  using K = Custom;
  return support::json::record<K>("variant FilterCriterion::Custom", field("a", &K::a), field("b", &K::b),
                                  field("and", &K::and_));
}
constexpr auto json_record(const Top10*) {
  using support::json::field;
  using K = Top10;
  return support::json::record<K>("variant FilterCriterion::Top10", field("bottom", &K::bottom),
                                  field("percent", &K::percent), field("count", &K::count));
}
constexpr auto json_newtype(const AboveAverage*) { return &AboveAverage::above; }
constexpr auto json_newtype(const FillColor*) { return &FillColor::color; }
constexpr auto json_newtype(const FontColor*) { return &FontColor::color; }
constexpr auto json_record(const Icon*) {
  using support::json::field;
  using K = Icon;
  return support::json::record<K>("variant FilterCriterion::Icon", field("set", &K::set), field("id", &K::id));
}

}  // namespace filter_criterion

constexpr auto json_record(const AutoFilter*) {
  using support::json::field;
  return support::json::record<AutoFilter>("AutoFilter", field("range", &AutoFilter::range),
                                           field("criteria", &AutoFilter::criteria));
}

}  // namespace tabulex_model::features

template <>
struct support::json::Codec<tabulex_model::features::FilterCriterion> {
  static void write(Writer& w, const tabulex_model::features::FilterCriterion& v);
  static bool read(Reader& r, tabulex_model::features::FilterCriterion& v);
};
