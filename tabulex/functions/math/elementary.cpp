// Signs, roots, powers, exponentials, logarithms, PI and the random numbers.
#include <algorithm>
#include <cmath>

#include "tabulex/functions/math/math.hpp"

namespace tabulex_functions::math {

constexpr double PI = 3.141592653589793;

Value fn_abs(Args args, Ctx&) {
  return unary(args, [](double x) { return Res<double>(std::fabs(x)); });
}

Value fn_sign(Args args, Ctx&) {
  return unary(args, [](double x) { return Res<double>(x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0); });
}

Value fn_sqrt(Args args, Ctx&) {
  return unary(args, [](double x) { return x < 0 ? Res<double>(Err(CellError::Num)) : std::sqrt(x); });
}

Value fn_sqrtpi(Args args, Ctx&) {
  return unary(args, [](double x) { return x < 0 ? Res<double>(Err(CellError::Num)) : std::sqrt(x * PI); });
}

Value fn_power(Args args, Ctx&) {
  return binary(args, [](double x, double p) -> Res<double> {
    if (x == 0) {
      if (p > 0) return 0.0;
      if (p < 0) return Err(CellError::Div0);
      return Err(CellError::Num);
    }
    if (x < 0 && std::trunc(p) != p) return Err(CellError::Num);
    return std::pow(x, p);
  });
}

Value fn_exp(Args args, Ctx&) {
  return unary(args, [](double x) { return Res<double>(std::exp(x)); });
}

Value fn_ln(Args args, Ctx&) {
  return unary(args, [](double x) { return x <= 0 ? Res<double>(Err(CellError::Num)) : std::log(x); });
}

Value fn_log10(Args args, Ctx&) {
  return unary(args, [](double x) { return x <= 0 ? Res<double>(Err(CellError::Num)) : std::log10(x); });
}

Value fn_log(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), base = r.num_or(10);
  if (r.failed()) return r.error();
  if (x <= 0 || base <= 0) return Value::error(CellError::Num);
  if (base == 1) return Value::error(CellError::Div0);
  if (base == 10) return util::number_cell(std::log10(x));
  if (base == 2) return util::number_cell(std::log2(x));
  return util::number_cell(std::log(x) / std::log(base));
}

Value fn_pi(Args, Ctx&) { return Value::number(PI); }

Value fn_rand(Args, Ctx& ctx) { return util::number_cell(ctx.random()); }

Value fn_randbetween(Args args, Ctx& ctx) {
  Reader in(args);
  const double lo = std::ceil(in.num()), hi = std::floor(in.num());
  if (in.failed()) return in.error();
  if (lo > hi) return Value::error(CellError::Num);
  const double r = std::clamp(ctx.random(), 0.0, 1.0);
  return util::number_cell(std::min(lo + std::floor(r * (hi - lo + 1)), hi));
}

}  // namespace tabulex_functions::math
