// The financial functions: annuities and cash flows with their shared root
// finder, depreciation, day counts and coupon schedules, securities and bonds
// (odd periods included) and the euro conversion. Arguments are read in
// position order with the shared reader (the first failure is the result); a
// present but empty optional argument is 0, not its default. Results leave
// through util::number_cell, so a non-finite number is #NUM! and -0 is 0.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tabulex/functions/reader.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/functions/util.hpp"

namespace tabulex_functions::financial {

using tabulex_core::value::CellError;
using util::Err;
using util::Res;

// (1 + rate)^n - 1 without the cancellation that turns tiny rates into 0.
inline double growth_minus_one(double rate, double n) {
  if (rate > -1) return std::expm1(n * std::log1p(rate));
  return std::pow(1 + rate, n) - 1;
}

// Interest part of payment `per` (t is 0 or 1).
double ipmt_calc(double rate, double per, double nper, double pv, double fv, double t);

// Amounts and whole-day dates of XNPV and XIRR, or the first error.
struct DatedFlows {
  std::vector<double> amounts, dates;
};
Res<DatedFlows> dated_flows(const Value& values, const Value& dates);

// f at x and at the two points of the numerical slope, {f(x), f(a), f(b)}.
// A caller whose f walks a long list passes one that walks it once for all
// three; by default f is called three times.
struct ThreeValues {
  double at, plus, minus;
};

// A root r > -1 of f: Newton's method with a numerical slope from the guess
// and nine fixed starts, then bisection of the first sign change on a fixed
// grid. NaN when neither finds one. The work is bounded: 10 x 200 steps,
// then 15 pairs and 200 halvings. `f3(x, a, b)` gives f at three points.
template <class F, class F3>
double solve_rate(F&& f, F3&& f3, double guess) {
  const double f_guess = std::fabs(f(guess));
  const double tolerance = ((std::isfinite(f_guess) ? std::min(f_guess, 1e12) : 1e12) + 1) * 1e-7;
  const std::array<double, 10> starts{guess, 0.1, 0.01, 0.5, -0.5, 1, 0.001, 5, -0.9, 10};
  for (double x : starts) {
    for (int step = 0; step < 200; ++step) {
      const double h = std::max(std::fabs(x), 0.001) * 1e-6;
      const ThreeValues v = f3(x, x + h, x - h);
      const double y = v.at;
      if (!std::isfinite(y)) break;
      const double slope = (v.plus - v.minus) / (2 * h);
      if (slope == 0 || !std::isfinite(slope)) break;
      double next = x - y / slope;
      if (next <= -1) next = (x - 1) / 2;
      if (next <= -1) next = -0.999999999;
      if (std::fabs(next - x) < std::max(std::fabs(next), 1.0) * 1e-12) {
        const double fn = f(next);
        if (next > -1 && std::isfinite(fn) && std::fabs(fn) < tolerance) return next;
        break;
      }
      x = next;
    }
  }
  static constexpr double GRID[] = {-0.999999, -0.99, -0.9, -0.5, -0.2, 0, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 100, 1000};
  for (size_t i = 0; i + 1 < std::size(GRID); ++i) {
    double a = GRID[i], b = GRID[i + 1];
    const double fa = f(a), fb = f(b);
    if (!std::isfinite(fa) || !std::isfinite(fb) || fa * fb > 0) continue;
    const bool a_side = fa >= 0;
    for (int k = 0; k < 200; ++k) {
      const double m = (a + b) / 2;
      if ((f(m) >= 0) == a_side)
        a = m;
      else
        b = m;
    }
    return (a + b) / 2;
  }
  return std::nan("");
}

template <class F>
double solve_rate(F&& f, double guess) {
  return solve_rate(
      f,
      [&](double x, double a, double b) {
        return ThreeValues{f(x), f(a), f(b)};
      },
      guess);
}

// RATE's annuity equation at rate r.
double annuity_balance(double r, double nper, double pmt, double pv, double fv, double t);

// --- day counts and coupon schedules ---------------------------------------
// Year, month and day of a truncated 1900-system serial (a day 0 reads as 1).
struct Ymd {
  int y, m, d;
};
Res<Ymd> ymd(double serial);
// 30/360 under the US rules.
Res<double> days360(double start, double end);
// Days from start to end under a basis: 0 US 30/360, 4 European 30/360,
// otherwise the plain difference.
Res<double> day_count(double start, double end, int basis);
// Years between two dates (in either order) under a basis.
Res<double> year_frac(double date1, double date2, int basis);
// The serial `months` months from a date; the target month's last day when
// `end_of_month` is set or the day does not exist there. #NUM! outside the
// years 1900 to 9999.
Res<double> shift_months(int year, int month, int day, int64_t months, bool end_of_month);

// Previous and next coupon dates around settlement and the number of coupons
// from the next one to maturity.
struct Coupons {
  double pcd, ncd, n;
};
Res<Coupons> coupons(double settlement, double maturity, int frequency);

struct Schedule {
  double settlement, maturity;
  int frequency, basis;
  double pcd, ncd, n;
};
// Settlement, maturity, frequency and optional basis, each checked as read,
// then the coupon schedule.
Res<Schedule> coup_args(Args args);

// The coupon period around settlement: N coupons left, E days in the period,
// A days accrued, DSC days to the next coupon.
struct Bond {
  double n, e, a, dsc;
  int frequency;
};
Res<Bond> bond(double settlement, double maturity, int frequency, int basis);

// Argument reads that test their range at once, so that an out-of-range
// date wins over an error in a later argument: a date truncated and within
// 0 to the last serial, an optional basis 0 to 4, a frequency 1, 2 or 4.
double sec_date(Reader& r);
int basis_arg(Reader& r);
int freq_arg(Reader& r);

// Price per 100 of a bond with the given coupon-period measures.
double bond_price(const Bond& b, double rate, double yld, double redemption);
// The yield whose price is `price`: bisection between -0.999999 * frequency
// and an upper bound doubled from 1 while the price there stays above it.
// NaN when the bracket does not hold the price.
template <class Price>
double bracket_yield(Price&& price_at, double frequency, double price) {
  double lo = -0.999999 * frequency, hi = 1;
  for (int i = 0; i < 60 && price_at(hi) > price; ++i) hi *= 2;
  if (price_at(lo) < price || price_at(hi) > price) return std::nan("");
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    if (price_at(mid) > price)
      lo = mid;
    else
      hi = mid;
  }
  return (lo + hi) / 2;
}

// clang-format off
#define TABULEX_FINANCIAL_IMPLS(X)                                                                 \
  X(pmt) X(ipmt) X(ppmt) X(pv) X(fv) X(nper) X(rate) X(cumipmt) X(cumprinc) X(npv) X(xnpv) X(irr) \
  X(xirr) X(mirr) X(fvschedule) X(effect) X(nominal) X(ispmt) X(pduration) X(rri) X(dollarde)     \
  X(dollarfr) X(sln) X(syd) X(db) X(ddb) X(vdb) X(amorlinc) X(amordegrc) X(accrint) X(accrintm)      \
  X(coupdaybs) X(coupdays) X(coupdaysnc) X(coupncd) X(couppcd) X(coupnum) X(disc) X(pricedisc)     \
  X(yielddisc) X(intrate) X(received) X(tbillprice) X(tbillyield) X(tbilleq) X(pricemat)           \
  X(yieldmat) X(price) X(yield) X(duration) X(mduration) X(oddfprice) X(oddfyield) X(oddlprice)    \
  X(oddlyield) X(euroconvert)
// clang-format on
#define TABULEX_FINANCIAL_IMPL(name) Value name(Args args, Ctx& ctx);
TABULEX_FINANCIAL_IMPLS(TABULEX_FINANCIAL_IMPL)
#undef TABULEX_FINANCIAL_IMPL

}  // namespace tabulex_functions::financial
