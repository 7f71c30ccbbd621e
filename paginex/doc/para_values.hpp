// The value kinds of paragraph formatting: alignment, line spacing, tab
// stops, the set of border lines, the list reference and its tracked change.
// Lengths are finite points, so every value written reads back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paginex/doc/border.hpp"
#include "support/finite.hpp"
#include "support/json/enumeration.hpp"
#include "support/json/record.hpp"

namespace paginex_doc::props {

enum class Align : std::uint8_t { Left, Center, Right, Justify, Distribute };

constexpr auto json_enum(const Align*) {
  return support::json::enumeration<Align>("Align", {"left", "center", "right", "justify", "distribute"});
}

enum class LineRule : std::uint8_t { Multiple, AtLeast, Exactly };

constexpr auto json_enum(const LineRule*) {
  return support::json::enumeration<LineRule>("LineRule", {"multiple", "atLeast", "exactly"});
}

// A rule with its one value: a multiple of single spacing, or a height in
// points.
struct LineSpacing {
  LineRule rule = LineRule::Multiple;
  support::Finite<float> value = 1.0f;
  friend bool operator==(const LineSpacing&, const LineSpacing&) = default;
};

constexpr auto json_record(const LineSpacing*) {
  using support::json::field;
  return support::json::record<LineSpacing>("LineSpacing", field("rule", &LineSpacing::rule),
                                            field("value", &LineSpacing::value));
}

enum class TabAlign : std::uint8_t { Left, Center, Right, Decimal, Bar, Clear };
enum class TabLeader : std::uint8_t { None, Dot, Hyphen, Underscore, MiddleDot };

constexpr auto json_enum(const TabAlign*) {
  return support::json::enumeration<TabAlign>("TabAlign", {"left", "center", "right", "decimal", "bar", "clear"});
}
constexpr auto json_enum(const TabLeader*) {
  return support::json::enumeration<TabLeader>("TabLeader", {"none", "dot", "hyphen", "underscore", "middleDot"});
}

struct TabStop {
  support::Finite<float> pos = 0.0f;  // from the starting edge of the column
  TabAlign align = TabAlign::Left;
  TabLeader leader = TabLeader::None;
  friend bool operator==(const TabStop&, const TabStop&) = default;
};

constexpr auto json_record(const TabStop*) {
  using support::json::field;
  return support::json::record<TabStop>("TabStop", field("pos", &TabStop::pos),
                                        field("align", &TabStop::align).defaulted(),
                                        field("leader", &TabStop::leader).defaulted());
}

// Up to six lines around and inside a paragraph, page, table or cell; an
// absent side says nothing. All six members are written, absent ones as null.
struct Borders {
  std::optional<Border> top;
  std::optional<Border> left;
  std::optional<Border> bottom;
  std::optional<Border> right;
  std::optional<Border> between;
  std::optional<Border> inside_v;

  // A side present, not None and wider than 0.
  bool any_visible() const;
  friend bool operator==(const Borders&, const Borders&) = default;
};

constexpr auto json_record(const Borders*) {
  using support::json::field;
  return support::json::record<Borders>(
      "Borders", field("top", &Borders::top).defaulted(), field("left", &Borders::left).defaulted(),
      field("bottom", &Borders::bottom).defaulted(), field("right", &Borders::right).defaulted(),
      field("between", &Borders::between).defaulted(), field("inside_v", &Borders::inside_v).defaulted());
}

// A list reference: list instance id and level; list id 0 means no list.
struct NumRef {
  std::uint32_t num = 0;
  std::uint8_t level = 0;
  friend bool operator==(const NumRef&, const NumRef&) = default;
};

constexpr auto json_record(const NumRef*) {
  using support::json::field;
  return support::json::record<NumRef>("NumRef", field("num", &NumRef::num), field("level", &NumRef::level));
}

// A tracked change of the list reference: the revision and the label the
// paragraph showed before.
struct NumChange {
  std::uint32_t rev = 0;
  std::string original;
  friend bool operator==(const NumChange&, const NumChange&) = default;
};

constexpr auto json_record(const NumChange*) {
  using support::json::field;
  return support::json::record<NumChange>("NumChange", field("rev", &NumChange::rev).defaulted(),
                                          field("original", &NumChange::original).defaulted());
}

// The tab list of a layer combined with the list accumulated below it: every
// stop below lying less than 0.5 pt from some stop of the layer (Clear stops
// included) goes, and the layer's stops follow the rest in their order. The
// nearest layer stop on each side is found by binary search, so a layer
// costs n log n rather than a comparison of every pair.
std::vector<TabStop> merge_tabs(const std::vector<TabStop>& below, const std::vector<TabStop>& layer);

// Tab stops in the order they take effect: Clear stops dropped, then a
// stable sort by position (−0 before +0).
std::vector<TabStop> effective_tabs(std::vector<TabStop> tabs);

std::string_view display_name(Align a);
std::string to_string(const LineSpacing& l);
std::string to_string(const TabStop& t);
std::string to_string(const Borders& b);
std::string to_string(const NumRef& n);
std::string to_string(const NumChange& n);

}  // namespace paginex_doc::props
