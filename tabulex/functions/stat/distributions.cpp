// Probability distributions: cumulative values, densities and masses, and
// inverses, on the kernels of the special module. Upper tails are computed as
// tails (never as 1 minus a value near 1), so far-out probabilities keep their
// digits. Legacy names share an implementation and differ by argument count.
#include <cmath>

#include "tabulex/functions/special/special.hpp"
#include "tabulex/functions/reader.hpp"
#include "tabulex/functions/stat/stat.hpp"

namespace tabulex_functions::stat {
namespace {

namespace sp = special;
constexpr double SQRT_2PI = 2.5066282746310002;
constexpr double SQRT_2 = 1.4142135623730951;
constexpr double PI = 3.141592653589793;

Value num_error() { return Value::error(CellError::Num); }
Value out(double x) { return util::number_cell(x); }

// Two-tailed probability of |x| under Student's t with ν degrees of freedom.
double t_two_tail(double x, double df) { return sp::reg_inc_beta(df / (x * x + df), df / 2, 0.5); }

double binom_mass(double k, double n, double p) {
  if (k < 0 || k > n) return 0;
  if (p == 0) return k == 0 ? 1 : 0;
  if (p == 1) return k == n ? 1 : 0;
  return std::exp(sp::ln_gamma(n + 1) - sp::ln_gamma(k + 1) - sp::ln_gamma(n - k + 1) + k * std::log(p) +
                  (n - k) * std::log(1 - p));
}

double binom_cdf(double k, double n, double p) {
  if (k < 0) return 0;
  if (k >= n) return 1;
  if (n > 10000) {
    if (p == 0) return 1;
    if (p == 1) return 0;
    return sp::reg_inc_beta(1 - p, n - k, k + 1);
  }
  if (p == 0 || p == 1) {
    double s = 0;
    for (double j = 0; j <= k; j += 1) s += binom_mass(j, n, p);
    return std::min(s, 1.0);
  }
  // The masses of binom_mass, with the factors that do not depend on j
  // computed once: the same operations on the same values.
  const double ln_n = sp::ln_gamma(n + 1), ln_p = std::log(p), ln_q = std::log(1 - p);
  double s = 0;
  for (double j = 0; j <= k; j += 1)
    s += std::exp(ln_n - sp::ln_gamma(j + 1) - sp::ln_gamma(n - j + 1) + j * ln_p + (n - j) * ln_q);
  return std::min(s, 1.0);
}

double ln_choose(double a, double b) { return sp::ln_gamma(a + 1) - sp::ln_gamma(b + 1) - sp::ln_gamma(a - b + 1); }

double normal_density(double z) { return std::exp(-0.5 * z * z) / SQRT_2PI; }

}  // namespace

Value fn_norm_dist(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), m = r.num(), sd = r.num();
  const bool cum = r.flag();
  if (r.failed()) return r.error();
  if (sd <= 0) return num_error();
  const double z = (x - m) / sd;
  return out(cum ? sp::norm_cdf(z) : normal_density(z) / sd);
}

Value fn_norm_inv(Args args, Ctx&) {
  Reader r(args);
  const double p = r.num(), m = r.num(), sd = r.num();
  if (r.failed()) return r.error();
  if (!(p > 0 && p < 1) || !(sd > 0)) return num_error();
  return out(m + sd * sp::norm_inv(p));
}

Value fn_norm_s_dist(Args args, Ctx&) {
  Reader r(args);
  const double z = r.num();
  const bool cum = r.flag_or(true);
  if (r.failed()) return r.error();
  return out(cum ? sp::norm_cdf(z) : normal_density(z));
}

Value fn_norm_s_inv(Args args, Ctx&) {
  Reader r(args);
  const double p = r.num();
  if (r.failed()) return r.error();
  if (!(p > 0 && p < 1)) return num_error();
  return out(sp::norm_inv(p));
}

Value fn_lognorm_dist(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), m = r.num(), sd = r.num();
  const bool cum = r.flag_or(true);
  if (r.failed()) return r.error();
  if (x <= 0 || sd <= 0) return num_error();
  const double z = (std::log(x) - m) / sd;
  return out(cum ? sp::norm_cdf(z) : normal_density(z) / (x * sd));
}

Value fn_lognorm_inv(Args args, Ctx&) {
  Reader r(args);
  const double p = r.num(), m = r.num(), sd = r.num();
  if (r.failed()) return r.error();
  if (!(p > 0 && p < 1) || !(sd > 0)) return num_error();
  return out(std::exp(m + sd * sp::norm_inv(p)));
}

Value fn_phi(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num();
  if (r.failed()) return r.error();
  return out(normal_density(x));
}

Value fn_gauss(Args args, Ctx&) {
  Reader r(args);
  const double z = r.num();
  if (r.failed()) return r.error();
  return out(sp::erf(z / SQRT_2) / 2);
}

Value fn_t_dist(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), df = r.truncated();
  if (r.failed()) return r.error();
  if (df < 1) return num_error();
  const bool cum = r.flag();
  if (r.failed()) return r.error();
  if (cum) {
    const double i = t_two_tail(x, df);
    return out(x < 0 ? i / 2 : 1 - i / 2);
  }
  return out(std::exp(sp::ln_gamma((df + 1) / 2) - sp::ln_gamma(df / 2) - 0.5 * std::log(PI * df) -
                      ((df + 1) / 2) * std::log(1 + x * x / df)));
}

Value fn_t_dist_2t(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), df = r.truncated();
  if (r.failed()) return r.error();
  if (df < 1 || x < 0) return num_error();
  return out(t_two_tail(x, df));
}

Value fn_t_dist_rt(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), df = r.truncated();
  if (r.failed()) return r.error();
  if (df < 1) return num_error();
  const double i = t_two_tail(x, df);
  return out(x < 0 ? 1 - i / 2 : i / 2);
}

Value fn_tdist(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), df = r.truncated();
  if (r.failed()) return r.error();
  if (df < 1) return num_error();
  const double tails = r.truncated();
  if (r.failed()) return r.error();
  if (x < 0 || (tails != 1 && tails != 2)) return num_error();
  return out(tails * t_two_tail(x, df) / 2);
}

Value fn_t_inv(Args args, Ctx&) {
  Reader r(args);
  const double p = r.num(), df = r.truncated();
  if (r.failed()) return r.error();
  if (df < 1 || !(p > 0 && p < 1)) return num_error();
  if (p == 0.5) return Value::number(0);
  if (p < 0.5) return out(-sp::t_inv_upper(p, df));
  return out(sp::t_inv_upper(1 - p, df));
}

Value fn_t_inv_2t(Args args, Ctx&) {
  Reader r(args);
  const double p = r.num(), df = r.truncated();
  if (r.failed()) return r.error();
  if (df < 1 || !(p > 0 && p <= 1)) return num_error();
  if (p == 1) return Value::number(0);
  return out(sp::t_inv_upper(p / 2, df));
}

Value fn_chisq_dist(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), df = r.truncated();
  if (r.failed()) return r.error();
  if (df < 1) return num_error();
  const bool cum = r.flag();
  if (r.failed()) return r.error();
  if (x < 0 || df > 1e10) return num_error();
  if (cum) return out(sp::reg_gamma_p(df / 2, x / 2));
  if (x == 0) return df == 2 ? Value::number(0.5) : df < 2 ? num_error() : Value::number(0);
  return out(std::exp(-(df / 2) * 0.6931471805599453 + (df / 2 - 1) * std::log(x) - x / 2 - sp::ln_gamma(df / 2)));
}

Value fn_chisq_dist_rt(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), df = r.truncated();
  if (r.failed()) return r.error();
  if (df < 1 || x < 0 || df > 1e10) return num_error();
  return out(sp::reg_gamma_q(df / 2, x / 2));
}

Value fn_chisq_inv(Args args, Ctx&) {
  Reader r(args);
  const double p = r.num(), df = r.truncated();
  if (r.failed()) return r.error();
  if (df < 1 || !(p >= 0 && p < 1) || df > 1e10) return num_error();
  if (p == 0) return Value::number(0);
  return out(sp::chi_inv(p, df));
}

Value fn_chisq_inv_rt(Args args, Ctx&) {
  Reader r(args);
  const double p = r.num(), df = r.truncated();
  if (r.failed()) return r.error();
  if (df < 1 || !(p > 0 && p <= 1) || df > 1e10) return num_error();
  if (p == 1) return Value::number(0);
  return out(sp::chi_inv_rt(p, df));
}

namespace {
bool bad_f_df(double a, double b) { return a >= 1e10 || b >= 1e10 || a < 1 || b < 1; }
}  // namespace

Value fn_f_dist(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), a = r.truncated(), b = r.truncated();
  if (r.failed()) return r.error();
  if (bad_f_df(a, b)) return num_error();
  const bool cum = r.flag();
  if (r.failed()) return r.error();
  if (x < 0) return num_error();
  if (cum) return out(x == 0 ? 0 : sp::reg_inc_beta(a * x / (a * x + b), a / 2, b / 2));
  if (x == 0) return a < 2 ? num_error() : Value::number(a == 2 ? 1 : 0);
  return out(std::exp((a / 2 - 1) * std::log(x) + (a / 2) * std::log(a / b) - ((a + b) / 2) * std::log(1 + a * x / b) -
                      sp::ln_beta(a / 2, b / 2)));
}

Value fn_f_dist_rt(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), a = r.truncated(), b = r.truncated();
  if (r.failed()) return r.error();
  if (bad_f_df(a, b) || x < 0) return num_error();
  if (x == 0) return Value::number(1);
  return out(sp::reg_inc_beta(b / (b + a * x), b / 2, a / 2));
}

Value fn_f_inv(Args args, Ctx&) {
  Reader r(args);
  const double p = r.num(), a = r.truncated(), b = r.truncated();
  if (r.failed()) return r.error();
  if (bad_f_df(a, b) || !(p >= 0 && p < 1)) return num_error();
  if (p == 0) return Value::number(0);
  return out(sp::f_inv(p, a, b));
}

Value fn_f_inv_rt(Args args, Ctx&) {
  Reader r(args);
  const double p = r.num(), a = r.truncated(), b = r.truncated();
  if (r.failed()) return r.error();
  if (bad_f_df(a, b) || !(p > 0 && p <= 1)) return num_error();
  if (p == 1) return Value::number(0);
  return out(sp::f_inv_rt(p, a, b));
}

Value fn_beta_dist(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), al = r.num(), be = r.num();
  const bool cum = r.flag();
  const double lo = r.num_if_given(0), hi = r.num_if_given(1);
  if (r.failed()) return r.error();
  if (args.size() >= 5 && lo >= hi) return num_error();
  if (x > hi || al <= 0 || be <= 0 || x < lo) return num_error();
  const double y = (x - lo) / (hi - lo);
  if (cum) return out(sp::reg_inc_beta(y, al, be));
  if (y > 0 && y < 1)
    return out(std::exp((al - 1) * std::log(y) + (be - 1) * std::log(1 - y) - sp::ln_beta(al, be)) / (hi - lo));
  const double edge_shape = y == 0 ? al : be;
  if (edge_shape < 1) return num_error();
  if (edge_shape == 1) return out(std::exp(-sp::ln_beta(al, be)) / (hi - lo));
  return Value::number(0);
}

Value fn_betadist(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), al = r.num(), be = r.num();
  const double lo = r.num_if_given(0), hi = r.num_if_given(1);
  if (r.failed()) return r.error();
  if (args.size() >= 4 && lo >= hi) return num_error();
  if (x > hi || al <= 0 || be <= 0 || x < lo) return num_error();
  return out(sp::reg_inc_beta((x - lo) / (hi - lo), al, be));
}

Value fn_beta_inv(Args args, Ctx&) {
  Reader r(args);
  const double p = r.num(), al = r.num(), be = r.num();
  const double lo = r.num_if_given(0), hi = r.num_if_given(1);
  if (r.failed()) return r.error();
  if (args.size() >= 4 && lo >= hi) return num_error();
  if (al <= 0 || be <= 0 || !(p >= 0 && p <= 1)) return num_error();
  if (p == 0) return out(lo);
  if (p == 1) return out(hi);
  return out(lo + (hi - lo) * sp::beta_inv(p, al, be));
}

Value fn_gamma(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num();
  if (r.failed()) return r.error();
  return out(sp::gamma(x));
}

Value fn_gammaln(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num();
  if (r.failed()) return r.error();
  if (x <= 0) return num_error();
  return out(sp::ln_gamma(x));
}

Value fn_gamma_dist(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), al = r.num(), be = r.num();
  const bool cum = r.flag();
  if (r.failed()) return r.error();
  if (x < 0 || al <= 0 || be <= 0) return num_error();
  if (cum) return out(sp::reg_gamma_p(al, x / be));
  if (x == 0) return al < 1 ? num_error() : out(al == 1 ? 1 / be : 0);
  return out(std::exp((al - 1) * std::log(x) - x / be - al * std::log(be) - sp::ln_gamma(al)));
}

Value fn_gamma_inv(Args args, Ctx&) {
  Reader r(args);
  const double p = r.num(), al = r.num(), be = r.num();
  if (r.failed()) return r.error();
  if (!(p >= 0 && p < 1) || !(al > 0) || !(be > 0)) return num_error();
  if (p == 0) return Value::number(0);
  return out(sp::gamma_inv(p, al, be));
}

Value fn_expon_dist(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), lambda = r.num();
  const bool cum = r.flag();
  if (r.failed()) return r.error();
  if (x < 0 || lambda <= 0) return num_error();
  return out(cum ? -std::expm1(-lambda * x) : lambda * std::exp(-lambda * x));
}

Value fn_weibull_dist(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), al = r.num(), be = r.num();
  const bool cum = r.flag();
  if (r.failed()) return r.error();
  if (x < 0 || al <= 0 || be <= 0) return num_error();
  const double f = std::pow(x / be, al);
  return out(cum ? -std::expm1(-f) : std::exp(-f) * std::pow(x, al - 1) * (al / std::pow(be, al)));
}

Value fn_binom_dist(Args args, Ctx&) {
  Reader r(args);
  const double k = r.truncated(), n = r.truncated(), p = r.num();
  const bool cum = r.flag();
  if (r.failed()) return r.error();
  if (k < 0 || k > n || !(p >= 0 && p <= 1)) return num_error();
  return out(cum ? binom_cdf(k, n, p) : binom_mass(k, n, p));
}

Value fn_binom_dist_range(Args args, Ctx&) {
  Reader r(args);
  const double n = r.truncated(), p = r.num(), s = r.truncated();
  const double s2 = std::trunc(r.num_if_given(s));
  if (r.failed()) return r.error();
  if (!(n >= 0 && n <= 1e15) || s > n || s2 > n || !(p >= 0 && p <= 1) || s < 0 || s2 < s) return num_error();
  if (s2 - s > 10000) return out(binom_cdf(s2, n, p) - binom_cdf(s - 1, n, p));
  double sum = 0;
  for (double k = s; k <= s2; k += 1) sum += binom_mass(k, n, p);
  return out(sum);
}

Value fn_binom_inv(Args args, Ctx&) {
  Reader r(args);
  const double n = r.truncated(), p = r.num(), alpha = r.num();
  if (r.failed()) return r.error();
  if (n < 0 || !(p >= 0 && p <= 1) || !(alpha >= 0 && alpha <= 1)) return num_error();
  if (alpha <= binom_cdf(0, n, p)) return Value::number(0);
  double hi = n, lo = 0;
  if (n > 1) {
    do {
      const double mid = std::floor((hi + lo) / 2);
      if (alpha <= binom_cdf(mid, n, p))
        hi = mid;
      else
        lo = mid;
    } while (hi - lo > 1);
  }
  return out(hi);
}

Value fn_negbinom_dist(Args args, Ctx&) {
  Reader r(args);
  const double f = r.truncated(), s = r.truncated(), p = r.num();
  const bool cum = r.flag_or(false);
  if (r.failed()) return r.error();
  if (f < 0 || s < 1 || !(p >= 0 && p <= 1)) return num_error();
  if (cum) return out(p == 0 ? 0 : sp::reg_inc_beta(p, s, f + 1));
  if (p == 0 || p == 1) return Value::number(f == 0 && p == 1 ? 1 : 0);
  return out(std::exp(s * std::log(p) + ln_choose(f + s - 1, s - 1) + f * std::log(1 - p)));
}

Value fn_poisson_dist(Args args, Ctx&) {
  Reader r(args);
  const double x = r.truncated(), mean = r.num();
  const bool cum = r.flag();
  if (r.failed()) return r.error();
  if (x < 0 || mean < 0) return num_error();
  if (cum) {
    if (mean == 0) return Value::number(1);
    if (x > 1000) return out(sp::reg_gamma_q(x + 1, mean));
    double s = 0;
    for (double k = 0; k <= x; k += 1) s += std::exp(k * std::log(mean) - mean - sp::ln_gamma(k + 1));
    return out(std::min(s, 1.0));
  }
  if (mean == 0) return Value::number(x == 0 ? 1 : 0);
  return out(std::exp(x * std::log(mean) - mean - sp::ln_gamma(x + 1)));
}

Value fn_hypgeom_dist(Args args, Ctx&) {
  Reader r(args);
  const double s = r.truncated(), ns = r.truncated(), ps = r.truncated(), np = r.truncated();
  const bool cum = r.flag_or(false);
  if (r.failed()) return r.error();
  const double lo = std::max(0.0, ns - np + ps);
  if (s > std::min(ns, ps) || ps > np || ns > np || s < 0 || ns <= 0 || ps <= 0 || np <= 0 || s < lo)
    return num_error();
  auto h = [&](double j) { return std::exp(ln_choose(ps, j) + ln_choose(np - ps, ns - j) - ln_choose(np, ns)); };
  if (!cum) return out(h(s));
  if (s - lo > 1'000'000 || lo + 1 == lo) return num_error();
  double sum = 0;
  for (double j = lo; j <= s; j += 1) sum += h(j);
  return out(std::min(sum, 1.0));
}

Value fn_fisher(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num();
  if (r.failed()) return r.error();
  if (std::fabs(x) >= 1) return num_error();
  return out(0.5 * std::log((1 + x) / (1 - x)));
}

Value fn_fisherinv(Args args, Ctx&) {
  Reader r(args);
  const double y = r.num();
  if (r.failed()) return r.error();
  return out(std::tanh(y));
}

}  // namespace tabulex_functions::stat
