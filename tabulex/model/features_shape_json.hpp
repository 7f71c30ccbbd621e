// JSON form of shapes: seven keys, a format's nine, all written in declared
// order, absent values as null. A shape needs its first six keys and takes
// the default format when "format" is missing; every key of a format may be
// missing, also at the end of either array form.
#pragma once

#include "support/json/json.hpp"
#include "tabulex/model/features_anchor_json.hpp"
#include "tabulex/model/features_shape.hpp"
#include "tabulex/model/style_json.hpp"

namespace tabulex_model::features {

constexpr auto json_enum(const ShapeKind*) {
  return support::json::enumeration<ShapeKind>("ShapeKind", SHAPE_KIND_NAMES);
}
constexpr auto json_enum(const ShapeTextAlign*) {
  return support::json::enumeration<ShapeTextAlign>("ShapeTextAlign", SHAPE_TEXT_ALIGN_NAMES);
}
constexpr auto json_enum(const ShapeTextAnchor*) {
  return support::json::enumeration<ShapeTextAnchor>("ShapeTextAnchor", SHAPE_TEXT_ANCHOR_NAMES);
}

constexpr auto json_record(const ShapeFormat*) {
  using support::json::field;
  using F = ShapeFormat;
  return support::json::record<F>(
      "ShapeFormat", field("no_line", &F::no_line).defaulted(), field("font_size", &F::font_size).defaulted(),
      field("bold", &F::bold).defaulted(), field("italic", &F::italic).defaulted(), field("font", &F::font).defaulted(),
      field("text_color", &F::text_color).defaulted(), field("text_outline", &F::text_outline).defaulted(),
      field("align", &F::align).defaulted(), field("anchor", &F::anchor).defaulted());
}

constexpr auto json_record(const Shape*) {
  using support::json::field;
  using S = Shape;
  return support::json::record<S>("Shape", field("id", &S::id), field("kind", &S::kind), field("anchor", &S::anchor),
                                  field("fill", &S::fill), field("line", &S::line), field("text", &S::text),
                                  field("format", &S::format).defaulted());
}

}  // namespace tabulex_model::features
