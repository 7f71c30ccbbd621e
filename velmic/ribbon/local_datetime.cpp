// Civil dates come from the spreadsheet core's proleptic Gregorian day
// counts, with floor division so dates before 1970 work the same way.
#include "velmic/ribbon/local_datetime.hpp"

#include <chrono>

#include "tabulex/core/date.hpp"

namespace Velmic::ribbon {

namespace {

constexpr int64_t DAY = 86400;

int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// 1970-01-01 was a Thursday: weekday 0 is Sunday.
int weekday(int64_t days) { return static_cast<int>(((days % 7) + 7 + 4) % 7); }

int64_t last_sunday(int64_t year, int month) {
  const int64_t last = tabulex_core::date::days_from_civil(year, month + 1, 1) - 1;
  return last - weekday(last);
}

}  // namespace

CivilTime local_datetime(int64_t seconds) {
  // The year of the UTC instant decides the summer window; near New Year the
  // instant lies outside both windows whichever side of it the local date is.
  const int64_t year = tabulex_core::date::civil_from_days(floor_div(seconds, DAY)).year;
  const int64_t summer_start = last_sunday(year, 3) * DAY + 3600;
  const int64_t summer_end = last_sunday(year, 10) * DAY + 3600;
  const bool summer = seconds >= summer_start && seconds < summer_end;
  const int64_t local = seconds + (summer ? 7200 : 3600);
  const int64_t days = floor_div(local, DAY);
  const int64_t of_day = local - days * DAY;
  const tabulex_core::date::Ymd date = tabulex_core::date::civil_from_days(days);
  return {date.year, static_cast<int>(date.month), static_cast<int>(date.day), static_cast<int>(of_day / 3600),
          static_cast<int>(of_day % 3600 / 60)};
}

int64_t now_seconds() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  return seconds < 0 ? 0 : seconds;
}

}  // namespace Velmic::ribbon
