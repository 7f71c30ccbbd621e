// Chart series and their trendlines: formula texts evaluated when the chart is
// drawn, colours, an own chart kind for mixed charts, and trendlines of six
// curve kinds. Plain values owned by their chart; every float is finite (an
// intercept or width that is not is simply absent).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "support/finite.hpp"
#include "tabulex/model/color.hpp"
#include "tabulex/model/features_chart_kind.hpp"

namespace tabulex_model::features {

// The preset line dashes of DrawingML, in their order.
enum class LineDash : std::uint8_t {
  Solid,
  Dot,
  Dash,
  LgDash,
  DashDot,
  LgDashDot,
  LgDashDotDot,
  SysDash,
  SysDot,
  SysDashDot,
  SysDashDotDot
};
inline constexpr std::string_view LINE_DASH_NAMES[] = {"Solid",   "Dot",        "Dash",         "LgDash",
                                                       "DashDot", "LgDashDot",  "LgDashDotDot", "SysDash",
                                                       "SysDot",  "SysDashDot", "SysDashDotDot"};

// The kinds live outside TrendlineKind so that std::variant sees them complete.
namespace trendline_kind {
struct Linear {
  friend bool operator==(Linear, Linear) = default;
};
struct Exponential {
  friend bool operator==(Exponential, Exponential) = default;
};
struct Logarithmic {
  friend bool operator==(Logarithmic, Logarithmic) = default;
};
struct Polynomial {
  std::uint8_t order = 2;  // drawn with 2..6
  friend bool operator==(Polynomial, Polynomial) = default;
};
struct Power {
  friend bool operator==(Power, Power) = default;
};
struct MovingAverage {
  std::uint32_t period = 2;  // drawn with 2..255
  friend bool operator==(MovingAverage, MovingAverage) = default;
};
}  // namespace trendline_kind

struct TrendlineKind {
  using Linear = trendline_kind::Linear;
  using Exponential = trendline_kind::Exponential;
  using Logarithmic = trendline_kind::Logarithmic;
  using Polynomial = trendline_kind::Polynomial;
  using Power = trendline_kind::Power;
  using MovingAverage = trendline_kind::MovingAverage;
  using Kind = std::variant<Linear, Exponential, Logarithmic, Polynomial, Power, MovingAverage>;

  Kind kind;

  // "Linear", ..., "Polynomial(3)", "MovingAverage(2)".
  std::string text() const;

  friend bool operator==(const TrendlineKind&, const TrendlineKind&) = default;
};
inline constexpr std::string_view TRENDLINE_KIND_NAMES[] = {"Linear",     "Exponential", "Logarithmic",
                                                            "Polynomial", "Power",       "MovingAverage"};

struct Trendline {
  TrendlineKind kind;
  std::optional<std::string> name;
  support::Finite<double> forward;   // x-axis units past the largest x
  support::Finite<double> backward;  // below the smallest x
  std::optional<support::Finite<double>> intercept;
  bool display_equation = false;
  bool display_r_squared = false;
  std::optional<style::Color> color;
  std::optional<support::Finite<float>> width;  // points
  std::optional<LineDash> dash;

  // The width drawn: `width`, or 1.5 points when absent.
  float line_width() const { return width ? width->value() : 1.5f; }

  friend bool operator==(const Trendline&, const Trendline&) = default;
};

struct Series {
  std::optional<std::string> name;
  std::optional<std::string> categories;  // x values for scatter and bubble
  std::string values;
  std::optional<std::string> bubble_sizes;
  std::optional<style::Color> color;
  bool secondary = false;
  std::optional<ChartKind> kind;
  bool smooth = false;
  std::vector<Trendline> trendlines;
  friend bool operator==(const Series&, const Series&) = default;
};

}  // namespace tabulex_model::features
