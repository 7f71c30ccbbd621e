// The calendar over day counts and Italian civil time at its summer-time edges.
#include "support/civil_time.hpp"

#include <gtest/gtest.h>

namespace support::civil_time {
namespace {

TEST(CivilTime, DaysRoundTrip) {
  for (int64_t days = -800000; days <= 3000000; days += 997) {
    const Ymd c = civil_from_days(days);
    EXPECT_EQ(days_from_civil(c.year, c.month, c.day), days);
  }
}

TEST(LocalDatetime, DaylightSavingEdgesAndYearEnds) {
  struct Case {
    int64_t seconds;
    CivilTime local;
  };
  const Case cases[] = {
      {1743296399, {2025, 3, 30, 1, 59}},   // 2025-03-30 00:59:59 UTC
      {1743296400, {2025, 3, 30, 3, 0}},    // 01:00:00 UTC: summer time starts
      {1761440399, {2025, 10, 26, 2, 59}},  // 2025-10-26 00:59:59 UTC
      {1761440400, {2025, 10, 26, 2, 0}},   // 01:00:00 UTC: summer time ends
      {1735687800, {2025, 1, 1, 0, 30}},    // 2024-12-31 23:30 UTC
      {0, {1970, 1, 1, 1, 0}},
      {-1, {1970, 1, 1, 0, 59}},
      {-86400 * 365, {1969, 1, 1, 1, 0}},
      {1719792000, {2024, 7, 1, 2, 0}},    // summer, leap year
      {951825600, {2000, 2, 29, 13, 0}},   // 2000-02-29 12:00 UTC
      {1711846799, {2024, 3, 31, 1, 59}},  // 2024's last Sunday of March
      {1711846800, {2024, 3, 31, 3, 0}},
      {-1000000000, {1938, 4, 25, 0, 13}},  // a summer instant before 1970
  };
  for (const Case& c : cases) {
    EXPECT_EQ(local_datetime(c.seconds), c.local) << c.seconds;
  }
}

}  // namespace
}  // namespace support::civil_time
