// Date serials in both systems: the fictitious 29 February 1900, carries,
// millisecond rounding, and agreement with Python's datetime on random days.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "tabulex/core/date.hpp"

namespace {

using namespace tabulex_core::date;
constexpr auto D1900 = DateSystem::D1900;
constexpr auto D1904 = DateSystem::D1904;

struct YmdCase {
  DateSystem system;
  int64_t y, m, d;
  std::optional<double> serial;
};

TEST(SerialFromYmd, Table) {
  const auto none = std::nullopt;
  const int64_t big = std::numeric_limits<int64_t>::max();
  const int64_t small = std::numeric_limits<int64_t>::min();
  const YmdCase cases[] = {
      {D1900, 1900, 1, 1, 1},         {D1900, 1900, 1, 0, 0},        {D1900, 1900, 2, 28, 59},
      {D1900, 1900, 2, 29, 60},       {D1900, 1900, 3, 1, 61},       {D1900, 1970, 1, 1, 25569},
      {D1900, 9999, 12, 31, 2958465}, {D1900, 9999, 12, 32, none},   {D1900, 10000, 1, 1, none},
      {D1900, 1900, 0, 1, none},      {D1900, 99, 1, 1, 36161},      {D1900, 0, 1, 1, 1},
      {D1900, 1899, 12, 31, 693962},  {D1900, -1, 1, 1, none},       {D1900, 2020, 13, 1, 44197},
      {D1900, 2020, 0, 1, 43800},     {D1900, 2020, -11, 1, 43466},  {D1900, 2021, 2, 29, 44256},
      {D1900, 2020, 1, -5, 43825},    {D1900, 2024, 2, 29, 45351},   {D1900, 1900, 3, 0, 60},
      {D1900, 1900, 1, 60, 60},       {D1900, 1900, 2, 30, 61},      {D1900, 2020, big, 1, none},
      {D1900, 2020, small, 1, none},  {D1900, 2020, 1, small, none}, {D1900, 2020, 1, big, none},
      {D1900, big, 1, 1, none},       {D1900, small, 1, 1, none},    {D1904, 1904, 1, 1, 0},
      {D1904, 1904, 1, 0, none},      {D1904, 1903, 12, 31, none},   {D1904, 3, 1, 1, none},
      {D1904, 9999, 12, 31, 2957003}, {D1904, 1904, 1, 2, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(serial_from_ymd(c.system, c.y, c.m, c.d), c.serial)
        << static_cast<int>(c.system) << " " << c.y << "-" << c.m << "-" << c.d;
  }
}

struct PartsCase {
  DateSystem system;
  double serial;
  std::optional<DateTimeParts> parts;
};

TEST(DatetimeFromSerial, Table) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const PartsCase cases[] = {
      {D1900, 0, DateTimeParts{1900, 1, 0, 0, 0, 0, 0, 6}},
      {D1900, 1, DateTimeParts{1900, 1, 1, 0, 0, 0, 0, 0}},
      {D1900, 59, DateTimeParts{1900, 2, 28, 0, 0, 0, 0, 2}},
      {D1900, 60, DateTimeParts{1900, 2, 29, 0, 0, 0, 0, 3}},
      {D1900, 61, DateTimeParts{1900, 3, 1, 0, 0, 0, 0, 4}},
      {D1900, 25569.5, DateTimeParts{1970, 1, 1, 12, 0, 0, 0, 4}},
      {D1900, 45000.123456789, DateTimeParts{2023, 3, 15, 2, 57, 46, 667, 3}},
      {D1900, 2958465.9999999, DateTimeParts{9999, 12, 31, 23, 59, 59, 991, 5}},
      {D1900, 2958465.999999999, DateTimeParts{10000, 1, 1, 0, 0, 0, 0, 6}},
      {D1900, 0.99999999999, DateTimeParts{1900, 1, 1, 0, 0, 0, 0, 0}},
      {D1900, 2958466, std::nullopt},
      {D1900, -0.1, std::nullopt},
      {D1900, nan, std::nullopt},
      {D1900, inf, std::nullopt},
      {D1900, -inf, std::nullopt},
      {D1904, 0, DateTimeParts{1904, 1, 1, 0, 0, 0, 0, 5}},
      {D1904, 1.25, DateTimeParts{1904, 1, 2, 6, 0, 0, 0, 6}},
      {D1904, 2957003, DateTimeParts{9999, 12, 31, 0, 0, 0, 0, 5}},
      {D1904, 2957004, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(datetime_from_serial(c.system, c.serial), c.parts) << static_cast<int>(c.system) << " " << c.serial;
  }
}

std::ifstream data_file(const char* name) {
  std::ifstream in(std::string(VELMIC_TEST_DATA) + "/" + name);
  EXPECT_TRUE(in) << name;
  return in;
}

TEST(Dates, AgreeWithPythonDatetime) {
  auto in = data_file("dates.txt");
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    int64_t y, m, d, s1900, s1904, weekday;
    row >> y >> m >> d >> s1900 >> s1904 >> weekday;
    EXPECT_EQ(serial_from_ymd(D1900, y, m, d), static_cast<double>(s1900)) << line;
    EXPECT_EQ(serial_from_ymd(D1904, y, m, d), static_cast<double>(s1904)) << line;
    for (const auto& [system, serial] : {std::pair{D1900, s1900}, std::pair{D1904, s1904}}) {
      const auto p = datetime_from_serial(system, static_cast<double>(serial));
      ASSERT_TRUE(p) << line;
      EXPECT_EQ(p->year, y) << line;
      EXPECT_EQ(p->month, m) << line;
      EXPECT_EQ(p->day, d) << line;
      EXPECT_EQ(p->weekday, weekday) << line;
    }
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

TEST(Dates, TimesAgreeWithPythonDatetime) {
  auto in = data_file("datetimes.txt");
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    double serial;
    int y, mo, d, h, mi, s, ms;
    row >> serial >> y >> mo >> d >> h >> mi >> s >> ms;
    const auto p = datetime_from_serial(D1900, serial);
    ASSERT_TRUE(p) << line;
    EXPECT_EQ((DateTimeParts{y, mo, d, h, mi, s, ms, p->weekday}), *p) << line;
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

TEST(UnixNow, AfterEpoch) {
  const auto ms = unix_now_ms();
  ASSERT_TRUE(ms);
  EXPECT_GT(*ms, 1.7e12);
  EXPECT_GE(current_year(), 2024);
}

}  // namespace
