// JSON form of sparklines: {"cell", "source", "kind", "color", "markers"},
// all five written and all five required on reading.
#pragma once

#include "support/json/json.hpp"
#include "tabulex/core/addr_json.hpp"
#include "tabulex/model/features_sparkline.hpp"
#include "tabulex/model/style_json.hpp"

namespace tabulex_model::features {

constexpr auto json_enum(const SparklineKind*) {
  return support::json::enumeration<SparklineKind>("SparklineKind", SPARKLINE_KIND_NAMES);
}

constexpr auto json_record(const Sparkline*) {
  using support::json::field;
  using S = Sparkline;
  return support::json::record<S>("Sparkline", field("cell", &S::cell), field("source", &S::source),
                                  field("kind", &S::kind), field("color", &S::color), field("markers", &S::markers));
}

}  // namespace tabulex_model::features
