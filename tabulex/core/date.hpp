// Date serials under the 1900 and 1904 date systems. A serial counts days
// (fraction = time of day). Under D1900 serial 60 is the fictitious 29 February
// 1900, so serials from 61 on are one above a plain day count. Out-of-range
// input gives nothing; callers choose the error.
#pragma once

#include <cstdint>
#include <optional>

namespace tabulex_core::date {

enum class DateSystem : uint8_t { D1900 = 0, D1904 = 1 };

struct DateTimeParts {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
  int32_t weekday = 0;  // 0 = Sunday

  friend bool operator==(const DateTimeParts&, const DateTimeParts&) = default;
};

// The serial of a day; years 0..1899 are shorthand for 1900..3799, months and
// days carry. Always a whole number.
std::optional<double> serial_from_ymd(DateSystem system, int64_t year, int64_t month, int64_t day);

std::optional<DateTimeParts> datetime_from_serial(DateSystem system, double serial);

// Milliseconds since 1970-01-01 00:00 UTC (fraction kept); nothing before 1970.
std::optional<double> unix_now_ms();

// The current calendar year in UTC (2026 when the clock reads before 1970).
int64_t current_year();

}  // namespace tabulex_core::date
