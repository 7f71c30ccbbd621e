// The financial functions: annuities and cash flows with their shared root
// finder, and depreciation. Arguments are read in position order with the
// shared reader (the first failure is the result); a present but empty
// optional argument is 0, not its default. Results leave through
// util::number_cell, so a non-finite number is #NUM! and -0 is 0.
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

// A root r > -1 of f: Newton's method with a numerical slope from the guess
// and nine fixed starts, then bisection of the first sign change on a fixed
// grid. NaN when neither finds one. The work is bounded: 10 x 200 steps,
// then 15 pairs and 200 halvings.
template <class F>
double solve_rate(F&& f, double guess) {
  const double f_guess = std::fabs(f(guess));
  const double tolerance = ((std::isfinite(f_guess) ? std::min(f_guess, 1e12) : 1e12) + 1) * 1e-7;
  const std::array<double, 10> starts{guess, 0.1, 0.01, 0.5, -0.5, 1, 0.001, 5, -0.9, 10};
  for (double x : starts) {
    for (int step = 0; step < 200; ++step) {
      const double y = f(x);
      if (!std::isfinite(y)) break;
      const double h = std::max(std::fabs(x), 0.001) * 1e-6;
      const double slope = (f(x + h) - f(x - h)) / (2 * h);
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

// RATE's annuity equation at rate r.
double annuity_balance(double r, double nper, double pmt, double pv, double fv, double t);

// clang-format off
#define TABULEX_FINANCIAL_IMPLS(X)                                                                 \
  X(pmt) X(ipmt) X(ppmt) X(pv) X(fv) X(nper) X(rate) X(cumipmt) X(cumprinc) X(npv) X(xnpv) X(irr) \
  X(xirr) X(mirr) X(fvschedule) X(effect) X(nominal) X(ispmt) X(pduration) X(rri) X(dollarde)     \
  X(dollarfr) X(sln) X(syd) X(db) X(ddb) X(vdb)
// clang-format on
#define TABULEX_FINANCIAL_IMPL(name) Value name(Args args, Ctx& ctx);
TABULEX_FINANCIAL_IMPLS(TABULEX_FINANCIAL_IMPL)
#undef TABULEX_FINANCIAL_IMPL

}  // namespace tabulex_functions::financial
