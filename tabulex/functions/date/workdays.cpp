// NETWORKDAYS, WORKDAY and their .INTL forms. Whole weeks are counted or
// stepped arithmetically (W working days each) before single days are
// walked, so a call costs at most a week of days plus its holidays per pass
// whatever the distance. The holiday list is sorted and free of repeats.
#include <algorithm>
#include <cmath>

#include "tabulex/core/array.hpp"
#include "tabulex/functions/date/date.hpp"

namespace tabulex_functions::date {
namespace {

constexpr WeekendMask SATURDAY_SUNDAY = {true, false, false, false, false, false, true};
constexpr double MAX_STEP_DAYS = 10'000'000;

int working_days(const WeekendMask& mask) { return static_cast<int>(std::count(mask.begin(), mask.end(), false)); }

// Holidays in [from, to] that fall on working weekdays.
int64_t working_holidays(const std::vector<int64_t>& list, int64_t from, int64_t to, DateSystem sys,
                         const WeekendMask& mask) {
  int64_t n = 0;
  for (auto it = std::lower_bound(list.begin(), list.end(), from); it != list.end() && *it <= to; ++it)
    n += !mask[weekday(sys, *it)];
  return n;
}

const Arg* optional_arg(Args args, size_t i) { return i < args.size() ? &args[i] : nullptr; }

}  // namespace

Res<WeekendMask> weekend_mask(const Arg* arg) {
  if (!arg) return SATURDAY_SUNDAY;
  const Value v = arg->value.scalar();
  if (v.is_empty() && !arg->from_ref) return SATURDAY_SUNDAY;
  if (v.is_error()) return Err(v.as_error());
  if (v.is_text()) {
    const std::string_view s = v.as_text();
    if (s.size() != 7 || s.find_first_not_of("01") != std::string_view::npos || s == "1111111")
      return Err(CellError::Value);
    WeekendMask mask{};
    for (size_t k = 0; k < 7; ++k) mask[(k + 1) % 7] = s[k] == '1';  // Monday first
    return mask;
  }
  auto x = v.to_number();
  if (!x) return Err(x.error());
  if (!std::isfinite(*x) || std::fabs(*x) > util::TWO_53) return Err(CellError::Num);
  const auto code = static_cast<int64_t>(std::trunc(*x));
  WeekendMask mask{};
  if (code >= 1 && code <= 7) {
    mask[(code + 5) % 7] = mask[(code + 6) % 7] = true;
  } else if (code >= 11 && code <= 17) {
    mask[code - 11] = true;
  } else {
    return Err(CellError::Num);
  }
  return mask;
}

Res<std::vector<int64_t>> holidays(const Arg* arg) {
  std::vector<int64_t> out;
  if (!arg) return out;
  auto take = [&](const Value& cell) -> std::optional<CellError> {
    if (cell.is_empty()) return std::nullopt;
    if (cell.is_error()) return cell.as_error();
    auto x = cell.to_number();
    if (!x) return x.error();
    if (!(*x >= 0 && *x < util::SERIAL_END)) return CellError::Num;
    out.push_back(static_cast<int64_t>(std::floor(*x)));
    return std::nullopt;
  };
  if (arg->value.is_array()) {
    for (const Value& cell : arg->value.as_array().data())
      if (auto e = take(cell)) return Err(*e);
  } else if (auto e = take(arg->value)) {
    return Err(*e);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

Res<double> networkdays_core(Args args, Ctx& ctx, const WeekendMask& mask, const Arg* holiday_arg) {
  Reader r(args);
  const auto start = static_cast<int64_t>(r.date()), end = static_cast<int64_t>(r.date());
  if (r.failed()) return r.unexpected();
  auto list = holidays(holiday_arg);
  if (!list) return Err(list.error());
  const DateSystem sys = ctx.date_system();
  const int64_t lo = std::min(start, end), hi = std::max(start, end);
  const int64_t n = hi - lo + 1;
  int64_t count = n / 7 * working_days(mask);
  for (int64_t d = lo + n / 7 * 7; d <= hi; ++d) count += !mask[weekday(sys, d)];
  count -= working_holidays(*list, lo, hi, sys, mask);
  return static_cast<double>(start > end ? -count : count);
}

Res<double> workday_core(Args args, Ctx& ctx, const WeekendMask& mask, const Arg* holiday_arg) {
  Reader r(args);
  const auto start = static_cast<int64_t>(r.date());
  const double steps = r.truncated();
  if (r.failed()) return r.unexpected();
  if (std::fabs(steps) > MAX_STEP_DAYS) return Err(CellError::Num);
  auto list = holidays(holiday_arg);
  if (!list) return Err(list.error());
  if (steps == 0) return static_cast<double>(start);
  const DateSystem sys = ctx.date_system();
  const int64_t dir = steps > 0 ? 1 : -1, per_week = working_days(mask);
  int64_t k = static_cast<int64_t>(std::fabs(steps)), d = start;
  while (k > 0) {
    const int64_t before = d;
    const int64_t weeks = (k - 1) / per_week;
    d += dir * 7 * weeks;
    k -= weeks * per_week;
    while (k > 0) {
      d += dir;
      k -= !mask[weekday(sys, d)];
    }
    // The holidays of the stretch just covered push the walk on; the day
    // reached is tested in the next pass.
    k = dir > 0 ? working_holidays(*list, before + 1, d, sys, mask) : working_holidays(*list, d, before - 1, sys, mask);
    if (d < 0 || static_cast<double>(d) >= util::SERIAL_END) return Err(CellError::Num);
  }
  return static_cast<double>(d);
}

Res<double> networkdays(Args args, Ctx& ctx) {
  return networkdays_core(args, ctx, SATURDAY_SUNDAY, optional_arg(args, 2));
}

Res<double> networkdays_intl(Args args, Ctx& ctx) {
  auto mask = weekend_mask(optional_arg(args, 2));
  if (!mask) return Err(mask.error());
  return networkdays_core(args, ctx, *mask, optional_arg(args, 3));
}

Res<double> workday(Args args, Ctx& ctx) { return workday_core(args, ctx, SATURDAY_SUNDAY, optional_arg(args, 2)); }

Res<double> workday_intl(Args args, Ctx& ctx) {
  auto mask = weekend_mask(optional_arg(args, 2));
  if (!mask) return Err(mask.error());
  return workday_core(args, ctx, *mask, optional_arg(args, 3));
}

}  // namespace tabulex_functions::date
