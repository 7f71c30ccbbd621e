// Rounding, multiples and remainders. Results that would show binary noise are
// brought to 15 significant digits at fixed points, and ROUND rounds the
// printed decimal digits, so 2.675 rounds to 2.68 and MOD(5.3, 1) is 0.3.
#include <algorithm>
#include <cmath>

#include "tabulex/functions/math/math.hpp"

namespace tabulex_functions::math {
namespace {

using util::sig15;

// The digit count of ROUND and its siblings: truncated, clamped, NaN as 0.
int64_t digits_of(double d) {
  if (std::isnan(d)) return 0;
  return static_cast<int64_t>(std::trunc(std::clamp(d, -400.0, 400.0)));
}

double directed(double x, int64_t d, bool up) {
  if (x == 0 || !std::isfinite(x)) return x;
  const double a = sig15(std::fabs(x));
  double magnitude;
  if (d < 0) {
    const double s = std::pow(10.0, static_cast<double>(-d));
    double q = a / s;
    if (q >= 1e17 || !std::isfinite(q)) return x;
    q = sig15(q);
    const double step = up ? std::ceil(q) : std::floor(q);
    magnitude = step == 0 ? 0 : step * s;
  } else {
    const double s = std::pow(10.0, static_cast<double>(d));
    double q = a * s;
    if (q >= 1e17 || !std::isfinite(q)) return x;
    q = sig15(q);
    magnitude = sig15((up ? std::ceil(q) : std::floor(q)) / s);
  }
  return std::copysign(magnitude, x);
}

Value directed_fn(Args args, bool up) {
  return binary(args, [&](double x, double d) { return Res<double>(directed(x, digits_of(d), up)); });
}

// The significance of the .MATH and .PRECISE variants is 1 unless given: an
// empty cell counts as given and reads 0, a blank written in the formula not.
Value math_variant(Args args, bool ceiling) {
  Reader r(args);
  const double x = r.num(), s = r.num_if_given(1), mode = r.num_or(0);
  if (r.failed()) return r.error();
  if (x == 0 || s == 0) return Value::number(0);
  const double sig = std::fabs(s);
  const double e = sig15(x / sig);
  const bool plain = x >= 0 || mode == 0;
  const double step = (plain == ceiling) ? std::ceil(e) : std::floor(e);
  return util::number_cell(sig15(sig * step));
}

Value precise_variant(Args args, bool ceiling) {
  Reader r(args);
  const double x = r.num(), s = r.num_if_given(1);
  if (r.failed()) return r.error();
  if (x == 0 || s == 0) return Value::number(0);
  const double sig = std::fabs(s);
  const double e = sig15(x / sig);
  return util::number_cell(sig15((ceiling ? std::ceil(e) : std::floor(e)) * sig));
}

}  // namespace

Value fn_round(Args args, Ctx&) {
  return binary(args, [](double x, double d) { return Res<double>(util::round_half_away(x, digits_of(d))); });
}
Value fn_roundup(Args args, Ctx&) { return directed_fn(args, true); }
Value fn_rounddown(Args args, Ctx&) { return directed_fn(args, false); }

Value fn_trunc(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), d = r.num_or(0);
  if (r.failed()) return r.error();
  return util::number_cell(directed(x, digits_of(d), false));
}

Value fn_mround(Args args, Ctx&) {
  return binary(args, [](double x, double m) -> Res<double> {
    if (x == 0 || m == 0) return 0.0;
    if ((x > 0) != (m > 0)) return Err(CellError::Num);
    return sig15(util::round_half_away(x / m, 0) * m);
  });
}

Value fn_ceiling(Args args, Ctx&) {
  return binary(args, [](double x, double s) -> Res<double> {
    if (x == 0 || s == 0) return 0.0;
    if (x > 0 && s < 0) return Err(CellError::Num);
    return sig15(std::ceil(sig15(x / s)) * s);
  });
}

Value fn_floor(Args args, Ctx&) {
  return binary(args, [](double x, double s) -> Res<double> {
    if (s == 0) return x == 0 ? Res<double>(0.0) : Err(CellError::Div0);
    if (x == 0) return 0.0;
    if (x > 0 && s < 0) return Err(CellError::Num);
    return sig15(std::floor(sig15(x / s)) * s);
  });
}

Value fn_ceiling_math(Args args, Ctx&) { return math_variant(args, true); }
Value fn_floor_math(Args args, Ctx&) { return math_variant(args, false); }
Value fn_ceiling_precise(Args args, Ctx&) { return precise_variant(args, true); }
Value fn_floor_precise(Args args, Ctx&) { return precise_variant(args, false); }

Value fn_int(Args args, Ctx&) {
  return unary(args, [](double x) { return Res<double>(std::floor(x)); });
}

Value fn_even(Args args, Ctx&) {
  return unary(args, [](double x) {
    double b = std::ceil(sig15(std::fabs(x)));
    if (std::fmod(b, 2) != 0) b += 1;
    return Res<double>(std::copysign(b, x));
  });
}

Value fn_odd(Args args, Ctx&) {
  return unary(args, [](double x) {
    double b = std::ceil(sig15(std::fabs(x)));
    if (std::fmod(b, 2) == 0) b += 1;
    return Res<double>(std::copysign(b, x));
  });
}

Value fn_mod(Args args, Ctx&) {
  return binary(args, [](double x, double d) -> Res<double> {
    if (d == 0) return Err(CellError::Div0);
    const double r = x - std::floor(x / d) * d;
    if (r != 0 && (r < 0) != (d < 0)) return r + d;
    if (std::fabs(r) >= std::fabs(d)) return 0.0;
    return sig15(r);
  });
}

Value fn_quotient(Args args, Ctx&) {
  return binary(args, [](double x, double d) -> Res<double> {
    if (d == 0) return Err(CellError::Div0);
    return std::trunc(sig15(x / d));
  });
}

}  // namespace tabulex_functions::math
