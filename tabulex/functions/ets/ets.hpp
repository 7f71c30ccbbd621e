// Exponential-smoothing forecasts: reading the optional arguments, turning a
// values/timeline pair into a regular, filled series on a numeric or monthly
// axis, detecting the season length, fitting additive Holt-Winters by least
// squares of the one-step errors, and the four worksheet functions. Series
// stay below 200,000 points and every search is bounded.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "tabulex/core/date.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/functions/util.hpp"

namespace tabulex_functions::ets {

using tabulex_core::date::DateSystem;
using tabulex_core::value::CellError;
using util::Err;
using util::Res;

inline constexpr size_t MAX_POINTS = 200'000;

struct Seasonality {
  enum class Kind : uint8_t { Auto, None, Fixed };
  Kind kind = Kind::Auto;
  uint32_t length = 0;  // for Fixed: 2 to 8,760
};

enum class Aggregation : uint8_t { Average, Count, CountA, Max, Median, Min, Sum };

struct Options {
  Seasonality seasonality;
  bool complete = true;
  Aggregation aggregation = Aggregation::Average;
};

struct Anchor {
  bool month_end = false;
  uint32_t day = 1;  // when not month_end
};

struct MonthsAxis {
  Anchor anchor;
  int64_t start = 0;  // year × 12 + month − 1 of the first point
  int64_t step = 1;   // months between points
  DateSystem date_system = DateSystem::D1900;
};

struct NumericAxis {
  double start = 0;
  double step = 1;
};

struct Axis {
  std::variant<MonthsAxis, NumericAxis> v;
  // Fractional steps from the first point to timeline value x.
  std::optional<double> position(double x) const;
};

struct Timeline {
  Axis axis;
  int64_t last = 0;
  static std::optional<Timeline> detect(std::vector<double> times, DateSystem system);
  std::optional<double> after_last(uint32_t k) const;
  std::optional<double> steps_after_last(double x) const;
};

struct Prepared {
  std::vector<double> series;
  Axis axis;
  double step = 0;
  uint32_t period = 0;
};

struct Fit {
  std::vector<double> season;
  double level = 0, trend = 0, sse = 0;
  std::vector<double> residuals;
  double alpha = 0, beta = 0, gamma = 0;
  uint32_t period = 0;
  size_t n = 0;
};

Res<Options> options(Args args, bool has_seasonality, size_t seasonality_pos, size_t completion_pos,
                     size_t aggregation_pos);
Res<Prepared> prepare(Args args, Ctx& ctx, size_t values_pos, size_t timeline_pos, const Options& opts);
Res<Axis> detect_axis(const std::vector<double>& times, DateSystem system);
std::vector<double> interpolate(const std::vector<std::optional<double>>& grid);
uint32_t detect_season(const std::vector<double>& y);
// Days in a month, with February 1900 at 29 days under the 1900 system.
int month_length(int64_t year, int64_t month, DateSystem system);

struct StartState {
  std::vector<double> season;
  double level = 0, trend = 0;
};
StartState start_state(const std::vector<double>& y, uint32_t m);
double objective(const std::vector<double>& y, const StartState& s, double alpha, double beta, double gamma);
Fit fit(const std::vector<double>& y, uint32_t m);

std::vector<FnSpec> specs();

}  // namespace tabulex_functions::ets
