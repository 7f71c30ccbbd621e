// The autofilter of a sheet and the criteria it shares with tables: a list
// of (column, criterion) pairs, the column counted from the first column of
// the filtered range. Plain values copied with their sheet; ranges are kept
// as written, and the row and column sums over them are done in 64 bits and
// clamped to the sheet, so a range read near the sheet's end never wraps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "tabulex/model/color.hpp"

namespace tabulex_model::features {

// The variants live outside FilterCriterion so that their member
// initialisers are seen before std::variant asks whether they can be
// default-constructed.
namespace filter_criterion {
// The cell shows one of the values (ASCII letters compared without case);
// an empty cell passes when `blanks`.
struct Values {
  std::vector<std::string> values;
  bool blanks = false;
  friend bool operator==(const Values&, const Values&) = default;
};
// (operator, operand), as (">", "10") or ("contains", "ro").
using Condition = std::pair<std::string, std::string>;
struct Custom {
  Condition a;
  std::optional<Condition> b;
  bool and_ = true;  // "and": both conditions rather than either
  friend bool operator==(const Custom&, const Custom&) = default;
};
struct Top10 {
  bool bottom = false;
  bool percent = false;
  std::uint32_t count = 10;
  friend bool operator==(const Top10&, const Top10&) = default;
};
struct AboveAverage {
  bool above = true;  // false: below the average
  friend bool operator==(const AboveAverage&, const AboveAverage&) = default;
};
struct FillColor {
  style::Color color;  // compared with the fill's pattern colour
  friend bool operator==(const FillColor&, const FillColor&) = default;
};
struct FontColor {
  style::Color color;
  friend bool operator==(const FontColor&, const FontColor&) = default;
};
struct Icon {
  std::string set;                  // as "3TrafficLights1"
  std::optional<std::uint32_t> id;  // the icon's index in the set
  friend bool operator==(const Icon&, const Icon&) = default;
};
}  // namespace filter_criterion

struct FilterCriterion {
  using Condition = filter_criterion::Condition;
  using Values = filter_criterion::Values;
  using Custom = filter_criterion::Custom;
  using Top10 = filter_criterion::Top10;
  using AboveAverage = filter_criterion::AboveAverage;
  using FillColor = filter_criterion::FillColor;
  using FontColor = filter_criterion::FontColor;
  using Icon = filter_criterion::Icon;
  using Kind = std::variant<Values, Custom, Top10, AboveAverage, FillColor, FontColor, Icon>;

  Kind kind;

  friend bool operator==(const FilterCriterion&, const FilterCriterion&) = default;
};

inline constexpr std::string_view FILTER_CRITERION_NAMES[] = {"Values",    "Custom",    "Top10", "AboveAverage",
                                                              "FillColor", "FontColor", "Icon"};

// At most one pair per column as the commands keep it; a row passes when it
// meets every criterion, so the order of pairs does not matter.
using CriterionList = std::vector<std::pair<std::uint32_t, FilterCriterion>>;

struct AutoFilter {
  tabulex_core::addr::RangeRef range;  // first row: the header, never hidden
  CriterionList criteria;

  // The rows below the header through the range's last row, within the
  // sheet; none when the range has one row.
  std::optional<tabulex_core::addr::RangeRef> data_range() const;
  // The sheet column a criterion's column number tests; none past the sheet.
  std::optional<std::uint32_t> tested_column(std::uint32_t column) const;

  friend bool operator==(const AutoFilter&, const AutoFilter&) = default;
};

// The 1-based position, in the sorted numbers of a column, of a Top10
// criterion's threshold: `count`, or count percent of n rounded up; 0 taken
// as 1 and anything past n as n. 0 when there are no numbers.
std::size_t filter_top10_position(const FilterCriterion::Top10& criterion, std::size_t n);

}  // namespace tabulex_model::features
