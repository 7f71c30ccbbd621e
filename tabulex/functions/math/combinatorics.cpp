// Factorials, combinations, permutations, GCD, LCM and MULTINOMIAL. Exact
// running products up to ten million factors, the log-gamma form beyond.
#include <cmath>
#include <numeric>

#include "tabulex/functions/math/math.hpp"
#include "tabulex/functions/special/special.hpp"

namespace tabulex_functions::math {

Res<double> binom(double n, double k) {
  double j = std::min(k, n - k);
  if (std::isnan(n - k)) j = k;
  if (j > 10'000'000) {
    const double r = std::exp(special::ln_gamma(n + 1) - special::ln_gamma(j + 1) - special::ln_gamma(n - j + 1));
    if (!std::isfinite(r)) return Err(CellError::Num);
    return r;
  }
  double r = 1;
  for (double f = 1; f <= j; f += 1) {
    r *= (n - j + f);
    r /= f;
    if (!std::isfinite(r)) return Err(CellError::Num);
  }
  if (r < 9e15) r = std::round(r);
  return r;
}

Res<std::vector<uint64_t>> integer_args(Args args) {
  auto xs = util::numbers(args);
  if (!xs) return Err(xs.error());
  std::vector<uint64_t> out;
  for (double x : *xs) {
    const double t = std::trunc(x);
    if (!(t >= 0) || t >= util::TWO_53) return Err(CellError::Num);
    out.push_back(static_cast<uint64_t>(t));
  }
  return out;
}

Value fn_fact(Args args, Ctx&) {
  return unary(args, [](double x) -> Res<double> {
    const double n = std::trunc(x);
    if (!(n >= 0) || n > 170) return Err(CellError::Num);
    double p = 1;
    for (double b = 2; b <= n; b += 1) p *= b;
    return p;
  });
}

Value fn_factdouble(Args args, Ctx&) {
  return unary(args, [](double x) -> Res<double> {
    const double n = std::trunc(x);
    if (!(n >= -1) || n > 300) return Err(CellError::Num);
    double p = 1;
    for (double b = n; b > 1; b -= 2) p *= b;
    return p;
  });
}

Value fn_combin(Args args, Ctx&) {
  return binary(args, [](double a, double b) -> Res<double> {
    const double n = std::trunc(a), k = std::trunc(b);
    if (k > n || n < 0 || k < 0) return Err(CellError::Num);
    return binom(n, k);
  });
}

Value fn_combina(Args args, Ctx&) {
  return binary(args, [](double a, double b) -> Res<double> {
    const double n = std::trunc(a), k = std::trunc(b);
    if (n < 0 || k < 0 || (n == 0 && k > 0)) return Err(CellError::Num);
    if (k == 0) return 1.0;
    return binom(n + k - 1, k);
  });
}

Value fn_permut(Args args, Ctx&) {
  return binary(args, [](double a, double b) -> Res<double> {
    const double n = std::trunc(a), k = std::trunc(b);
    if (n < k || n < 0 || k < 0) return Err(CellError::Num);
    double p = 1;
    for (double i = 0; i < k; i += 1) {
      p *= n - i;
      if (!std::isfinite(p)) return Err(CellError::Num);
    }
    return p;
  });
}

Value fn_permutationa(Args args, Ctx&) {
  return binary(args, [](double a, double b) -> Res<double> {
    const double n = std::trunc(a), k = std::trunc(b);
    if (n < 0 || k < 0) return Err(CellError::Num);
    return std::pow(n, k);
  });
}

Value fn_gcd(Args args, Ctx&) {
  auto xs = integer_args(args);
  if (!xs) return Value::error(xs.error());
  uint64_t g = 0;
  for (uint64_t v : *xs) g = std::gcd(g, v);
  return Value::number(static_cast<double>(g));
}

Value fn_lcm(Args args, Ctx&) {
  auto xs = integer_args(args);
  if (!xs) return Value::error(xs.error());
  uint64_t x = 1;
  for (uint64_t v : *xs) {
    if (v == 0) return Value::number(0);
    const uint64_t step = x / std::gcd(x, v);
    // The running value stays below 2^53, so only the product can overflow.
    if (step != 0 && v > (uint64_t{1} << 53) / step) return Value::error(CellError::Num);
    x = v * step;
    if (x >= (uint64_t{1} << 53)) return Value::error(CellError::Num);
  }
  return Value::number(static_cast<double>(x));
}

Value fn_multinomial(Args args, Ctx&) {
  auto xs = util::numbers(args);
  if (!xs) return Value::error(xs.error());
  double s = 0, product = 1;
  for (double x : *xs) {
    const double v = std::trunc(x);
    if (v < 0) return Value::error(CellError::Num);
    s += v;
    auto b = binom(s, v);
    if (!b) return Value::error(b.error());
    product *= *b;
    if (!std::isfinite(product)) return Value::error(CellError::Num);
  }
  return util::number_cell(product);
}

}  // namespace tabulex_functions::math
