// Civil dates and times: the proleptic Gregorian calendar over day counts
// from 1970-01-01 (400-year eras of 146097 days, exact for any 64-bit count a
// caller keeps within a few thousand years of today), and Italian civil time
// computed without the system's time zone: UTC+1, and UTC+2 from the last
// Sunday of March 01:00 UTC (inclusive) to the last Sunday of October 01:00
// UTC (exclusive). Every date the program shows comes from here.
#pragma once

#include <cstdint>

namespace support::civil_time {

struct Ymd {
  int64_t year;
  int64_t month;  // 1..12
  int64_t day;    // 1..31
};

// Days since 1970-01-01 of a civil date (month 1..12), and back.
int64_t days_from_civil(int64_t year, int64_t month, int64_t day);
Ymd civil_from_days(int64_t days);
bool is_leap_year(int64_t year);
// 28..31, or 0 for a month outside 1..12.
int days_in_month(int64_t year, int64_t month);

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

}  // namespace support::civil_time
