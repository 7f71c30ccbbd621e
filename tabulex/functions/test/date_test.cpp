// The date and time functions and the working-day functions, as tables of
// cases in both date systems: the fictitious 29 February 1900, day 0, carried
// months, the weekday index, negative DATEDIF "MD", empty-versus-omitted
// optional arguments and the range checks before any integer conversion.
#include <gtest/gtest.h>

#include <cmath>

#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

using tabulex_core::date::DateSystem;

const Value NUM = E(CellError::Num), VAL = E(CellError::Value), NA = E(CellError::NA);

class SystemCtx final : public Ctx {
 public:
  explicit SystemCtx(DateSystem s, double now = 45'658.75) : system_(s), now_(now) {}
  DateSystem date_system() const override { return system_; }
  double now_serial() override { return now_; }
  double random() override { return 0.5; }
  std::optional<bool> computed_criterion(uint64_t, uint64_t, const tabulex_core::value::Array&, uint64_t) override {
    return std::nullopt;
  }

 private:
  DateSystem system_;
  double now_;
};

struct Case {
  const char* name;
  std::vector<Arg> args;
  Value expected;
  DateSystem system = DateSystem::D1900;
};

Value run(const Case& c) {
  SystemCtx ctx(c.system);
  const FnSpec* spec = lookup(c.name);
  if (!spec) return E(CellError::Name);
  return call(*spec, c.args, ctx);
}

void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Value got = run(c);
    const bool ok = got.is_number() && c.expected.is_number()
                        ? std::fabs(got.as_number() - c.expected.as_number()) <= 1e-12
                        : got == c.expected;
    EXPECT_TRUE(ok) << c.name << "(" << (c.args.empty() ? "" : c.args[0].value.display())
                    << (c.args.size() > 1 ? ", " + c.args[1].value.display() : "")
                    << (c.args.size() > 2 ? ", " + c.args[2].value.display() : "") << ") gave " << got.display()
                    << ", expected " << c.expected.display();
  }
}

// Serials of the 1900 system.
double ymd(int y, int m, int d) { return *tabulex_core::date::serial_from_ymd(DateSystem::D1900, y, m, d); }
Value D(int y, int m, int d) { return N(ymd(y, m, d)); }

constexpr DateSystem D1904 = DateSystem::D1904;

TEST(Date, BuildingAndTakingApart) {
  run_cases({
      {"DATE", {V(N(1900)), V(N(2)), V(N(29))}, N(60)},
      {"DATE", {V(N(1900)), V(N(3)), V(N(1))}, N(61)},
      {"DATE", {V(N(1900)), V(N(1)), V(N(0))}, N(0)},
      {"DATE", {V(N(2024)), V(N(0)), V(N(1))}, D(2023, 12, 1)},
      {"DATE", {V(N(2024)), V(N(13)), V(N(1))}, D(2025, 1, 1)},
      {"DATE", {V(N(99)), V(N(1)), V(N(1))}, D(1999, 1, 1)},
      {"DATE", {V(N(9999)), V(N(12)), V(N(31))}, N(2958465)},
      {"DATE", {V(N(9999)), V(N(12)), V(N(32))}, NUM},
      {"DATE", {V(N(-1)), V(N(1)), V(N(1))}, NUM},
      {"DATE", {V(N(10000)), V(N(1)), V(N(1))}, NUM},
      {"DATE", {V(N(2000)), V(N(1e300)), V(N(1))}, NUM},
      {"DATE", {V(N(2000)), V(N(1)), V(N(-1e300))}, NUM},
      {"DATE", {V(N(2000.9)), V(N(1.9)), V(N(1.9))}, D(2000, 1, 1)},
      {"DATE", {V(N(1904)), V(N(1)), V(N(1))}, N(0), D1904},
      {"DATE", {V(N(1900)), V(N(1)), V(N(1))}, NUM, D1904},
      {"TIME", {V(N(25)), V(N(0)), V(N(0))}, N(1.0 / 24)},
      {"TIME", {V(N(0)), V(N(-1)), V(N(0))}, NUM},
      {"TIME", {V(N(1)), V(N(-30)), V(N(0))}, N(1.0 / 48)},
      {"TIME", {V(N(32768)), V(N(0)), V(N(0))}, NUM},
      {"TIME", {V(N(24)), V(N(0)), V(N(0))}, N(0)},
      {"TIME", {V(N(-1e300)), V(N(0)), V(N(0))}, NUM},
      {"TIME", {V(N(-1e308)), V(N(-1e308)), V(N(0))}, NUM},
      {"YEAR", {V(N(0))}, N(1900)},
      {"MONTH", {V(N(0))}, N(1)},
      {"DAY", {V(N(0))}, N(0)},
      {"DAY", {V(N(60))}, N(29)},
      {"MONTH", {V(N(60))}, N(2)},
      {"YEAR", {V(N(-1))}, NUM},
      {"YEAR", {V(N(2958466))}, NUM},
      {"YEAR", {V(N(2958465.9))}, N(9999)},
      {"YEAR", {V(N(2957004))}, NUM, D1904},
      {"YEAR", {V(N(0))}, N(1904), D1904},
      {"YEAR", {V(T("2024-03-01"))}, N(2024)},
      {"HOUR", {V(N(0.999995))}, N(0)},
      {"HOUR", {V(N(0.99999))}, N(23)},
      {"SECOND", {V(N(2.5 / 86400))}, N(3)},
      {"MINUTE", {V(N(0.5))}, N(0)},
      {"HOUR", {V(N(0.5))}, N(12)},
      {"HOUR", {V(N(-0.5))}, NUM},
      {"NOW", {}, N(45658.75)},
      {"TODAY", {}, N(45658)},
      {"NOW", {}, N(45658.75 - 1462), D1904},
  });
}

TEST(Date, WeekdaysAndWeeks) {
  const Value jan1_2025 = N(45658);
  run_cases({
      {"WEEKDAY", {V(N(1))}, N(1)},
      {"WEEKDAY", {V(jan1_2025)}, N(4)},
      {"WEEKDAY", {V(jan1_2025), V(N(2))}, N(3)},
      {"WEEKDAY", {V(jan1_2025), V(N(3))}, N(2)},
      {"WEEKDAY", {V(jan1_2025), V(N(16))}, N(5)},
      {"WEEKDAY", {V(jan1_2025), V(N(12))}, N(2)},
      {"WEEKDAY", {V(jan1_2025), V(N(4))}, NUM},
      {"WEEKDAY", {V(jan1_2025), V(Value())}, NUM},  // an empty type reads 0, not the default
      {"WEEKDAY", {V(N(0))}, N(6), D1904},
      {"WEEKNUM", {V(D(2025, 1, 4))}, N(1)},
      {"WEEKNUM", {V(D(2025, 1, 5))}, N(2)},
      {"WEEKNUM", {V(D(2025, 1, 6)), V(N(2))}, N(2)},
      {"WEEKNUM", {V(D(2025, 1, 6)), V(N(22))}, NUM},
      {"WEEKNUM", {V(D(2021, 1, 1)), V(N(21))}, N(53)},
      {"ISOWEEKNUM", {V(D(2021, 1, 1))}, N(53)},
      {"ISOWEEKNUM", {V(D(2020, 12, 31))}, N(53)},
      {"ISOWEEKNUM", {V(D(2024, 12, 30))}, N(1)},
      {"ISOWEEKNUM", {V(N(0))}, N(0)},
      {"ISOWEEKNUM", {V(N(1))}, N(0)},
      {"ISOWEEKNUM", {V(N(2))}, N(1)},
      {"ISOWEEKNUM", {V(N(0))}, NUM, D1904},
  });
}

TEST(Date, MonthsAndDifferences) {
  const Value may15 = D(2023, 5, 15), mar10 = D(2025, 3, 10);
  run_cases({
      {"EDATE", {V(D(2024, 1, 31)), V(N(1))}, D(2024, 2, 29)},
      {"EDATE", {V(N(60)), V(N(12))}, D(1901, 2, 28)},
      {"EDATE", {V(N(0)), V(N(1))}, N(31)},
      {"EOMONTH", {V(N(0)), V(N(0))}, N(31)},
      {"EDATE", {V(N(15)), V(N(-1))}, NUM},
      {"EDATE", {V(N(100)), V(N(200001))}, NUM},
      {"EDATE", {V(N(100)), V(N(-1e300))}, NUM},
      {"EOMONTH", {V(D(2023, 1, 15)), V(N(1))}, D(2023, 2, 28)},
      {"EOMONTH", {V(D(2023, 1, 15)), V(N(-13))}, D(2021, 12, 31)},
      {"DATEDIF", {V(may15), V(mar10), V(T("Y"))}, N(1)},
      {"DATEDIF", {V(may15), V(mar10), V(T("M"))}, N(21)},
      {"DATEDIF", {V(may15), V(mar10), V(T("YM"))}, N(9)},
      {"DATEDIF", {V(may15), V(mar10), V(T("MD"))}, N(23)},
      {"DATEDIF", {V(may15), V(mar10), V(T("YD"))}, N(299)},
      {"DATEDIF", {V(may15), V(mar10), V(T("D"))}, N(665)},
      {"DATEDIF", {V(may15), V(mar10), V(T("ym"))}, N(9)},
      {"DATEDIF", {V(may15), V(mar10), V(T(" Y"))}, NUM},
      {"DATEDIF", {V(may15), V(mar10), V(T("X"))}, NUM},
      {"DATEDIF", {V(mar10), V(may15), V(T("D"))}, NUM},
      {"DATEDIF", {V(D(2024, 1, 31)), V(D(2024, 3, 1)), V(T("MD"))}, N(-1)},
      {"DATEDIF", {V(D(2023, 12, 31)), V(D(2024, 1, 1)), V(T("MD"))}, N(1)},
      {"DAYS", {V(mar10), V(may15)}, N(665)},
      {"DAYS", {V(may15), V(mar10)}, N(-665)},
      {"DAYS360", {V(D(2023, 1, 15)), V(D(2023, 3, 31))}, N(76)},
      {"DAYS360", {V(D(2023, 1, 15)), V(D(2023, 3, 31)), V(B(true))}, N(75)},
      {"DAYS360", {V(D(2023, 2, 28)), V(D(2023, 3, 31))}, N(30)},
      {"DAYS360", {V(D(2023, 2, 28)), V(D(2023, 3, 31)), V(B(true))}, N(32)},
      {"DAYS360", {V(D(2023, 3, 31)), V(D(2023, 1, 15))}, N(-75)},
      {"YEARFRAC", {V(N(1)), V(N(60)), V(N(1))}, N(59.0 / 366)},
      {"YEARFRAC", {V(D(2023, 1, 1)), V(D(2023, 7, 1)), V(N(5))}, NUM},
      {"YEARFRAC", {V(D(2023, 1, 1)), V(D(2023, 7, 1)), V(N(-1))}, NUM},
      {"YEARFRAC", {V(D(2023, 1, 1)), V(D(2023, 7, 1)), R(Value())}, N(0.5)},
      {"YEARFRAC", {V(D(2023, 1, 1)), V(D(2023, 7, 1)), V(Value())}, N(0.5)},
      {"YEARFRAC", {V(D(2023, 1, 1)), V(D(2023, 7, 1)), V(N(2))}, N(181.0 / 360)},
      {"YEARFRAC", {V(D(2023, 1, 1)), V(D(2023, 7, 1)), V(N(3))}, N(181.0 / 365)},
      {"YEARFRAC", {V(D(2023, 1, 31)), V(D(2023, 3, 31)), V(N(4))}, N(60.0 / 360)},
      {"YEARFRAC", {V(D(2023, 2, 28)), V(D(2024, 2, 29)), V(N(0))}, N(1)},
      {"YEARFRAC", {V(D(2023, 6, 1)), V(D(2024, 3, 1)), V(N(1))}, N(274.0 / 366)},
      {"YEARFRAC", {V(D(2022, 6, 1)), V(D(2023, 3, 1)), V(N(1))}, N(273.0 / 365)},
      {"YEARFRAC", {V(D(2020, 1, 1)), V(D(2022, 1, 1)), V(N(1))}, N(731.0 / (1096.0 / 3))},
  });
  // Each basis is symmetric in its dates.
  for (int basis = 0; basis <= 4; ++basis) {
    const Value a = run({"YEARFRAC", {V(D(2021, 3, 31)), V(D(2024, 2, 29)), V(N(basis))}, {}});
    const Value b = run({"YEARFRAC", {V(D(2024, 2, 29)), V(D(2021, 3, 31)), V(N(basis))}, {}});
    EXPECT_EQ(a, b) << basis;
  }
}

TEST(Date, ReadingText) {
  run_cases({
      {"DATEVALUE", {V(T("2024-03-01"))}, D(2024, 3, 1)},
      {"TIMEVALUE", {V(T("2024-03-01"))}, N(0)},
      {"DATEVALUE", {V(T("10:30"))}, VAL},
      {"TIMEVALUE", {V(T("10:30"))}, N(0.4375)},
      {"DATEVALUE", {V(N(45000))}, VAL},
      {"DATEVALUE", {V(T("1,000"))}, VAL},
      {"DATEVALUE", {V(T("50%"))}, VAL},
      {"DATEVALUE", {V(E(CellError::Ref))}, E(CellError::Ref)},
      {"DATEVALUE", {V(T("3/1/2024 12:00"))}, D(2024, 3, 1)},
      {"TIMEVALUE", {V(T("3/1/2024 12:00"))}, N(0.5)},
      {"DATEVALUE", {V(T("1904-01-01"))}, N(0), D1904},
  });
}

TEST(Date, WorkingDays) {
  const Value mon = D(2025, 1, 6), fri = D(2025, 1, 10), sat = D(2025, 1, 11), next_mon = D(2025, 1, 13);
  const Value prev_fri = D(2025, 1, 3);
  const Value holiday_sat = arr(1, 1, {sat});
  const Value twice = arr(2, 1, {D(2025, 1, 8), D(2025, 1, 8)});
  run_cases({
      {"NETWORKDAYS", {V(mon), V(fri)}, N(5)},
      {"NETWORKDAYS", {V(fri), V(mon)}, N(-5)},
      {"NETWORKDAYS", {V(mon), V(mon)}, N(1)},
      {"NETWORKDAYS", {V(sat), V(sat)}, N(0)},
      {"NETWORKDAYS", {V(mon), V(next_mon), R(holiday_sat)}, N(6)},
      {"NETWORKDAYS", {V(mon), V(fri), R(twice)}, N(4)},
      {"NETWORKDAYS", {V(mon), V(fri), R(arr(2, 1, {Value(), D(2025, 1, 8)}))}, N(4)},
      {"NETWORKDAYS", {V(mon), V(fri), R(arr(1, 1, {T("soon")}))}, VAL},
      {"NETWORKDAYS", {V(mon), V(fri), R(arr(1, 1, {N(-1)}))}, NUM},
      {"NETWORKDAYS", {V(mon), V(fri), R(arr(1, 1, {E(CellError::Ref)}))}, E(CellError::Ref)},
      {"NETWORKDAYS", {V(N(0)), V(N(2958465))}, N(2113190)},
      {"NETWORKDAYS.INTL", {V(mon), V(D(2025, 1, 19)), V(N(11))}, N(12)},
      {"NETWORKDAYS.INTL", {V(mon), V(D(2025, 1, 19)), V(T("0000000"))}, N(14)},
      {"NETWORKDAYS.INTL", {V(mon), V(fri), V(T("1111111"))}, VAL},
      {"NETWORKDAYS.INTL", {V(mon), V(fri), V(T("000001"))}, VAL},
      {"NETWORKDAYS.INTL", {V(mon), V(fri), V(N(8))}, NUM},
      {"NETWORKDAYS.INTL", {V(mon), V(next_mon), V(Value())}, N(6)},
      {"NETWORKDAYS.INTL", {V(mon), V(fri), R(Value())}, NUM},
      {"NETWORKDAYS.INTL", {V(mon), V(fri), V(N(1e300))}, NUM},
      // The weekend is read before the dates.
      {"NETWORKDAYS.INTL", {V(T("x")), V(fri), V(N(8))}, NUM},
      {"WORKDAY", {V(fri), V(N(1))}, next_mon},
      {"WORKDAY", {V(mon), V(N(-1))}, prev_fri},
      {"WORKDAY", {V(sat), V(N(0))}, sat},
      {"WORKDAY", {V(sat), V(N(1))}, next_mon},
      {"WORKDAY", {V(fri), V(N(1)), R(arr(1, 1, {next_mon}))}, D(2025, 1, 14)},
      {"WORKDAY", {V(fri), V(N(1)), R(arr(2, 1, {next_mon, D(2025, 1, 14)}))}, D(2025, 1, 15)},
      {"WORKDAY", {V(mon), V(N(-1)), R(arr(1, 1, {prev_fri}))}, D(2025, 1, 2)},
      {"WORKDAY", {V(mon), V(N(10))}, D(2025, 1, 20)},
      {"WORKDAY", {V(mon), V(N(10000001))}, NUM},
      {"WORKDAY", {V(N(5)), V(N(-10))}, NUM},
      {"WORKDAY", {V(N(2958465)), V(N(1))}, NUM},
      {"WORKDAY", {V(mon), V(N(1e300))}, NUM},
      {"WORKDAY.INTL", {V(D(2025, 1, 9)), V(N(1)), V(N(7))}, D(2025, 1, 12)},
      {"WORKDAY.INTL", {V(fri), V(N(1)), V(T("0000000"))}, sat},
      {"WORKDAY.INTL", {V(mon), V(N(12)), V(N(11))}, D(2025, 1, 20)},
  });
  // Stepping forwards then back by the same count of working days returns.
  for (int n : {1, 4, 5, 6, 13, 250, 9999}) {
    const Value there = run({"WORKDAY", {V(mon), V(N(n))}, {}});
    const Value back = run({"WORKDAY", {V(there), V(N(-n))}, {}});
    EXPECT_EQ(back, mon) << n;
    EXPECT_EQ(run({"NETWORKDAYS", {V(mon), V(there)}, {}}), N(n + 1)) << n;
  }
}

}  // namespace
}  // namespace tabulex_functions::testing
