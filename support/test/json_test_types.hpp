// Small records and enumerations the JSON layer tests share.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/json/json.hpp"

namespace jt {

struct Point {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

constexpr auto json_record(const Point*) {
  using support::json::field;
  return support::json::record<Point>("Point", field("row", &Point::row), field("col", &Point::col));
}

enum class Mode { Automatic, Manual, AutoNoTable };

constexpr auto json_enum(const Mode*) {
  return support::json::enumeration<Mode>("Mode", {"Automatic", "Manual", "AutoNoTable"});
}

// A record with every kind of field: required, optional (null or missing is
// absent, required in the array form), defaulted and left out when empty.
struct Sample {
  std::string name;
  Point at;
  std::optional<double> width;
  Mode mode = Mode::Automatic;
  std::vector<std::string> tags;
  std::uint16_t zoom = 100;
  friend bool operator==(const Sample&, const Sample&) = default;
};

constexpr auto json_record(const Sample*) {
  using support::json::field;
  return support::json::record<Sample>("Sample", field("name", &Sample::name), field("at", &Sample::at),
                                       field("width", &Sample::width), field("mode", &Sample::mode),
                                       field("tags", &Sample::tags).defaulted().omit_if_empty(),
                                       field("zoom", &Sample::zoom).defaulted());
}

}  // namespace jt
