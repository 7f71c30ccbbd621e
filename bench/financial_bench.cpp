// Speed of the financial and engineering functions through the function
// table: microseconds per call of RATE, IRR over 1,000 flows, XIRR over 10,000
// dated flows (with a root and without one), PRICE and YIELD, ERF and
// BESSELJ, and each function's worst case at its bounds (CUMIPMT over
// 10,000,000 periods, BESSELJ at x = 1,000,000 and at its most points, COUPNUM
// across the whole date range, DB and VDB at their period limits). Each figure
// is the best of five runs; "OVER" marks one above its bar.
#include <cmath>
#include <string>
#include <vector>

#include "bench/call_timing.hpp"
#include "tabulex/core/array.hpp"

namespace {

using tabulex_core::value::Array;
using tabulex_core::value::Value;
using tabulex_functions::Arg;

// Best of five runs, so that a busy machine's pauses do not show.
void per_call(const std::string& what, const char* name, const std::vector<Arg>& args, double bar_us,
              int calls = 2000) {
  bench::per_call(what, name, args, bar_us, calls, 5);
}

Arg num(double x) { return Arg::val(Value::number(x)); }

Arg column(const std::vector<double>& xs) {
  std::vector<Value> v;
  for (double x : xs) v.push_back(Value::number(x));
  return Arg::ref(Value::array(*Array::make(xs.size(), 1, std::move(v))));
}

}  // namespace

int main() {
  per_call("RATE(360, -1000, 150000, 0, 1)", "RATE", {num(360), num(-1000), num(150000), num(0), num(1)}, 20);
  per_call("RATE(48, -200, 8000)", "RATE", {num(48), num(-200), num(8000)}, 20);
  per_call("RATE with no root (all starts and the grid)", "RATE", {num(10), num(100), num(100), num(100)}, 0, 200);

  // An investment, then 999 returns of varying size.
  std::vector<double> flows = {-500000};
  for (int i = 1; i < 1000; ++i) flows.push_back(600 + 400 * std::sin(i * 0.37));
  per_call("IRR over 1,000 flows", "IRR", {column(flows)}, 1000, 200);
  std::vector<double> no_irr(1000, 10.0);
  no_irr.front() = no_irr.back() = -1e5;
  per_call("IRR over 1,000 flows, no root", "IRR", {column(no_irr)}, 0, 20);

  std::vector<double> amounts = {-5e6}, dates = {40000};
  for (int i = 1; i < 10000; ++i) {
    amounts.push_back(700 + 300 * std::cos(i * 0.11));
    dates.push_back(40000 + i * 3 + (i % 7));
  }
  per_call("XIRR over 10,000 dated flows", "XIRR", {column(amounts), column(dates)}, 5000, 20);
  // Both signs but no root: two large outflows around small inflows, so every
  // start and the whole grid are tried.
  std::vector<double> no_root(amounts.size(), 10.0);
  no_root.front() = no_root.back() = -1e6;
  per_call("XIRR over 10,000 dated flows, no root", "XIRR", {column(no_root), column(dates)}, 50000, 1);
  std::vector<double> positive(amounts.size(), 100.0);
  per_call("XIRR over 10,000 dated flows, all positive", "XIRR", {column(positive), column(dates)}, 0, 3);

  const double s = 39493, m = 43054;  // 15 February 2008, 15 November 2017
  per_call("PRICE(2008-02-15, 2017-11-15, 0.0575, 0.065, 100, 2)", "PRICE",
           {num(s), num(m), num(0.0575), num(0.065), num(100), num(2), num(0)}, 50);
  per_call("YIELD(2008-02-15, 2017-11-15, 0.0575, 94.63, 100, 2)", "YIELD",
           {num(s), num(m), num(0.0575), num(94.6343616), num(100), num(2), num(0)}, 50);
  per_call("YIELD over 98 years, quarterly", "YIELD",
           {num(37072), num(73050), num(0.07), num(101), num(100), num(4), num(0)}, 50);
  per_call("ODDFYIELD(2008-11-11, 2021-03-01, ...)", "ODDFYIELD",
           {num(39763), num(44256), num(39736), num(39873), num(0.0575), num(84.5), num(100), num(2), num(0)}, 50);
  per_call("DURATION over 98 years, quarterly", "DURATION",
           {num(37072), num(73050), num(0.07), num(0.069), num(4), num(0)}, 0);

  per_call("ERF(0.75)", "ERF", {num(0.75)}, 1, 100000);
  per_call("ERF(3.5)", "ERF", {num(3.5)}, 1, 100000);
  per_call("ERFC(10)", "ERFC", {num(10)}, 1, 100000);
  for (double x : {1.0, 10.0, 100.0, 1000.0, -1000.0})
    for (int n : {0, 3, 50}) {
      const std::string what = "BESSELJ(" + std::to_string(static_cast<int>(x)) + ", " + std::to_string(n) + ")";
      per_call(what, "BESSELJ", {num(x), num(n)}, 50, 200);
    }
  per_call("BESSELY(1000, 50)", "BESSELY", {num(1000), num(50)}, 0, 200);
  per_call("BESSELK(1, 100)", "BESSELK", {num(1), num(100)}, 0, 200);
  per_call("BESSELI(1000, 3)", "BESSELI", {num(1000), num(3)}, 0, 200);

  std::printf("-- worst cases at the bounds --\n");
  per_call("CUMIPMT(1e-6, 2e7, 1e6, 1, 10000001, 0) (closed form)", "CUMIPMT",
           {num(1e-6), num(2e7), num(1e6), num(1), num(10'000'001), num(0)}, 0, 20);
  per_call("CUMPRINC(1e-6, 2e7, 1e6, 1, 10000001, 0) (closed form)", "CUMPRINC",
           {num(1e-6), num(2e7), num(1e6), num(1), num(10'000'001), num(0)}, 0, 20);
  per_call("CUMIPMT(1e-9, 1e7, 1e6, 1, 10000000, 1) (interest 0.5%: summed)", "CUMIPMT",
           {num(1e-9), num(1e7), num(1e6), num(1), num(10'000'000), num(1)}, 0, 1);
  per_call("BESSELJ(1000000, 0) (trapezoidal rule, ~2e6 points)", "BESSELJ", {num(1e6), num(0)}, 0, 1);
  per_call("BESSELJ(1000000, 100000)", "BESSELJ", {num(1e6), num(100000)}, 0, 1);
  per_call("BESSELJ(1999968, 0) (4,000,000 points, the most)", "BESSELJ", {num(1'999'968), num(0)}, 0, 1);
  per_call("BESSELJ(2000000, 0) (large-argument expansion)", "BESSELJ", {num(2'000'000), num(0)}, 0, 200);
  per_call("BESSELJ(1, 100000) (past the integral's reach)", "BESSELJ", {num(1), num(100000)}, 0, 20);
  per_call("COUPNUM(1900-07-15, 9999-12-31, 4)", "COUPNUM", {num(197), num(2'958'465), num(4)}, 0, 200);
  per_call("COUPNUM(1900-01-01, 9999-12-31, 4) (no coupon date)", "COUPNUM", {num(1), num(2'958'465), num(4)}, 0, 200);
  per_call("PRICE(1900-07-15, 9999-12-31, ..., 4)", "PRICE",
           {num(197), num(2'958'465), num(0.05), num(0.04), num(100), num(4), num(0)}, 0, 20);
  per_call("YIELD(1900-07-15, 9999-12-31, ..., 4)", "YIELD",
           {num(197), num(2'958'465), num(0.05), num(110), num(100), num(4), num(0)}, 0, 20);
  per_call("DURATION(1900-07-15, 9999-12-31, ..., 4)", "DURATION",
           {num(197), num(2'958'465), num(0.05), num(0.04), num(4), num(0)}, 0, 5);
  per_call("ACCRINT(1900-07-15, 1900-09-30, 9999-12-31, ...)", "ACCRINT",
           {num(197), num(274), num(2'958'465), num(0.05), num(1000), num(4), num(0)}, 0, 5);
  per_call("ODDFPRICE issue in 1900, first coupon in 9999", "ODDFPRICE",
           {num(2'900'000), num(2'958'465), num(197), num(2'958'000), num(0.05), num(0.04), num(100), num(4), num(1)},
           0, 5);
  per_call("DB(1e6, 1, 1e7, 1e7)", "DB", {num(1e6), num(1), num(1e7), num(1e7)}, 0, 20);
  per_call("VDB(1e6, 1, 1e7, 0, 1e7)", "VDB", {num(1e6), num(1), num(1e7), num(0), num(1e7)}, 0, 1);
  per_call("AMORDEGRC at period 1,000,000", "AMORDEGRC",
           {num(1e12), num(40000), num(40100), num(0), num(1e6), num(0.01)}, 0, 5);
  return 0;
}
