// Date serial arithmetic over the civil calendar of support::civil_time,
// which is exact for any day count the serial range allows; every
// input-driven integer step is overflow-checked before use.
#include "tabulex/core/date.hpp"

#include <chrono>
#include <cmath>

#include "support/civil_time.hpp"

namespace tabulex_core::date {
namespace {

using support::civil_time::civil_from_days;
using support::civil_time::days_from_civil;
using support::civil_time::Ymd;

constexpr double MAX_SERIAL_1900 = 2958465;
constexpr double MAX_SERIAL_1904 = 2957003;
constexpr int64_t EPOCH_1900 = 25569;  // serial of 1970-01-01 under D1900
constexpr int64_t EPOCH_1904 = 24107;
constexpr int64_t MS_PER_DAY = 86'400'000;

int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t floor_mod(int64_t a, int64_t b) { return a - floor_div(a, b) * b; }

}  // namespace

std::optional<double> serial_from_ymd(DateSystem system, int64_t year, int64_t month, int64_t day) {
  if (year >= 0 && year < 1900) year += 1900;
  int64_t k = 0;
  if (__builtin_sub_overflow(month, int64_t{1}, &k)) return std::nullopt;
  if (__builtin_add_overflow(year, floor_div(k, 12), &year)) return std::nullopt;
  const int64_t month_index = floor_mod(k, 12);
  const int64_t min_year = system == DateSystem::D1900 ? 1900 : 1904;
  if (year < min_year || year > 9999) return std::nullopt;
  const int64_t first = days_from_civil(year, month_index + 1, 1);
  int64_t day_offset = 0;
  int64_t n = 0;
  if (__builtin_sub_overflow(day, int64_t{1}, &day_offset)) return std::nullopt;
  if (__builtin_add_overflow(first, day_offset, &n)) return std::nullopt;
  int64_t serial = 0;
  int64_t epoch = EPOCH_1904;
  if (system == DateSystem::D1900) {
    // January and February 1900 sit one lower, leaving serial 60 to 29 February 1900.
    epoch = (year == 1900 && month_index < 2) ? EPOCH_1900 - 1 : EPOCH_1900;
  }
  if (__builtin_add_overflow(n, epoch, &serial)) return std::nullopt;
  const double max = system == DateSystem::D1900 ? MAX_SERIAL_1900 : MAX_SERIAL_1904;
  if (serial < 0 || static_cast<double>(serial) > max) return std::nullopt;
  return static_cast<double>(serial);
}

std::optional<DateTimeParts> datetime_from_serial(DateSystem system, double serial) {
  if (!std::isfinite(serial)) return std::nullopt;
  const double limit = system == DateSystem::D1900 ? MAX_SERIAL_1900 + 1 : MAX_SERIAL_1904 + 1;
  if (!(serial >= 0 && serial < limit)) return std::nullopt;
  const double whole = std::floor(serial);
  auto d = static_cast<int64_t>(whole);
  auto ms = static_cast<int64_t>(std::round((serial - whole) * static_cast<double>(MS_PER_DAY)));
  // The range is not checked again: a serial just below the limit may carry into 10000-01-01.
  if (ms >= MS_PER_DAY) {
    d += 1;
    ms -= MS_PER_DAY;
  }
  DateTimeParts p;
  if (system == DateSystem::D1900) {
    if (d == 0) {
      p.year = 1900, p.month = 1, p.day = 0;
    } else if (d == 60) {
      p.year = 1900, p.month = 2, p.day = 29;
    } else {
      const Ymd ymd = civil_from_days(d - (d <= 59 ? EPOCH_1900 - 1 : EPOCH_1900));
      p.year = static_cast<int32_t>(ymd.year);
      p.month = static_cast<int32_t>(ymd.month);
      p.day = static_cast<int32_t>(ymd.day);
    }
    p.weekday = static_cast<int32_t>((d + 6) % 7);
  } else {
    const Ymd ymd = civil_from_days(d - EPOCH_1904);
    p.year = static_cast<int32_t>(ymd.year);
    p.month = static_cast<int32_t>(ymd.month);
    p.day = static_cast<int32_t>(ymd.day);
    p.weekday = static_cast<int32_t>(floor_mod(d - 24103, 7));
  }
  p.hour = static_cast<int32_t>(ms / 3'600'000);
  p.minute = static_cast<int32_t>((ms / 60'000) % 60);
  p.second = static_cast<int32_t>((ms / 1000) % 60);
  p.millisecond = static_cast<int32_t>(ms % 1000);
  return p;
}

std::optional<double> unix_now_ms() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
  if (ns < 0) return std::nullopt;
  const int64_t s = ns / 1'000'000'000;
  const int64_t rem = ns % 1'000'000'000;
  return (static_cast<double>(rem) / 1e9 + static_cast<double>(s)) * 1000.0;
}

int64_t current_year() {
  const auto ms = unix_now_ms();
  if (!ms) return 2026;
  const auto days = static_cast<int64_t>(std::floor(*ms / static_cast<double>(MS_PER_DAY)));
  return civil_from_days(days).year;
}

}  // namespace tabulex_core::date
