// JSON form of pictures: {"id", "anchor", "data", "mime", "alt"}, all five
// written and required; "data" is the Base64 text of the bytes.
#pragma once

#include "support/json/json.hpp"
#include "support/base64_json.hpp"
#include "tabulex/model/features_anchor_json.hpp"
#include "tabulex/model/features_image.hpp"

namespace tabulex_model::features {

constexpr auto json_record(const Image*) {
  using support::json::field;
  using I = Image;
  return support::json::record<I>("Image", field("id", &I::id), field("anchor", &I::anchor),
                                  field("data", &I::data).with<support::base64::Field>(), field("mime", &I::mime),
                                  field("alt", &I::alt));
}

}  // namespace tabulex_model::features
