// The Bessel functions of integer order n in [0, 100000]. J uses Bessel's
// integral by the trapezoidal rule (exact to rounding for n <= |x|; its two
// symmetric halves summed once), the power series or Miller's backward
// recurrence where n > |x| (there the value lies far below the integral's
// absolute rounding noise), and the large-argument expansion past 4,000,000
// points. Y and K recur upward from orders 0 and 1.
// Every loop is bounded by the order, the point count or a fixed term limit.
#include <cmath>
#include <vector>

#include "tabulex/functions/engineering/engineering.hpp"
#include "tabulex/functions/special/special.hpp"

namespace tabulex_functions::engineering {

namespace {

constexpr double PI = 3.141592653589793;
constexpr double TWO_PI = 6.283185307179586;
constexpr double TWO_OVER_PI = 0.6366197723675814;
constexpr double FOUR_OVER_PI = 1.2732395447351628;
constexpr double EULER = 0.5772156649015329;

// x, then the order truncated; an order outside [0, 100000] is #NUM!.
struct XN {
  double x = 0;
  int n = 0;
};
Res<XN> read_xn(Args args) {
  Reader r(args);
  const double x = r.num(), n = r.truncated();
  if (r.failed()) return Err(r.err());
  if (!(n >= 0 && n <= 100'000)) return Err(CellError::Num);
  return XN{x, static_cast<int>(n)};
}

// The large-argument expansion's two sums for mu = 4 n^2 at |x|.
struct Asymptotic {
  double p = 0, q = 0;
};
Asymptotic asymptotic(double ax, double mu) {
  Asymptotic s;
  double a = 1, previous = INFINITY;
  for (int k = 0; k < 200; ++k) {
    if (std::fabs(a) > previous) break;
    const double term = k % 4 >= 2 ? -a : a;
    (k % 2 == 0 ? s.p : s.q) += term;
    if (std::fabs(a) < 1e-17) break;
    previous = std::fabs(a);
    const double odd = 2.0 * k + 1;
    a = a * (mu - odd * odd) / (8.0 * (k + 1) * ax);
  }
  return s;
}

// J_n(x) by the power series, for x^2/4 small against n + 1, where its terms
// shrink from the first and cannot cancel.
double j_series(double x, int n) {
  const double q = x * x / 4;
  double sum = 1, t = 1;
  for (int m = 1; m <= 1000; ++m) {
    t *= -q / (static_cast<double>(m) * (m + n));
    sum += t;
    if (std::fabs(t) < std::fabs(sum) * 1e-17) break;
  }
  const double lead = std::exp(n * std::log(std::fabs(x) / 2) - special::ln_gamma(n + 1.0));
  const double value = lead * sum;
  return x < 0 && n % 2 == 1 ? -value : value;
}

// J_n(x) for n > |x| by Miller's backward recurrence from an even start well
// above n, normalised by J_0 + 2 (J_2 + J_4 + ...) = 1.
double j_miller(double x, int n) {
  const double ax = std::fabs(x);
  int m = n + static_cast<int>(std::sqrt(40.0 * n)) + 30;
  m += m % 2;
  double above = 0, j = 1e-30, at_n = 0, even_sum = 0;
  for (int k = m; k >= 1; --k) {
    const double below = 2.0 * k / ax * j - above;
    above = j;
    j = below;
    if (std::fabs(j) > 1e250) {
      j *= 1e-250;
      above *= 1e-250;
      at_n *= 1e-250;
      even_sum *= 1e-250;
    }
    if (k - 1 == n) at_n = j;
    if ((k - 1) % 2 == 0 && k - 1 > 0) even_sum += j;
  }
  const double value = at_n / (j + 2 * even_sum);
  return x < 0 && n % 2 == 1 ? -value : value;
}

// Points k and N - k carry the same term, cos(2 pi n - t) = cos(t) for whole
// n, so the sum walks the first half once and counts it twice: half the
// sines and cosines, and the smaller arguments round less.
double j_trapezoid(double x, int n, double points) {
  const double step = TWO_PI / points;
  const auto term = [&](double k) { return std::cos(k * step * n - x * std::sin(k * step)); };
  double half = 0;
  for (double k = 1; 2 * k < points; ++k) half += term(k);
  double sum = term(0) + 2 * half;
  if (std::fmod(points, 2) == 0) sum += term(points / 2);
  return sum / points;
}

Res<double> bessel_j(double x, int n) {
  const double ax = std::fabs(x);
  if (n > ax) {
    if (x * x / 4 <= 0.5 * (n + 1)) return j_series(x, n);
    return j_miller(x, n);
  }
  const double points = std::ceil((ax + n) * 2 + 64);
  if (points <= 4'000'000) return j_trapezoid(x, n, points);
  const Asymptotic a = asymptotic(ax, 4.0 * n * n);
  const double chi = ax - (n / 2.0 + 0.25) * PI, s = std::sqrt(2 / (PI * ax));
  const double j = s * (a.p * std::cos(chi) - a.q * std::sin(chi));
  const double companion = s * (a.p * std::sin(chi) + a.q * std::cos(chi));
  if (!std::isfinite(j) || !std::isfinite(companion)) return Err(CellError::Num);
  return x < 0 && n % 2 == 1 ? -j : j;
}

// Y_0 and Y_1 at x > 0.
Res<std::pair<double, double>> y01(double x) {
  if (x > 25) {
    const double s = std::sqrt(2 / (PI * x));
    double out[2];
    for (int order = 0; order < 2; ++order) {
      const Asymptotic a = asymptotic(x, order == 0 ? 0 : 4);
      const double chi = x - (order == 0 ? 0.7853981633974483 : 2.356194490192345);
      out[order] = s * (a.p * std::sin(chi) + a.q * std::cos(chi));
      const double companion = s * (a.p * std::cos(chi) - a.q * std::sin(chi));
      if (!std::isfinite(out[order]) || !std::isfinite(companion)) return Err(CellError::Num);
    }
    return std::pair{out[0], out[1]};
  }
  const int l = static_cast<int>(std::ceil(x));
  const int s = static_cast<int>(std::floor(std::sqrt(40 * std::max(x, 1.0))));
  int m = l + s + 30;
  m += m % 2;
  std::vector<double> j(static_cast<size_t>(m) + 2, 0.0);
  j[static_cast<size_t>(m)] = 1e-30;
  for (int k = m; k >= 1; --k) {
    double v = 2.0 * k / x * j[static_cast<size_t>(k)] - j[static_cast<size_t>(k) + 1];
    if (std::fabs(v) > 1e250) {
      for (double& e : j) e *= 1e-250;
      v *= 1e-250;
    }
    j[static_cast<size_t>(k) - 1] = v;
  }
  double c = j[0];
  for (int k = 2; k <= m; k += 2) c += 2 * j[static_cast<size_t>(k)];
  if (c != 0)
    for (double& e : j) e /= c;
  const double h = std::log(x / 2) + EULER;
  double g0 = 0, g1 = 0;
  for (int k = 1; k <= m / 2; ++k) {
    const double sign = k % 2 == 0 ? 1 : -1;
    const auto i = static_cast<size_t>(2 * k);
    g0 += sign * j[i] / k;
    g1 += sign * (j[i - 1] - j[i + 1]) / k;
  }
  const double y0 = TWO_OVER_PI * h * j[0] - FOUR_OVER_PI * g0;
  const double y1 = TWO_OVER_PI * g1 + TWO_OVER_PI * (h * j[1] - j[0] / x);
  if (!std::isfinite(y0) || !std::isfinite(y1)) return Err(CellError::Num);
  return std::pair{y0, y1};
}

// K_nu(x) = integral over t >= 0 of exp(-x cosh t) cosh(nu t), trapezoids of 0.02.
double k_integral(double x, double nu) {
  constexpr double LN2 = 0.6931471805599453;
  double sum = std::exp(-x) / 2;
  for (int i = 1; i < 40'000; ++i) {
    const double t = i * 0.02, u = std::fabs(nu * t);
    const double ln_cosh = std::log1p(std::exp(-2 * u)) + u - LN2;
    const double f = std::exp(ln_cosh - x * std::cosh(t));
    sum += f;
    if (f < sum * 1e-18 && x * std::cosh(t) > 50) break;
  }
  return sum * 0.02;
}

// Upward recurrence from orders 0 and 1: next = (2k/x) cur + sign * prev.
Res<double> recur(double x, int n, double v0, double v1, double sign) {
  if (n == 0) return v0;
  double prev = v0, cur = v1;
  for (int k = 1; k < n; ++k) {
    const double next = 2.0 * k / x * cur + sign * prev;
    if (!std::isfinite(next)) return Err(CellError::Num);
    prev = cur;
    cur = next;
  }
  return cur;
}

}  // namespace

Value besselj(Args args, Ctx&) {
  const Res<XN> a = read_xn(args);
  if (!a) return Value::error(a.error());
  return util::finish_num(bessel_j(a->x, a->n));
}

Value bessely(Args args, Ctx&) {
  const Res<XN> a = read_xn(args);
  if (!a) return Value::error(a.error());
  if (a->x <= 0) return Value::error(CellError::Num);
  const auto y = y01(a->x);
  if (!y) return Value::error(y.error());
  return util::finish_num(recur(a->x, a->n, y->first, y->second, -1));
}

Value besseli(Args args, Ctx&) {
  const Res<XN> a = read_xn(args);
  if (!a) return Value::error(a.error());
  const double x = a->x;
  const int n = a->n;
  if (x == 0) return Value::number(n == 0 ? 1 : 0);
  const double lead = n * std::log(std::fabs(x) / 2) - special::ln_gamma(n + 1.0);
  const double q = x * x / 4;
  double sum = 1, t = 1;
  for (int m = 1; m <= 1'000'000; ++m) {
    t = t * q / ((static_cast<double>(m) + n) * m);
    sum += t;
    // An overflowed sum stays overflowed: answer now, not after a million terms.
    if (!std::isfinite(sum)) return Value::error(CellError::Num);
    if (sum * 1e-17 > t) break;
  }
  const double value = std::exp(std::log(sum) + lead);
  if (!std::isfinite(value)) return Value::error(CellError::Num);
  return util::number_cell(x < 0 && n % 2 == 1 ? -value : value);
}

Value besselk(Args args, Ctx&) {
  const Res<XN> a = read_xn(args);
  if (!a) return Value::error(a.error());
  if (a->x <= 0) return Value::error(CellError::Num);
  return util::finish_num(recur(a->x, a->n, k_integral(a->x, 0), k_integral(a->x, 1), 1));
}

}  // namespace tabulex_functions::engineering
