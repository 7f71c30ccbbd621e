// Trigonometric and hyperbolic functions with DEGREES and RADIANS. Periodic
// functions refuse arguments of 2^27 and beyond, where no digit of the
// reduced angle is meaningful any more.
#include <cmath>

#include "tabulex/functions/math/math.hpp"

namespace tabulex_functions::math {
namespace {

constexpr double PI = 3.141592653589793;
constexpr double LIMIT = 134217728.0;  // 2^27

Res<double> num_err() { return Err(CellError::Num); }

template <class F>
Value periodic(Args args, F f) {
  return unary(args, [&](double x) { return std::fabs(x) >= LIMIT ? num_err() : Res<double>(f(x)); });
}

// COT, CSC, COTH, CSCH: 1 / f(x), refusing 0.
template <class F>
Value reciprocal(Args args, F f) {
  return unary(args, [&](double x) -> Res<double> {
    if (std::fabs(x) >= LIMIT) return Err(CellError::Num);
    if (x == 0) return Err(CellError::Div0);
    return 1 / f(x);
  });
}

template <class F>
Value plain(Args args, F f) {
  return unary(args, [&](double x) { return Res<double>(f(x)); });
}

}  // namespace

Value fn_sin(Args a, Ctx&) {
  return periodic(a, [](double x) { return std::sin(x); });
}
Value fn_cos(Args a, Ctx&) {
  return periodic(a, [](double x) { return std::cos(x); });
}
Value fn_tan(Args a, Ctx&) {
  return periodic(a, [](double x) { return std::tan(x); });
}
Value fn_sec(Args a, Ctx&) {
  return periodic(a, [](double x) { return 1 / std::cos(x); });
}
Value fn_sech(Args a, Ctx&) {
  return periodic(a, [](double x) { return 1 / std::cosh(x); });
}
Value fn_cot(Args a, Ctx&) {
  return reciprocal(a, [](double x) { return std::tan(x); });
}
Value fn_csc(Args a, Ctx&) {
  return reciprocal(a, [](double x) { return std::sin(x); });
}
Value fn_coth(Args a, Ctx&) {
  return reciprocal(a, [](double x) { return std::tanh(x); });
}
Value fn_csch(Args a, Ctx&) {
  return reciprocal(a, [](double x) { return std::sinh(x); });
}

Value fn_asin(Args a, Ctx&) {
  return unary(a, [](double x) { return std::fabs(x) > 1 ? num_err() : Res<double>(std::asin(x)); });
}
Value fn_acos(Args a, Ctx&) {
  return unary(a, [](double x) { return std::fabs(x) > 1 ? num_err() : Res<double>(std::acos(x)); });
}
Value fn_atan(Args a, Ctx&) {
  return plain(a, [](double x) { return std::atan(x); });
}
Value fn_sinh(Args a, Ctx&) {
  return plain(a, [](double x) { return std::sinh(x); });
}
Value fn_cosh(Args a, Ctx&) {
  return plain(a, [](double x) { return std::cosh(x); });
}
Value fn_tanh(Args a, Ctx&) {
  return plain(a, [](double x) { return std::tanh(x); });
}
Value fn_asinh(Args a, Ctx&) {
  return plain(a, [](double x) { return std::asinh(x); });
}
Value fn_acosh(Args a, Ctx&) {
  return unary(a, [](double x) { return x < 1 ? num_err() : Res<double>(std::acosh(x)); });
}
Value fn_atanh(Args a, Ctx&) {
  return unary(a,
               [](double x) { return std::fabs(x) >= 1 ? num_err() : Res<double>(0.5 * std::log1p(2 * x / (1 - x))); });
}
Value fn_acot(Args a, Ctx&) {
  return plain(a, [](double x) { return 1.5707963267948966 - std::atan(x); });
}
Value fn_acoth(Args a, Ctx&) {
  return unary(a,
               [](double x) { return std::fabs(x) <= 1 ? num_err() : Res<double>(0.5 * std::log((1 + x) / (x - 1))); });
}
Value fn_degrees(Args a, Ctx&) {
  return plain(a, [](double x) { return x * 180 / PI; });
}
Value fn_radians(Args a, Ctx&) {
  return plain(a, [](double x) { return x * PI / 180; });
}

Value fn_atan2(Args args, Ctx&) {
  return binary(args, [](double x, double y) -> Res<double> {
    if (x == 0 && y == 0) return Err(CellError::Div0);
    return std::atan2(y, x);
  });
}

}  // namespace tabulex_functions::math
