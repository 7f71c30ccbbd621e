// Conditional formats of a sheet: each record covers a list of ranges with one
// rule, a priority and a stop flag. The rule is one of eighteen kinds, held as
// a variant whose index is the kind's place in CF_RULE_NAMES. Every record is
// a plain value copied with its sheet; a rule's style is its own complete
// style, never an id into the style table; threshold numbers are always finite.
// Beside the records: the icon count and default thresholds of an icon set,
// and the small sums the evaluation takes from the rules' fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "support/finite.hpp"
#include "tabulex/core/addr.hpp"
#include "tabulex/model/color.hpp"
#include "tabulex/model/style.hpp"

namespace tabulex_model::features {

// How a value is compared with one or two operands; shared with validation.
enum class CfOperator : std::uint8_t {
  Between,
  NotBetween,
  Equal,
  NotEqual,
  Greater,
  Less,
  GreaterOrEqual,
  LessOrEqual
};

inline constexpr std::string_view CF_OPERATOR_NAMES[] = {"Between", "NotBetween", "Equal",          "NotEqual",
                                                         "Greater", "Less",       "GreaterOrEqual", "LessOrEqual"};

// The variants of CfValueKind and the kinds of CfRule live in their own
// namespaces, outside the records that name them: a nested class's member
// initialisers are not yet seen while its enclosing class is being defined,
// which would leave std::variant believing them not default-constructible.
namespace cf_value {
struct Min {
  friend bool operator==(Min, Min) = default;
};
struct Max {
  friend bool operator==(Max, Max) = default;
};
struct Number {
  support::Finite<double> value;
  friend bool operator==(Number, Number) = default;
};
struct Percent {
  support::Finite<double> value;  // not limited to 0..100
  friend bool operator==(Percent, Percent) = default;
};
struct Percentile {
  support::Finite<double> value;
  friend bool operator==(Percentile, Percentile) = default;
};
struct Formula {
  std::string text;
  friend bool operator==(const Formula&, const Formula&) = default;
};
}  // namespace cf_value

// How a threshold of a colour scale, data bar or icon set is derived from the
// numbers of the rule's ranges.
struct CfValueKind {
  using Min = cf_value::Min;
  using Max = cf_value::Max;
  using Number = cf_value::Number;
  using Percent = cf_value::Percent;
  using Percentile = cf_value::Percentile;
  using Formula = cf_value::Formula;
  using Kind = std::variant<Min, Max, Number, Percent, Percentile, Formula>;

  Kind kind;

  friend bool operator==(const CfValueKind&, const CfValueKind&) = default;
};

inline constexpr std::string_view CF_VALUE_KIND_NAMES[] = {"Min", "Max", "Number", "Percent", "Percentile", "Formula"};

// A threshold and its colour.
using ColorStop = std::pair<CfValueKind, style::Color>;

namespace cf_rule {
// The cell value against `a` (and `b` for the two range operators).
struct CellIs {
  CfOperator op = CfOperator::Equal;
  std::string a;                 // formula text for the anchor cell
  std::optional<std::string> b;  // the other bound of Between and NotBetween
  style::Style style;
  friend bool operator==(const CellIs&, const CellIs&) = default;
};
struct Expression {
  std::string formula;
  style::Style style;
  friend bool operator==(const Expression&, const Expression&) = default;
};
// The four text tests, told apart by their index among the kinds.
template <std::size_t KIND>
struct TextTest {
  std::string text;
  style::Style style;
  friend bool operator==(const TextTest&, const TextTest&) = default;
};
using ContainsText = TextTest<2>;
using NotContainsText = TextTest<3>;
using BeginsWith = TextTest<4>;
using EndsWith = TextTest<5>;
// The six kinds whose condition is the kind alone.
template <std::size_t KIND>
struct StyleOnly {
  style::Style style;
  friend bool operator==(const StyleOnly&, const StyleOnly&) = default;
};
using Blanks = StyleOnly<6>;
using NoBlanks = StyleOnly<7>;
using Errors = StyleOnly<8>;
using NoErrors = StyleOnly<9>;
using Duplicate = StyleOnly<10>;
using Unique = StyleOnly<11>;
struct Top10 {
  bool bottom = false;
  bool percent = false;
  std::uint32_t rank = 10;  // 0 counts as 1
  style::Style style;
  friend bool operator==(const Top10&, const Top10&) = default;
};
struct AboveAverage {
  bool below = false;
  bool equal = false;
  std::uint8_t std_dev = 0;
  style::Style style;
  friend bool operator==(const AboveAverage&, const AboveAverage&) = default;
};
struct TimePeriod {
  std::string period;  // free text; only the ten known names ever match
  style::Style style;
  friend bool operator==(const TimePeriod&, const TimePeriod&) = default;
};
struct ColorScale {
  std::vector<ColorStop> stops;  // low first; scales of two or three stops colour cells
  friend bool operator==(const ColorScale&, const ColorScale&) = default;
};
struct DataBar {
  CfValueKind min{CfValueKind::Min{}};
  CfValueKind max{CfValueKind::Max{}};
  style::Color color;  // Auto draws #638EC6
  bool gradient = true;
  bool show_value = true;
  friend bool operator==(const DataBar&, const DataBar&) = default;
};
struct IconSet {
  std::string set;                      // its first character, a digit, gives the icon count
  std::vector<CfValueKind> thresholds;  // empty: default_icon_thresholds(set)
  bool reverse = false;
  bool show_value = true;
  friend bool operator==(const IconSet&, const IconSet&) = default;
};
}  // namespace cf_rule

struct CfRule {
  using CellIs = cf_rule::CellIs;
  using Expression = cf_rule::Expression;
  using ContainsText = cf_rule::ContainsText;
  using NotContainsText = cf_rule::NotContainsText;
  using BeginsWith = cf_rule::BeginsWith;
  using EndsWith = cf_rule::EndsWith;
  using Blanks = cf_rule::Blanks;
  using NoBlanks = cf_rule::NoBlanks;
  using Errors = cf_rule::Errors;
  using NoErrors = cf_rule::NoErrors;
  using Duplicate = cf_rule::Duplicate;
  using Unique = cf_rule::Unique;
  using Top10 = cf_rule::Top10;
  using AboveAverage = cf_rule::AboveAverage;
  using TimePeriod = cf_rule::TimePeriod;
  using ColorScale = cf_rule::ColorScale;
  using DataBar = cf_rule::DataBar;
  using IconSet = cf_rule::IconSet;

  using Kind =
      std::variant<CellIs, Expression, ContainsText, NotContainsText, BeginsWith, EndsWith, Blanks, NoBlanks, Errors,
                   NoErrors, Duplicate, Unique, Top10, AboveAverage, TimePeriod, ColorScale, DataBar, IconSet>;

  Kind kind;

  // The format a matching cell takes; null for ColorScale, DataBar and
  // IconSet, which paint instead of matching.
  const style::Style* style() const;

  friend bool operator==(const CfRule&, const CfRule&) = default;
};

inline constexpr std::string_view CF_RULE_NAMES[] = {
    "CellIs", "Expression",   "ContainsText", "NotContainsText", "BeginsWith", "EndsWith",
    "Blanks", "NoBlanks",     "Errors",       "NoErrors",        "Duplicate",  "Unique",
    "Top10",  "AboveAverage", "TimePeriod",   "ColorScale",      "DataBar",    "IconSet"};
static_assert(std::size(CF_RULE_NAMES) == std::variant_size_v<CfRule::Kind>);

struct CondFormat {
  // A cell is covered when inside any range, as written; the start of the
  // first range is the anchor cell the rule's formulas are written for.
  std::vector<tabulex_core::addr::RangeRef> ranges;
  CfRule rule;
  std::uint32_t priority = 1;  // lower first; ties keep list order
  bool stop_if_true = false;

  friend bool operator==(const CondFormat&, const CondFormat&) = default;
};

// 3, 4 or 5: the set name's leading ASCII digit clamped to 3..5; 3 for an
// empty name or any other first character.
std::size_t icon_count(std::string_view set);
// One Percent per icon, i * 100 / n rounded half away from zero: 0, 33, 67
// for three icons.
std::vector<CfValueKind> default_icon_thresholds(std::string_view set);

// How many of `n` numbers a Top10 rule marks: a count, or a percentage of n
// rounded down but at least 1; then between 1 and n. 0 when n is 0.
std::size_t top10_count(const CfRule::Top10& rule, std::size_t n);

// The length of a data bar as a fraction of the room it may take: the
// value's place between the base (low when below 0, else 0) and high, 0.9 *
// f + 0.1 when above the base, 0 at or below it, 1 when high is not above
// the base.
float data_bar_length(double value, double low, double high);

}  // namespace tabulex_model::features
