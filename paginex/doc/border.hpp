// One border line of the formatting model: its style, width, optional colour
// (absent: automatic) and the space kept from the content. Widths and spaces
// are finite points, so a written border always reads back; the JSON form
// writes all four members, an absent colour as null.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "paginex/doc/color.hpp"
#include "support/finite.hpp"
#include "support/json/enumeration.hpp"
#include "support/json/record.hpp"

namespace paginex_doc::props {

enum class BorderStyle : std::uint8_t { None, Single, Double, Dotted, Dashed, Thick, Triple, DotDash, Wave };

constexpr auto json_enum(const BorderStyle*) {
  return support::json::enumeration<BorderStyle>(
      "BorderStyle", {"none", "single", "double", "dotted", "dashed", "thick", "triple", "dotDash", "wave"});
}

// The style a word-processing file's border type names; unknown: Single.
BorderStyle border_style_from_ooxml(std::string_view text);

struct Border {
  BorderStyle style = BorderStyle::None;
  support::Finite<float> width = 0.0f;
  std::optional<Rgb> color;
  support::Finite<float> space = 0.0f;

  friend bool operator==(const Border&, const Border&) = default;
};

constexpr auto json_record(const Border*) {
  using support::json::field;
  return support::json::record<Border>("Border", field("style", &Border::style), field("width", &Border::width),
                                       field("color", &Border::color).defaulted(), field("space", &Border::space));
}

std::string to_string(const Border& b);

}  // namespace paginex_doc::props
