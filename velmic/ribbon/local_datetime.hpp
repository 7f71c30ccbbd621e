// Italian civil time computed without the system's time zone: UTC+1, and
// UTC+2 from the last Sunday of March 01:00 UTC (inclusive) to the last
// Sunday of October 01:00 UTC (exclusive). Every date the program shows
// comes from here.
#pragma once

#include <cstdint>

namespace Velmic::ribbon {

struct CivilTime {
  int64_t year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;

  bool operator==(const CivilTime&) const = default;
};

// `seconds` since 1970-01-01 00:00 UTC; negative values give earlier dates.
CivilTime local_datetime(int64_t seconds);

// The system clock's whole seconds since the epoch, 0 when it reads earlier.
int64_t now_seconds();

}  // namespace Velmic::ribbon
