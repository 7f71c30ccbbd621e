// Implementations of the mathematical rows of the function table, grouped by
// family in the files beside this header, plus the helpers the families share.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tabulex/functions/reader.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/functions/util.hpp"

namespace tabulex_functions::math {

using tabulex_core::value::CellError;
using util::Err;
using util::Res;

// Reads argument 0 as a number and finishes f's result.
template <class F>
Value unary(Args args, F f) {
  Reader r(args);
  const double x = r.num();
  if (r.failed()) return r.error();
  return util::finish_num(f(x));
}

// Reads arguments 0 and 1 as numbers and finishes f's result.
template <class F>
Value binary(Args args, F f) {
  Reader r(args);
  const double x = r.num(), y = r.num();
  if (r.failed()) return r.error();
  return util::finish_num(f(x, y));
}

// binom(n, k) for whole n >= k >= 0, or #NUM! when it overflows.
Res<double> binom(double n, double k);

// A matrix of numbers read from one argument: the first element that is not a
// number ends the reading (its own error, else #VALUE!).
struct Matrix {
  uint64_t rows = 0, cols = 0;
  std::vector<double> v;
  double& at(uint64_t r, uint64_t c) { return v[r * cols + c]; }
};
Res<Matrix> matrix(const Value& v);

// Whole numbers of all arguments, each in [0, 2^53).
Res<std::vector<uint64_t>> integer_args(Args args);

// The conditional-aggregation shared routines.
Res<std::vector<double>> if_numbers(Args args);
Res<std::vector<uint8_t>> criteria_mask(Args args, size_t first, uint64_t rows, uint64_t cols);
Res<std::vector<double>> ifs_numbers(Args args);

// Argument kinds of the criteria-pair rows: SUMIFS and its siblings take the
// value range whole and then (range, criterion) pairs; COUNTIFS only pairs.
extern const std::array<uint8_t, 256> SUMIFS_SCAL;
extern const std::array<uint8_t, 256> COUNTIFS_SCAL;

#define TABULEX_MATH_IMPL(name) Value fn_##name(Args, Ctx&);
// clang-format off
#define TABULEX_MATH_IMPLS(X)                                                                    \
  X(sum) X(percentof) X(sumsq) X(sumproduct) X(sumx2my2) X(sumx2py2) X(sumxmy2) X(product)      \
  X(round) X(roundup) X(rounddown) X(mround) X(ceiling) X(ceiling_math) X(ceiling_precise)        \
  X(floor) X(floor_math) X(floor_precise) X(int) X(trunc) X(mod) X(quotient) X(abs) X(sign)     \
  X(sqrt) X(sqrtpi) X(power) X(exp) X(ln) X(log) X(log10) X(pi) X(rand) X(randbetween) X(fact)   \
  X(factdouble) X(combin) X(combina) X(permut) X(permutationa) X(gcd) X(lcm) X(even) X(odd)      \
  X(sin) X(cos) X(tan) X(asin) X(acos) X(atan) X(atan2) X(sinh) X(cosh) X(tanh) X(asinh)         \
  X(acosh) X(atanh) X(cot) X(coth) X(csc) X(csch) X(sec) X(sech) X(acot) X(acoth) X(degrees)     \
  X(radians) X(roman) X(arabic) X(base) X(decimal) X(mmult) X(mdeterm) X(minverse) X(munit)      \
  X(seriessum) X(multinomial) X(sumif) X(sumifs) X(countif) X(countifs) X(averageif)             \
  X(averageifs) X(maxifs) X(minifs)
// clang-format on
TABULEX_MATH_IMPLS(TABULEX_MATH_IMPL)

}  // namespace tabulex_functions::math
