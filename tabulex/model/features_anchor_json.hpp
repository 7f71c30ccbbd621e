// JSON form of anchors: {"cell", "dx", "dy", "width", "height", "mode"}, all
// six written; "mode" may be missing on reading (MoveAndSize), also at the end
// of the array form. A number that is not a finite 32-bit float fails the read.
#pragma once

#include "support/json/json.hpp"
#include "tabulex/core/addr_json.hpp"
#include "tabulex/model/features_anchor.hpp"

namespace tabulex_model::features {

constexpr auto json_enum(const AnchorMode*) {
  return support::json::enumeration<AnchorMode>("AnchorMode", ANCHOR_MODE_NAMES);
}

constexpr auto json_record(const Anchor*) {
  using support::json::field;
  using A = Anchor;
  return support::json::record<A>("Anchor", field("cell", &A::cell), field("dx", &A::dx), field("dy", &A::dy),
                                  field("width", &A::width), field("height", &A::height),
                                  field("mode", &A::mode).defaulted());
}

}  // namespace tabulex_model::features
