// Civil-date arithmetic with floor division, so dates before 1970 work the
// same way as later ones.
#include "support/civil_time.hpp"

#include <chrono>

namespace support::civil_time {

namespace {

constexpr int64_t DAY = 86400;

int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// 1970-01-01 was a Thursday: weekday 0 is Sunday.
int weekday(int64_t days) { return static_cast<int>(((days % 7) + 7 + 4) % 7); }

int64_t last_sunday(int64_t year, int month) {
  const int64_t last = days_from_civil(year, month + 1, 1) - 1;
  return last - weekday(last);
}

}  // namespace

bool is_leap_year(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int64_t year, int64_t month) {
  static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && is_leap_year(year)) return 29;
  return DAYS[month - 1];
}

// Callers keep year within a few thousand of the present, so nothing overflows here.
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = floor_div(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Ymd civil_from_days(int64_t z) {
  z += 719468;
  const int64_t era = floor_div(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (m <= 2), m, d};
}

CivilTime local_datetime(int64_t seconds) {
  // The year of the UTC instant decides the summer window; near New Year the
  // instant lies outside both windows whichever side of it the local date is.
  const int64_t year = civil_from_days(floor_div(seconds, DAY)).year;
  const int64_t summer_start = last_sunday(year, 3) * DAY + 3600;
  const int64_t summer_end = last_sunday(year, 10) * DAY + 3600;
  const bool summer = seconds >= summer_start && seconds < summer_end;
  const int64_t local = seconds + (summer ? 7200 : 3600);
  const int64_t days = floor_div(local, DAY);
  const int64_t of_day = local - days * DAY;
  const Ymd date = civil_from_days(days);
  return {date.year, static_cast<int>(date.month), static_cast<int>(date.day), static_cast<int>(of_day / 3600),
          static_cast<int>(of_day % 3600 / 60)};
}

int64_t now_seconds() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  return seconds < 0 ? 0 : seconds;
}

}  // namespace support::civil_time
