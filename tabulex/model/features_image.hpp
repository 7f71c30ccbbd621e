// Pictures floating over the cells: the image file's bytes as given (never
// looked into), their media type, an alternative text, an anchor and an
// object id. Plain values owned by their sheet; list order is stacking order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/base64.hpp"
#include "tabulex/model/features_anchor.hpp"

namespace tabulex_model::features {

// The alternative text that marks the sheet's background picture.
inline constexpr std::string_view SHEET_BACKGROUND_ALT = "Sheet background";

struct Image {
  std::uint32_t id = 0;  // shared id space with tables, charts, shapes, slicers
  Anchor anchor;
  support::base64::Bytes data;
  std::string mime;  // "image/png", ...
  std::string alt;
  friend bool operator==(const Image&, const Image&) = default;
};

}  // namespace tabulex_model::features
