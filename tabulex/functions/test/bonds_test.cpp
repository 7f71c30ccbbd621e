// The securities rows: day-count bases, year fractions and the coupon
// schedule with its end-of-month rule, discounted paper and bills, bonds and
// their yields, odd first and last periods, the French depreciation methods
// and the euro conversion. Published values are checked to the digits given.
#include <gtest/gtest.h>

#include <cmath>

#include "tabulex/core/date.hpp"
#include "tabulex/functions/groups.hpp"
#include "tabulex/functions/test/helpers.hpp"
#include "tabulex/functions/util.hpp"

namespace tabulex_functions::testing {
namespace {

const Value NUM = E(CellError::Num), VAL = E(CellError::Value), NA = E(CellError::NA);

double D(int y, int m, int d) {
  return *tabulex_core::date::serial_from_ymd(tabulex_core::date::DateSystem::D1900, y, m, d);
}
Arg d(int y, int m, int day) { return V(N(D(y, m, day))); }
Arg n(double x) { return V(N(x)); }

void expect_near(std::string_view name, std::vector<Arg> args, double expected, double tol) {
  const Value got = call_fn(name, std::move(args));
  ASSERT_TRUE(got.is_number()) << name << " gave " << shown(got);
  EXPECT_NEAR(got.as_number(), expected, tol) << name;
}

TEST(Bonds, CouponSchedule) {
  expect_calls({
      {"COUPPCD", {d(2011, 1, 25), d(2011, 11, 15), n(2)}, N(D(2010, 11, 15))},
      {"COUPNCD", {d(2011, 1, 25), d(2011, 11, 15), n(2)}, N(D(2011, 5, 15))},
      {"COUPNUM", {d(2011, 1, 25), d(2011, 11, 15), n(2)}, N(2)},
      // End of month: a maturity on 30 June puts quarterly coupons on month ends.
      {"COUPPCD", {d(2011, 2, 1), d(2011, 6, 30), n(4)}, N(D(2010, 12, 31))},
      {"COUPNCD", {d(2011, 2, 1), d(2011, 6, 30), n(4)}, N(D(2011, 3, 31))},
      {"COUPPCD", {d(2010, 10, 1), d(2011, 6, 30), n(4)}, N(D(2010, 9, 30))},
      {"COUPPCD", {d(2011, 2, 1), d(2011, 6, 29), n(4)}, N(D(2010, 12, 29))},
      {"COUPNCD", {d(2011, 2, 1), d(2011, 6, 29), n(4)}, N(D(2011, 3, 29))},
      {"COUPPCD", {d(2024, 3, 10), d(2024, 8, 31), n(2)}, N(D(2024, 2, 29))},
      {"COUPPCD", {d(2023, 3, 10), d(2023, 8, 31), n(2)}, N(D(2023, 2, 28))},
      // A settlement on a coupon date is its own previous coupon date.
      {"COUPPCD", {d(2011, 5, 15), d(2011, 11, 15), n(2)}, N(D(2011, 5, 15))},
      {"COUPNCD", {d(2011, 5, 15), d(2011, 11, 15), n(2)}, N(D(2011, 11, 15))},
      {"COUPNUM", {d(2011, 11, 15), d(2011, 11, 15), n(2)}, NUM},
      {"COUPDAYS", {d(2011, 1, 25), d(2011, 11, 15), n(2), n(0)}, N(180)},
      {"COUPDAYS", {d(2011, 1, 25), d(2011, 11, 15), n(2), n(3)}, N(182.5)},
      {"COUPDAYS", {d(2011, 1, 25), d(2011, 11, 15), n(2), n(1)}, N(181)},
      {"COUPDAYBS", {d(2011, 1, 25), d(2011, 11, 15), n(2)}, N(70)},
      {"COUPDAYBS", {d(2011, 1, 25), d(2011, 11, 15), n(2), n(1)}, N(71)},
      {"COUPDAYSNC", {d(2011, 1, 25), d(2011, 11, 15), n(2)}, N(110)},
      {"COUPDAYSNC", {d(2011, 1, 25), d(2011, 11, 15), n(2), n(1)}, N(110)},
      // 360/frequency minus the 30/360 days before, not the calendar distance.
      {"COUPDAYSNC", {d(2011, 2, 28), d(2011, 8, 31), n(2)}, N(180)},
      {"COUPDAYBS", {d(2011, 2, 28), d(2011, 8, 31), n(2)}, N(0)},
      {"COUPDAYSNC", {d(2011, 3, 1), d(2011, 8, 31), n(2), n(1)}, N(183)},
      // Bases and frequencies are truncated and checked as read.
      {"COUPNUM", {d(2011, 1, 25), d(2011, 11, 15), n(2), n(4.9)}, N(2)},
      {"COUPNUM", {d(2011, 1, 25), d(2011, 11, 15), n(2), n(-0.5)}, N(2)},
      {"COUPNUM", {d(2011, 1, 25), d(2011, 11, 15), n(2), n(5)}, NUM},
      {"COUPNUM", {d(2011, 1, 25), d(2011, 11, 15), n(3)}, NUM},
      {"COUPNUM", {d(2011, 1, 25), d(2011, 11, 15), n(2.7)}, N(2)},
      {"COUPNUM", {n(3'000'000), V(VAL), n(2)}, NUM},
      {"COUPNUM", {n(-1), V(VAL), n(2)}, NUM},
      {"COUPNUM", {d(2011, 1, 25), V(VAL), n(2)}, VAL},
      // A coupon date before 1900 has no serial.
      {"COUPPCD", {n(10), d(2011, 11, 15), n(2)}, NUM},
      {"COUPNUM", {d(1900, 7, 15), n(2'958'465), n(2)}, N(8099 * 2 + 1)},
  });
}

TEST(Bonds, DayCountsThroughTheRows) {
  // days360 from 28 February 2011 to 31 March 2011 is 30, 15 to 31 January
  // is 16, 30 to 31 January is 0: seen through ACCRINTM with rate 0.36, par 1000.
  const auto accrued = [](double from, double to, int basis) {
    return fn("ACCRINTM", {N(from), N(to), N(0.36), N(1000), N(basis)});
  };
  expect_near("ACCRINTM", {d(2011, 2, 28), d(2011, 3, 31), n(0.36), n(1000), n(0)}, 30, 1e-9);
  EXPECT_EQ(accrued(D(2011, 1, 15), D(2011, 1, 31), 0), N(16));
  EXPECT_EQ(accrued(D(2011, 1, 30), D(2011, 1, 31), 0), N(0));
  // European: both days capped at 30.
  EXPECT_EQ(accrued(D(2011, 2, 28), D(2011, 3, 31), 4), N(32));
  // Basis 1 across a year: 366 when the end is on or after 29 February.
  expect_near("ACCRINTM", {d(2023, 3, 1), d(2024, 3, 1), n(0.36), n(1000), n(1)}, 360, 1e-9);
  expect_near("ACCRINTM", {d(2023, 3, 2), d(2024, 3, 1), n(0.36), n(1000), n(1)}, 360 * 365.0 / 366, 1e-9);
  expect_near("ACCRINTM", {d(2024, 1, 1), d(2025, 1, 1), n(0.36), n(1000), n(1)}, 360, 1e-9);
  expect_near("ACCRINTM", {d(2022, 3, 1), d(2023, 3, 1), n(0.36), n(1000), n(1)}, 360, 1e-9);
  // Serial 0 is day 0 of January 1900, counted as day 1.
  EXPECT_NEAR(num_of(accrued(0, 31, 0)), 30, 1e-12);
  // Several years: the average year length.
  expect_near("ACCRINTM", {d(2021, 6, 1), d(2024, 6, 1), n(1), n(1), n(1)}, 1096.0 / (1461.0 / 4), 1e-12);
}

TEST(Bonds, DiscountedPaperAndBills) {
  // Basis 1 takes the settlement year's length.
  expect_near("DISC", {d(2024, 1, 1), d(2024, 7, 1), n(97), n(100), n(1)}, 0.03 / (182.0 / 366), 1e-14);
  expect_near("DISC", {d(2023, 1, 1), d(2023, 7, 1), n(97), n(100), n(1)}, 0.03 / (181.0 / 365), 1e-14);
  expect_near("PRICEDISC", {d(2008, 2, 16), d(2008, 3, 1), n(0.0525), n(100), n(2)}, 99.79583333, 1e-8);
  expect_near("YIELDDISC", {d(2008, 2, 16), d(2008, 3, 1), n(99.795), n(100), n(2)}, 0.052823, 1e-6);
  expect_near("INTRATE", {d(2008, 2, 15), d(2008, 5, 15), n(1000000), n(1014420), n(2)}, 0.05768, 1e-5);
  expect_near("RECEIVED", {d(2008, 2, 15), d(2008, 5, 15), n(1000000), n(0.0575), n(2)}, 1014584.654, 1e-3);
  expect_calls({
      {"DISC", {d(2024, 7, 1), d(2024, 7, 1), n(97), n(100)}, NUM},
      {"DISC", {d(2024, 1, 1), d(2024, 7, 1), n(0), n(100)}, NUM},
      {"RECEIVED", {d(2008, 2, 15), d(2009, 5, 15), n(1000), n(1)}, NUM},
      {"DISC", {n(3'000'000), V(VAL), n(97), n(100)}, NUM},
      {"DISC", {d(2024, 1, 1), d(2024, 7, 1), V(VAL), n(100), n(9)}, VAL},
  });
  expect_near("TBILLPRICE", {d(2008, 3, 31), d(2008, 6, 1), n(0.09)}, 98.45, 1e-10);
  expect_near("TBILLYIELD", {d(2008, 3, 31), d(2008, 6, 1), n(98.45)}, 0.0914169, 1e-7);
  expect_near("TBILLEQ", {d(2008, 3, 31), d(2008, 6, 1), n(0.0914)}, 0.094151, 1e-6);
  // One year exactly is a bill; a day more is not. 29 February caps at 28.
  EXPECT_TRUE(fn("TBILLPRICE", {N(D(2023, 5, 10)), N(D(2024, 5, 10)), N(0.05)}).is_number());
  EXPECT_EQ(fn("TBILLPRICE", {N(D(2023, 5, 10)), N(D(2024, 5, 11)), N(0.05)}), NUM);
  EXPECT_TRUE(fn("TBILLPRICE", {N(D(2024, 2, 29)), N(D(2025, 2, 28)), N(0.05)}).is_number());
  EXPECT_EQ(fn("TBILLPRICE", {N(D(2024, 2, 29)), N(D(2025, 3, 1)), N(0.05)}), NUM);
  EXPECT_EQ(fn("TBILLPRICE", {N(D(2023, 5, 10)), N(D(2024, 5, 10)), N(2)}), NUM);
  EXPECT_TRUE(fn("TBILLPRICE", {N(D(9999, 6, 1)), N(D(9999, 12, 31)), N(0.05)}).is_number());
  // TBILLEQ changes formula after 182 days; both sides are close.
  const double short_eq = num_of(fn("TBILLEQ", {N(D(2023, 1, 1)), N(D(2023, 1, 1) + 182), N(0.05)}));
  const double long_eq = num_of(fn("TBILLEQ", {N(D(2023, 1, 1)), N(D(2023, 1, 1) + 183), N(0.05)}));
  EXPECT_DOUBLE_EQ(short_eq, 365 * 0.05 / (360 - 0.05 * 182));
  EXPECT_NEAR(long_eq, short_eq, 1e-3);
  EXPECT_NE(long_eq, 365 * 0.05 / (360 - 0.05 * 183));
}

TEST(Bonds, InterestAtMaturityAndAccrued) {
  expect_near("PRICEMAT", {d(2008, 2, 15), d(2008, 4, 13), d(2007, 11, 11), n(0.061), n(0.061), n(0)}, 99.98449888,
              1e-8);
  expect_near("YIELDMAT", {d(2008, 3, 15), d(2008, 11, 3), d(2007, 11, 8), n(0.0625), n(100.0123), n(0)}, 0.060954,
              1e-6);
  expect_near("ACCRINTM", {d(2008, 4, 1), d(2008, 6, 15), n(0.1), n(1000), n(3)}, 20.54794521, 1e-8);
  expect_near("ACCRINT", {d(2008, 3, 1), d(2008, 8, 31), d(2008, 5, 1), n(0.1), n(1000), n(2), n(0)}, 16.666667, 1e-6);
  expect_near("ACCRINT", {d(2008, 3, 5), d(2008, 8, 31), d(2008, 5, 1), n(0.1), n(1000), n(2), n(0), V(B(false))},
              15.555556, 1e-6);
  // Par left empty in the call is 1000; an empty cell is 0 and refused.
  const Value from_default = call_fn("ACCRINTM", {d(2008, 4, 1), d(2008, 6, 15), n(0.1), V(Value()), n(3)});
  EXPECT_EQ(from_default, call_fn("ACCRINTM", {d(2008, 4, 1), d(2008, 6, 15), n(0.1), n(1000), n(3)}));
  EXPECT_EQ(call_fn("ACCRINTM", {d(2008, 4, 1), d(2008, 6, 15), n(0.1), R(Value()), n(3)}), NUM);
  EXPECT_EQ(call_fn("ACCRINT", {d(2008, 3, 1), d(2008, 8, 31), d(2008, 5, 1), n(0.1), V(Value()), n(2)}),
            call_fn("ACCRINT", {d(2008, 3, 1), d(2008, 8, 31), d(2008, 5, 1), n(0.1), n(1000), n(2)}));
  EXPECT_EQ(call_fn("ACCRINT", {d(2008, 3, 1), d(2008, 8, 31), d(2008, 5, 1), n(0.1), R(Value()), n(2)}), NUM);
  // With calc_method FALSE and settlement past the first coupon, accrual
  // starts at the coupon date on or before settlement.
  const auto accrint = [](bool from_issue) {
    return num_of(call_fn(
        "ACCRINT", {d(2020, 1, 15), d(2020, 6, 30), d(2021, 2, 15), n(0.06), n(1000), n(2), n(0), V(B(from_issue))}));
  };
  EXPECT_NEAR(accrint(false), 1000 * 0.03 * 45.0 / 180, 1e-9);
  EXPECT_NEAR(accrint(true), 1000 * 0.03 * (165.0 / 180 + 1 + 45.0 / 180), 1e-9);
  EXPECT_EQ(call_fn("ACCRINT", {d(2020, 1, 15), d(2020, 6, 30), d(2020, 1, 15), n(0.06), n(1000), n(2)}), NUM);
  EXPECT_EQ(
      call_fn("ACCRINT", {d(2020, 1, 15), d(2020, 6, 30), d(2021, 2, 15), n(0.06), n(1000), n(2), n(0), V(T("maybe"))}),
      VAL);
}

TEST(Bonds, PriceYieldDuration) {
  expect_near("PRICE", {d(2008, 2, 15), d(2017, 11, 15), n(0.0575), n(0.065), n(100), n(2), n(0)}, 94.6343616, 1e-7);
  expect_near("YIELD", {d(2008, 2, 15), d(2016, 11, 15), n(0.0575), n(95.04287), n(100), n(2), n(0)}, 0.065, 5e-8);
  // Price and yield are inverse to each other across bases and frequencies.
  for (int basis = 0; basis <= 4; ++basis)
    for (int freq : {1, 2, 4}) {
      const std::vector<Arg> bond = {d(2010, 3, 7), d(2031, 8, 31), n(0.045), n(0.0525), n(105), n(freq), n(basis)};
      const double price = num_of(call_fn("PRICE", bond));
      const double y =
          num_of(call_fn("YIELD", {d(2010, 3, 7), d(2031, 8, 31), n(0.045), n(price), n(105), n(freq), n(basis)}));
      EXPECT_NEAR(y, 0.0525, 1e-13) << basis << " " << freq;
    }
  // Settlement in the last coupon period: the closed form.
  const double last = num_of(fn("PRICE", {N(D(2008, 9, 1)), N(D(2008, 11, 15)), N(0.06), N(0.05), N(100), N(2)}));
  expect_near("YIELD", {d(2008, 9, 1), d(2008, 11, 15), n(0.06), n(last), n(100), n(2)}, 0.05, 1e-13);
  expect_calls({
      {"YIELD", {d(2008, 2, 15), d(2009, 11, 15), n(0), n(1e-300), n(100), n(2), n(0)}, NUM},
      {"PRICE", {d(2008, 2, 15), d(2016, 11, 15), n(0.0575), n(-0.01), n(100), n(2)}, NUM},
      {"PRICE", {d(2016, 11, 15), d(2016, 11, 15), n(0.0575), n(0.01), n(100), n(2)}, NUM},
      {"YIELD", {d(2008, 2, 15), d(2016, 11, 15), n(0.0575), n(0), n(100), n(2)}, NUM},
      {"DURATION", {d(2018, 7, 1), d(2048, 1, 1), n(-0.01), n(0.09), n(2), n(1)}, NUM},
  });
  expect_near("DURATION", {d(2018, 7, 1), d(2048, 1, 1), n(0.08), n(0.09), n(2), n(1)}, 10.9191453, 1e-7);
  expect_near("MDURATION", {d(2008, 1, 1), d(2016, 1, 1), n(0.08), n(0.09), n(2), n(1)}, 5.73567, 1e-5);
  const double dur = num_of(fn("DURATION", {N(D(2008, 1, 1)), N(D(2016, 1, 1)), N(0.08), N(0.09), N(2), N(1)}));
  EXPECT_DOUBLE_EQ(num_of(fn("MDURATION", {N(D(2008, 1, 1)), N(D(2016, 1, 1)), N(0.08), N(0.09), N(2), N(1)})),
                   dur / 1.045);
}

TEST(Bonds, OddPeriods) {
  expect_near(
      "ODDFPRICE",
      {d(2008, 11, 11), d(2021, 3, 1), d(2008, 10, 15), d(2009, 3, 1), n(0.0785), n(0.0625), n(100), n(2), n(1)},
      113.597717, 1e-6);
  expect_near("ODDFYIELD",
              {d(2008, 11, 11), d(2021, 3, 1), d(2008, 10, 15), d(2009, 3, 1), n(0.0575), n(84.5), n(100), n(2), n(0)},
              0.0772455, 1e-7);
  expect_near("ODDLPRICE", {d(2008, 2, 7), d(2008, 6, 15), d(2007, 10, 15), n(0.0375), n(0.0405), n(100), n(2), n(0)},
              99.8782860, 1e-7);
  expect_near("ODDLYIELD", {d(2008, 4, 20), d(2008, 6, 15), d(2007, 12, 24), n(0.0375), n(99.875), n(100), n(2), n(0)},
              0.0451922, 1e-7);
  // A long odd first period spreads over several quasi-coupon periods; the
  // price and the yield invert each other there too.
  const std::vector<Arg> long_first = {d(2009, 1, 10), d(2020, 6, 30), d(2008, 2, 1), d(2009, 6, 30), n(0.05), n(0.06),
                                       n(100),         n(2),           n(1)};
  const double price = num_of(call_fn("ODDFPRICE", long_first));
  ASSERT_GT(price, 0);
  expect_near("ODDFYIELD",
              {d(2009, 1, 10), d(2020, 6, 30), d(2008, 2, 1), d(2009, 6, 30), n(0.05), n(price), n(100), n(2), n(1)},
              0.06, 1e-12);
  expect_calls({
      {"ODDFPRICE",
       {d(2008, 10, 15), d(2021, 3, 1), d(2008, 10, 15), d(2009, 3, 1), n(0.05), n(0.06), n(100), n(2)},
       NUM},
      {"ODDFPRICE",
       {d(2009, 3, 1), d(2021, 3, 1), d(2008, 10, 15), d(2009, 3, 1), n(0.05), n(0.06), n(100), n(2)},
       NUM},
      {"ODDFPRICE",
       {d(2008, 11, 11), d(2009, 3, 1), d(2008, 10, 15), d(2009, 3, 1), n(0.05), n(0.06), n(100), n(2)},
       NUM},
      {"ODDFPRICE",
       {d(2008, 11, 11), d(2021, 3, 1), d(2008, 10, 15), d(2009, 3, 1), n(0.05), n(-0.01), n(100), n(2)},
       NUM},
      {"ODDFYIELD", {d(2008, 11, 11), d(2021, 3, 1), d(2008, 10, 15), d(2009, 3, 1), n(0.05), n(0), n(100), n(2)}, NUM},
      {"ODDLPRICE", {d(2007, 10, 15), d(2008, 6, 15), d(2007, 10, 15), n(0.0375), n(0.0405), n(100), n(2)}, NUM},
      {"ODDLYIELD", {d(2008, 4, 20), d(2008, 6, 15), d(2007, 12, 24), n(0.0375), n(0), n(100), n(2)}, NUM},
      {"ODDLPRICE", {n(-1), V(VAL), d(2007, 10, 15), n(0.0375), n(0.0405), n(100), n(2)}, NUM},
  });
}

TEST(Bonds, FrenchDepreciation) {
  const std::vector<Arg> base = {n(2400), d(2008, 8, 19), d(2008, 12, 31), n(300)};
  const auto amor = [&](const char* name, double period, double rate, double basis) {
    std::vector<Arg> a = base;
    a.push_back(n(period));
    a.push_back(n(rate));
    a.push_back(n(basis));
    return call_fn(name, a);
  };
  EXPECT_NEAR(num_of(amor("AMORLINC", 1, 0.15, 1)), 360, 1e-9);
  EXPECT_NEAR(num_of(amor("AMORLINC", 0, 0.15, 1)), 2400 * 0.15 * 134.0 / 366, 1e-9);
  EXPECT_EQ(amor("AMORLINC", 7, 0.15, 1), N(0));
  EXPECT_EQ(amor("AMORDEGRC", 1, 0.15, 1), N(776));
  EXPECT_EQ(amor("AMORDEGRC", 0, 0.15, 1), N(330));
  // Coefficients 2.5, 2 and 1.5 by the life 1/rate.
  EXPECT_EQ(amor("AMORDEGRC", 0, 0.2, 1), N(util::round_half_away(2400 * 0.2 * 2 * 134.0 / 366, 0)));
  EXPECT_EQ(amor("AMORDEGRC", 0, 0.25, 1), N(util::round_half_away(2400 * 0.25 * 1.5 * 134.0 / 366, 0)));
  EXPECT_EQ(amor("AMORDEGRC", 1'000'001, 0.15, 1), NUM);
  EXPECT_EQ(amor("AMORDEGRC", 1'000'000, 0.15, 1), N(0));
  EXPECT_EQ(call_fn("AMORLINC", {n(2400), n(3'000'000), V(VAL), n(300), n(1), n(0.15)}), NUM);
  EXPECT_EQ(call_fn("AMORLINC", {n(2400), d(2008, 12, 31), d(2008, 8, 19), n(300), n(1), n(0.15)}), NUM);
  EXPECT_EQ(amor("AMORLINC", 1, 0, 1), NUM);
}

TEST(Bonds, EuroConversion) {
  expect_calls({
      {"EUROCONVERT", {n(1000), V(T("FRF")), V(T("EUR"))}, N(152.45)},
      {"EUROCONVERT", {n(1000), V(T("frf")), V(T(" DEM "))}, N(298.16)},
      {"EUROCONVERT", {n(1000), V(T("USD")), V(T("EUR"))}, VAL},
      {"EUROCONVERT", {n(1), V(T("EUR")), V(T("EUR")), V(B(false)), n(2)}, VAL},
      {"EUROCONVERT", {n(7), V(T("EUR")), V(T("eur"))}, N(7)},
      {"EUROCONVERT", {n(1), V(T("DEM")), V(T("ITL")), V(B(false)), V(Value())}, N(990)},
      {"EUROCONVERT", {n(1), V(T("DEM")), V(T("ITL")), V(B(false)), R(Value())}, VAL},
      {"EUROCONVERT", {n(1), V(T("DEM")), V(T("FRF")), V(T("x"))}, VAL},
  });
  expect_near("EUROCONVERT", {n(1000), V(T("FRF")), V(T("EUR")), V(B(true))}, 1000 / 6.55957, 1e-12);
  // Triangulation rounds the euro amount to that many significant digits.
  expect_near("EUROCONVERT", {n(1), V(T("FRF")), V(T("DEM")), V(B(true)), n(3)}, 0.152 * 1.95583, 1e-12);
}

TEST(Bonds, RowListsInTableOrder) {
  const std::vector<FnSpec> fin = financial::specs(), eng = engineering::specs();
  ASSERT_EQ(fin.size(), 56u);
  ASSERT_EQ(eng.size(), 54u);
  const char* const fin_names[] = {
      "PMT",      "IPMT",       "PPMT",       "PV",         "FV",        "NPER",      "RATE",       "CUMIPMT",
      "CUMPRINC", "NPV",        "XNPV",       "IRR",        "XIRR",      "MIRR",      "FVSCHEDULE", "EFFECT",
      "NOMINAL",  "ISPMT",      "PDURATION",  "RRI",        "DOLLARDE",  "DOLLARFR",  "SLN",        "SYD",
      "DB",       "DDB",        "VDB",        "AMORLINC",   "AMORDEGRC", "ACCRINT",   "ACCRINTM",   "COUPDAYBS",
      "COUPDAYS", "COUPDAYSNC", "COUPNCD",    "COUPPCD",    "COUPNUM",   "DISC",      "PRICEDISC",  "YIELDDISC",
      "INTRATE",  "RECEIVED",   "TBILLPRICE", "TBILLYIELD", "TBILLEQ",   "PRICEMAT",  "YIELDMAT",   "PRICE",
      "YIELD",    "DURATION",   "MDURATION",  "ODDFPRICE",  "ODDFYIELD", "ODDLPRICE", "ODDLYIELD",  "EUROCONVERT"};
  for (size_t i = 0; i < fin.size(); ++i) {
    EXPECT_EQ(fin[i].name, fin_names[i]);
    EXPECT_EQ(category_name(fin[i].category), i + 1 == fin.size() ? "AddIn" : "Financial") << fin[i].name;
    EXPECT_NE(lookup(fin[i].name), nullptr) << fin[i].name;
  }
  EXPECT_EQ(eng[17].name, "CONVERT");
  EXPECT_EQ(eng[53].name, "BESSELK");
  EXPECT_EQ(lookup("ACCRINT")->min_args, 6);
  EXPECT_EQ(lookup("ACCRINT")->max_args, 8);
  EXPECT_EQ(lookup("ODDFPRICE")->max_args, 9);
  EXPECT_EQ(lookup("COUPNUM")->syntax, "COUPNUM(settlement, maturity, frequency, [basis])");
}

}  // namespace
}  // namespace tabulex_functions::testing
