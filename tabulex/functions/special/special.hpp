// Numeric kernels under the statistical worksheet functions: gamma and its
// logarithm, incomplete gamma and beta, the error function, the standard
// normal distribution and its inverse, and a bracketing root finder.
// Every kernel is a pure function of doubles: outside its domain it returns a
// quiet NaN and on overflow an infinity, never an error; every loop is bounded.
#pragma once

#include <cmath>
#include <limits>

namespace tabulex_functions::special {

double gamma(double x);
double ln_gamma(double x);  // ln|Γ(x)|
double ln_beta(double a, double b);
double reg_gamma_p(double a, double x);
double reg_gamma_q(double a, double x);
double reg_inc_beta(double x, double a, double b);  // I_x(a, b): x first
double beta_cf(double a, double b, double x);
double erf(double x);
double erfc(double x);
double norm_cdf(double x);
double norm_inv(double p);

// Upper tail 1 - I_x(a, b) computed without the subtraction, so that tiny
// tails keep their digits: I_{1-x}(b, a).
double reg_inc_beta_upper(double x, double a, double b);

// Root of F(x) = target by bracket expansion (doubling hi up to ceiling) and
// bisection. F may rise or fall; only the sign of F - target matters. Returns
// NaN when no root is bracketed.
template <class F>
double invert(F&& f, double target, double lo, double hi, double ceiling) {
  const double f_lo0 = f(lo) - target;
  double f_hi = f(hi) - target;
  if (hi < ceiling && f_lo0 * f_hi > 0) {
    double last_same = hi;  // the last hi that kept the sign of f(lo)
    double tried = hi;
    for (int count = 0; count < 200; ++count) {
      double next = std::isnan(ceiling) ? 2 * tried : std::fmin(2 * tried, ceiling);
      double f_next = f(next) - target;
      last_same = tried;
      tried = next;
      f_hi = f_next;
      if (!(next < ceiling) || !(f_lo0 * f_next > 0)) break;
    }
    lo = last_same;
    hi = tried;
  }
  double f_lo = f(lo) - target;
  if (f_lo == 0) return lo;
  if (f_hi == 0) return hi;
  if (std::isnan(f_lo) || std::isnan(f_hi) || (f_lo < 0) == (f_hi < 0)) return std::numeric_limits<double>::quiet_NaN();
  const bool lo_negative = f_lo < 0;
  for (int i = 0; i < 300; ++i) {
    double mid = (lo + hi) / 2;
    if (lo >= mid || mid >= hi) return mid;
    double f_mid = f(mid) - target;
    if (f_mid == 0) return mid;
    if ((f_mid < 0) == lo_negative)
      lo = mid;
    else
      hi = mid;
    if (std::fmax(std::fabs(mid), 1e-300) * 1e-15 >= std::fabs(hi - lo)) break;
  }
  return (lo + hi) / 2;
}

// The inverse problems of the distribution functions, each solved by invert
// over its own bracket.
double chi_inv(double p, double df);
double chi_inv_rt(double p, double df);
double t_inv_upper(double p, double df);
double f_inv(double p, double df1, double df2);
double f_inv_rt(double p, double df1, double df2);
double gamma_inv(double p, double alpha, double beta);
double beta_inv(double p, double a, double b);

}  // namespace tabulex_functions::special
