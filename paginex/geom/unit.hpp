// Display units, the text of a length in a unit, the reading of typed
// lengths and the named paper sizes. Lengths are 32-bit floats in points;
// each unit's points-per-unit factor is a 32-bit constant, so shown and read
// values are the same on every platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/json/codec.hpp"

namespace paginex_geom {

// A display unit. The values' order is their JSON order and numeric order.
class Unit {
 public:
  enum Value : std::uint8_t { Inches, Centimeters, Millimeters, Points, Picas };
  static constexpr std::size_t COUNT = 5;

  constexpr Unit(Value v = Inches) : v_(v) {}
  constexpr operator Value() const { return v_; }

  // "inches", "centimeters", ...
  std::string_view json_name() const;
  float points_per_unit() const;
  // The length in this unit with two decimals at most, trailing zeros and a
  // bare point removed, "." replaced by `decimal`; a non-finite length is 0.
  std::string number(float pt, char32_t decimal) const;
  // number() followed by the unit's suffix (the inch mark, or " cm" ...).
  std::string format_with(float pt, char32_t decimal) const;
  std::string format(float pt) const { return format_with(pt, U'.'); }

 private:
  Value v_;
};

// A typed length in points ("2,5 cm", "1in", "12" in `default_unit`), or
// nothing when the text is not a length or the result is not finite.
std::optional<float> parse_measure(std::string_view text, Unit default_unit);

struct Paper {
  std::string_view name;  // as spelled in the table
  float width = 0;        // portrait, points
  float height = 0;
  friend bool operator==(const Paper&, const Paper&) = default;
};

// The named paper whose name equals the trimmed text, ASCII case ignored.
std::optional<Paper> paper_by_name(std::string_view name);

}  // namespace paginex_geom

// Written as its JSON name; read from the exact name or {"name": null}.
template <>
struct support::json::Codec<paginex_geom::Unit> {
  static void write(Writer& w, paginex_geom::Unit v);
  static bool read(Reader& r, paginex_geom::Unit& v);
};
