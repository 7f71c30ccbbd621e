// JSON form of slicers: all seven keys written, "selected" as null when
// absent; every key but "selected" is required on reading, and the array
// form holds all seven values.
#pragma once

#include "support/json/json.hpp"
#include "tabulex/model/features_anchor_json.hpp"
#include "tabulex/model/features_slicer.hpp"

namespace tabulex_model::features {

constexpr auto json_record(const Slicer*) {
  using support::json::field;
  using S = Slicer;
  return support::json::record<S>("Slicer", field("id", &S::id), field("table", &S::table), field("column", &S::column),
                                  field("caption", &S::caption), field("anchor", &S::anchor),
                                  field("selected", &S::selected), field("columns", &S::columns));
}

}  // namespace tabulex_model::features
