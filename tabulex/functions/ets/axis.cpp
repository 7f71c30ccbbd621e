// Recognising a regular time axis in sorted distinct timeline values: a
// constant numeric step, or whole months between dates that all fall on the
// same day or all on month ends; positions on it; and the forecast sheet's
// Timeline record built on the same rules.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "tabulex/functions/ets/ets.hpp"
#include "tabulex/functions/stat/stat.hpp"

namespace tabulex_functions::ets {
namespace {

std::optional<tabulex_core::date::DateTimeParts> date_of(DateSystem system, double serial) {
  auto parts = tabulex_core::date::datetime_from_serial(system, serial);
  if (!parts) return std::nullopt;
  return parts;
}

}  // namespace

int month_length(int64_t year, int64_t month, DateSystem system) {
  if (system == DateSystem::D1900 && year == 1900 && month == 2) return 29;
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

Res<Axis> detect_axis(const std::vector<double>& x, DateSystem system) {
  if (x.size() < 2) return Err(CellError::Num);
  double d = std::numeric_limits<double>::infinity();
  for (size_t i = 1; i < x.size(); ++i) d = std::min(d, x[i] - x[i - 1]);
  if (d > 0 && std::isfinite(d)) {
    bool regular = true;
    for (size_t i = 1; i < x.size() && regular; ++i) {
      const double q = (x[i] - x[i - 1]) / d;
      regular = std::fabs(q - std::round(q)) <= 1e-6;
    }
    if (regular) return Axis{NumericAxis{x[0], d}};
  }
  std::vector<int64_t> months;
  bool same_day = true, month_end = true;
  int first_day = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    if (std::trunc(x[i]) != x[i]) return Err(CellError::Num);
    auto p = date_of(system, x[i]);
    if (!p || p->day < 1) return Err(CellError::Num);
    if (i == 0) first_day = p->day;
    same_day = same_day && p->day == first_day;
    month_end = month_end && p->day == month_length(p->year, p->month, system);
    months.push_back(int64_t{p->year} * 12 + p->month - 1);
  }
  if (!same_day && !month_end) return Err(CellError::Num);
  int64_t step = 0;
  for (size_t i = 1; i < months.size(); ++i) {
    const int64_t diff = months[i] - months[i - 1];
    if (diff < 1) return Err(CellError::Num);
    step = std::gcd(step, diff);
  }
  MonthsAxis axis;
  axis.anchor = same_day ? Anchor{false, static_cast<uint32_t>(first_day)} : Anchor{true, 0};
  axis.start = months[0];
  axis.step = step;
  axis.date_system = system;
  return Axis{axis};
}

std::optional<double> Axis::position(double x) const {
  if (const auto* n = std::get_if<NumericAxis>(&v)) return (x - n->start) / n->step;
  const auto& m = std::get<MonthsAxis>(v);
  const double f = std::floor(x);
  auto p = date_of(m.date_system, f);
  if (!p || p->day == 0) return std::nullopt;
  const double len = month_length(p->year, p->month, m.date_system);
  const double anchor = m.anchor.month_end ? len : std::min<double>(m.anchor.day, len);
  const double months = static_cast<double>(int64_t{p->year} * 12 + p->month - 1 - m.start);
  return (months + (x - f + p->day - anchor) / len) / static_cast<double>(m.step);
}

std::optional<Timeline> Timeline::detect(std::vector<double> times, DateSystem system) {
  for (double t : times)
    if (!std::isfinite(t)) return std::nullopt;
  stat::sorted(times);
  times.erase(std::unique(times.begin(), times.end()), times.end());
  auto axis = detect_axis(times, system);
  if (!axis) return std::nullopt;
  auto pos = axis->position(times.back());
  if (!pos) return std::nullopt;
  const double d = std::round(*pos);
  if (!(d >= 0 && d < static_cast<double>(MAX_POINTS))) return std::nullopt;
  const double missing = (1 + d) - static_cast<double>(times.size());
  if (missing > 0.3 * (1 + d)) return std::nullopt;
  return Timeline{*axis, static_cast<int64_t>(d)};
}

std::optional<double> Timeline::after_last(uint32_t k) const {
  int64_t n;
  if (__builtin_add_overflow(last, int64_t{k}, &n)) return std::nullopt;
  if (const auto* num = std::get_if<NumericAxis>(&axis.v)) {
    const double x = static_cast<double>(n) * num->step + num->start;
    return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
  }
  const auto& m = std::get<MonthsAxis>(axis.v);
  int64_t index;
  if (__builtin_mul_overflow(n, m.step, &index) || __builtin_add_overflow(index, m.start, &index)) return std::nullopt;
  const int64_t year = index >= 0 ? index / 12 : -((-index + 11) / 12);
  const int64_t month = index - year * 12 + 1;
  if (year > std::numeric_limits<int32_t>::max() || year < 1900) return std::nullopt;
  const int len = month_length(year, month, m.date_system);
  const int64_t day = m.anchor.month_end ? len : std::min<int64_t>(m.anchor.day, len);
  return tabulex_core::date::serial_from_ymd(m.date_system, year, month, day);
}

std::optional<double> Timeline::steps_after_last(double x) const {
  auto p = axis.position(x);
  if (!p) return std::nullopt;
  const double d = *p - static_cast<double>(last);
  return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

}  // namespace tabulex_functions::ets
