// Gamma, beta, error-function and normal kernels. The approximations (Lanczos
// log-gamma, Lentz continued fractions, Acklam's normal inverse with Halley
// refinement) are written out here rather than taken from the C library so
// that every machine computes the same digits.
#include "tabulex/functions/special/special.hpp"

#include <array>
#include <vector>

namespace tabulex_functions::special {
namespace {

constexpr double PI = 3.141592653589793;
constexpr double SQRT_PI = 1.7724538509055159;
constexpr double SQRT_2 = 1.4142135623730951;
constexpr double SQRT_2PI = 2.5066282746310002;
constexpr double HALF_LN_2PI = 0.9189385332046727;
constexpr double GUARD = 1e-300;
constexpr double INV_GUARD = 9.999999999999999e299;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

constexpr std::array<double, 9> LANCZOS = {0.9999999999998099,   676.5203681218851,     -1259.1392167224028,
                                           771.3234287776531,    -176.6150291621406,    12.507343278686905,
                                           -0.13857109526572012, 9.984369578019572e-06, 1.5056327351493116e-07};

bool is_int(double x) { return std::trunc(x) == x; }

// 2·3·…·(x − 1) for a whole x ≥ 1.
double int_factorial_below(double x) {
  double product = 1;
  for (double b = 2; x > b; b += 1) product *= b;
  return product;
}

// Shared by P and Q: the series sum (x < a + 1) or continued fraction, with
// the common factor w; `upper` tells which one the caller wants exactly.
double inc_gamma(double a, double x, bool upper) {
  if (!(a > 0) || !std::isfinite(a) || !(x >= 0)) return NaN;
  if (x == 0) return upper ? 1 : 0;
  if (std::isinf(x)) return upper ? 0 : 1;
  const double w = std::exp(a * std::log(x) - x - ln_gamma(a));
  if (x < a + 1) {
    double ap = a, del = 1 / a, sum = del;
    for (int n = 0; n < 10000; ++n) {
      ap += 1;
      del *= x / ap;
      sum += del;
      if (std::fabs(sum) * 1e-17 > std::fabs(del)) break;
    }
    return upper ? 1 - sum * w : sum * w;
  }
  double b = x + 1 - a;
  double g = INV_GUARD;
  double d = 1 / b;
  double h = d;
  for (int i = 1; i <= 9999; ++i) {
    const double an = -i * (i - a);
    b += 2;
    const double den = an * d + b;
    d = std::fabs(den) < GUARD ? INV_GUARD : 1 / den;
    g = an / g + b;
    if (std::fabs(g) < GUARD) g = GUARD;
    const double del = g * d;
    h *= del;
    if (std::fabs(del - 1) < 1e-17) break;
  }
  return upper ? h * w : 1 - h * w;
}

double lentz_guard(double v) { return std::fabs(v) < GUARD ? INV_GUARD : 1 / v; }

}  // namespace

double gamma(double x) {
  if (!std::isfinite(x) || (is_int(x) && x <= 0)) return NaN;
  if (is_int(x) && x <= 171) return int_factorial_below(x);
  if (x < 0.5) return PI / (gamma(1 - x) * std::sin(PI * x));
  if (x > 171.7) return INF;
  return std::exp(ln_gamma(x));
}

namespace {
double lanczos_ln_gamma(double x) {
  const double y = x - 1;
  const double t = y + 7.5;
  double s = LANCZOS[0];
  for (int i = 1; i < 9; ++i) s += LANCZOS[i] / (y + i);
  return std::log(s) + ((y + 0.5) * std::log(t) + HALF_LN_2PI - t);
}

// lnΓ of the whole numbers 15 … 10,001, each the Lanczos value itself: the
// discrete distributions take thousands of them per call.
constexpr int TABLE_LAST = 10001;
const std::vector<double>& whole_ln_gamma() {
  static const std::vector<double> table = [] {
    std::vector<double> t(TABLE_LAST + 1, 0.0);
    for (int i = 15; i <= TABLE_LAST; ++i) t[i] = lanczos_ln_gamma(i);
    return t;
  }();
  return table;
}
}  // namespace

double ln_gamma(double x) {
  if (!std::isfinite(x) || (is_int(x) && x <= 0)) return NaN;
  if (x < 0.5) return std::log(PI / std::fabs(std::sin(PI * x))) - ln_gamma(1 - x);
  if (is_int(x) && x < 15) return x <= 2 ? 0 : std::log(int_factorial_below(x));
  if (is_int(x) && x <= TABLE_LAST) return whole_ln_gamma()[static_cast<size_t>(x)];
  return lanczos_ln_gamma(x);
}

double ln_beta(double a, double b) { return ln_gamma(a) + ln_gamma(b) - ln_gamma(a + b); }

double reg_gamma_p(double a, double x) { return inc_gamma(a, x, false); }
double reg_gamma_q(double a, double x) { return inc_gamma(a, x, true); }

double beta_cf(double a, double b, double x) {
  double g = 1;
  double d = lentz_guard(1 - (a + b) * x / (a + 1));
  double h = d;
  for (int m = 1; m <= 9999; ++m) {
    const double m2 = 2.0 * m;
    double aa = m * (b - m) * x / ((a - 1 + m2) * (a + m2));
    d = lentz_guard(1 + aa * d);
    g = 1 + aa / g;
    if (std::fabs(g) < GUARD) g = GUARD;
    h *= d * g;
    aa = -(a + m) * (a + b + m) * x / ((a + m2) * (a + 1 + m2));
    d = lentz_guard(1 + aa * d);
    g = 1 + aa / g;
    if (std::fabs(g) < GUARD) g = GUARD;
    const double del = d * g;
    h *= del;
    if (std::fabs(del - 1) < 1e-16) break;
  }
  return h;
}

namespace {
// I_x(a, b) or its complement, each taken from the branch that holds it
// without cancellation when possible.
double inc_beta(double x, double a, double b, bool upper) {
  if (!(a > 0) || !(b > 0) || !(x >= 0 && x <= 1)) return NaN;
  if (x == 0) return upper ? 1 : 0;
  if (x == 1) return upper ? 0 : 1;
  const double bt = std::exp(a * std::log(x) - (ln_gamma(b) + ln_gamma(a) - ln_gamma(a + b)) + b * std::log(1 - x));
  if (x < (a + 1) / (a + b + 2)) {
    const double lower = bt * beta_cf(a, b, x) / a;
    return upper ? 1 - lower : lower;
  }
  const double tail = bt * beta_cf(b, a, 1 - x) / b;
  return upper ? tail : 1 - tail;
}
}  // namespace

double reg_inc_beta(double x, double a, double b) { return inc_beta(x, a, b, false); }
double reg_inc_beta_upper(double x, double a, double b) { return inc_beta(x, a, b, true); }

double erf(double t) {
  if (std::isnan(t)) return NaN;
  if (t == 0) return 0;
  if (std::fabs(t) < 0.5) {
    double sum = t, term = t;
    for (int n = 1; n <= 59; ++n) {
      term *= -t * t / n;
      const double add = term / (2 * n + 1);
      sum += add;
      if (std::fabs(sum) * 1e-18 > std::fabs(add)) break;
    }
    return 2 * sum / SQRT_PI;
  }
  const double p = reg_gamma_p(0.5, t * t);
  return t < 0 ? -p : p;
}

double erfc(double t) {
  if (std::isnan(t)) return NaN;
  if (t == 0) return 1;
  if (std::fabs(t) < 0.5) return 1 - erf(t);
  return t > 0 ? reg_gamma_q(0.5, t * t) : 1 + reg_gamma_p(0.5, t * t);
}

double norm_cdf(double x) { return 0.5 * erfc(x / -SQRT_2); }

double norm_inv(double p) {
  if (!(p > 0 && p < 1)) return NaN;
  static constexpr double k[] = {-39.69683028665376, 220.9460984245205,  -275.9285104469687,
                                 138.357751867269,   -30.66479806614716, 2.506628277459239};
  static constexpr double m[] = {-54.47609879822406, 161.5858368580409, -155.6989798598866, 66.80131188771972,
                                 -13.28068155288572};
  static constexpr double t[] = {-0.007784894002430293, -0.3223964580411365, -2.400758277161838,
                                 -2.549732539343734,    4.374664141464968,   2.938163982698783};
  static constexpr double s[] = {0.007784695709041462, 0.3224671290700398, 2.445134137142996, 3.754408661907416};
  auto tail = [&](double q) {
    return (((((t[0] * q + t[1]) * q + t[2]) * q + t[3]) * q + t[4]) * q + t[5]) /
           ((((s[0] * q + s[1]) * q + s[2]) * q + s[3]) * q + 1);
  };
  double x;
  if (p < 0.02425) {
    x = tail(std::sqrt(-2 * std::log(p)));
  } else if (p <= 0.97575) {
    const double q = p - 0.5;
    const double r = q * q;
    x = (((((k[0] * r + k[1]) * r + k[2]) * r + k[3]) * r + k[4]) * r + k[5]) * q /
        (((((m[0] * r + m[1]) * r + m[2]) * r + m[3]) * r + m[4]) * r + 1);
  } else {
    x = -tail(std::sqrt(-2 * std::log(1 - p)));
  }
  for (int step = 0; step < 2; ++step) {
    // Φ(x) − p, each form exact in the differences it takes: p − 0.5 and
    // 1 − p are exact for p in [0.25, 1], so the centre and the upper tail
    // keep their digits where the plain difference would cancel.
    double e;
    if (std::fabs(x / SQRT_2) < 0.5 && p >= 0.25)
      e = 0.5 * erf(x / SQRT_2) - (p - 0.5);
    else if (p > 0.5)
      e = (1 - p) - 0.5 * erfc(x / SQRT_2);
    else
      e = 0.5 * erfc(-x / SQRT_2) - p;
    const double u = e * SQRT_2PI * std::exp(x * x / 2);
    const double next = x - u / (1 + x * u / 2);
    if (!std::isfinite(next)) break;
    x = next;
  }
  return x;
}

double chi_inv(double p, double df) {
  return invert([&](double x) { return reg_gamma_p(df / 2, x / 2); }, p, 0, std::fmax(df, 1), 1e60);
}

double chi_inv_rt(double p, double df) {
  return invert([&](double x) { return reg_gamma_q(df / 2, x / 2); }, p, 0, std::fmax(df, 1), 1e60);
}

double t_inv_upper(double p, double df) {
  return invert([&](double x) { return 0.5 * reg_inc_beta(df / (df + x * x), df / 2, 0.5); }, p, 0, 1, 1e60);
}

double f_inv(double p, double df1, double df2) {
  auto f = [&](double x) { return x <= 0 ? 0.0 : reg_inc_beta(df1 * x / (df1 * x + df2), df1 / 2, df2 / 2); };
  return invert(f, p, 0, 1, 1e60);
}

double f_inv_rt(double p, double df1, double df2) {
  auto f = [&](double x) { return x <= 0 ? 1.0 : reg_inc_beta(df2 / (df1 * x + df2), df2 / 2, df1 / 2); };
  return invert(f, p, 0, 1, 1e60);
}

double gamma_inv(double p, double alpha, double beta) {
  const double hi = alpha * beta > 0.001 ? alpha * beta : 0.001;
  return invert([&](double x) { return reg_gamma_p(alpha, x / beta); }, p, 0, hi, 1e60);
}

double beta_inv(double p, double a, double b) {
  return invert([&](double x) { return reg_inc_beta(x, a, b); }, p, 0, 1, 1);
}

}  // namespace tabulex_functions::special
