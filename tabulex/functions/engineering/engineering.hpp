// The engineering functions: number bases and two's complement, bitwise
// operations, the error function, complex numbers held as texts such as 3+4i,
// unit conversion and the Bessel functions. Every row reads its arguments in
// order with the shared reader; the first failure is the result, and numbers
// leave through util::number_cell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tabulex/functions/reader.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/functions/util.hpp"

namespace tabulex_functions::engineering {

using tabulex_core::value::CellError;
using util::Err;
using util::Res;

// --- number bases -------------------------------------------------------
// Digits of a non-negative whole number, 0-9 then upper-case letters.
std::string to_radix(uint64_t v, unsigned base);
// v written in `base` (2, 8 or 16): negatives as the ten-digit two's
// complement of the base's width, optionally padded with zeros to `places`.
Res<std::string> format_base(double v, unsigned base, std::optional<double> places);

// --- complex numbers ----------------------------------------------------
struct Cx {
  double re = 0, im = 0;
  Cx add(Cx o) const { return {re + o.re, im + o.im}; }
  Cx mul(Cx o) const { return {re * o.re - im * o.im, im * o.re + re * o.im}; }
  bool is_zero() const { return re == 0 && im == 0; }
};
// A complex argument as read: the number and its suffix ('i', 'j', or 0 for a
// value that carried none).
struct ReadCx {
  Cx z;
  char suffix = 0;
};

// A decimal real in the strict form of complex texts (no white space).
std::optional<double> parse_real(std::string_view s);
Res<ReadCx> cx_of(const Value& v);
// The next argument of `r` read as a complex number; a failure is recorded in r.
ReadCx cx_arg(Reader& r);
// Rounded to 15 significant digits.
double clean(double x);
Value fmt_complex(double re, double im, char suffix);
// n / d by scaled division, so neither |d|^2 nor the products overflow or
// underflow; #NUM! for a zero divisor.
Res<Cx> cx_div(Cx n, Cx d);

// clang-format off
#define TABULEX_ENGINEERING_IMPLS(X)                                                              \
  X(bin2dec) X(bin2hex) X(bin2oct) X(dec2bin) X(dec2hex) X(dec2oct) X(hex2bin) X(hex2dec)          \
  X(hex2oct) X(oct2bin) X(oct2dec) X(oct2hex) X(bitand_fn) X(bitor_fn) X(bitxor_fn) X(bitlshift)   \
  X(bitrshift) X(delta) X(gestep) X(erf_fn) X(erf_precise) X(erfc_fn) X(complex) X(imabs)          \
  X(imaginary) X(imreal) X(imargument) X(imconjugate) X(imcos) X(imcosh) X(imcot) X(imcsc)         \
  X(imcsch) X(imdiv) X(imexp) X(imln) X(imlog10) X(imlog2) X(impower) X(improduct) X(imsec)        \
  X(imsech) X(imsin) X(imsinh) X(imsqrt) X(imsub) X(imsum) X(imtan) X(besselj) X(bessely)      \
  X(besseli) X(besselk) X(convert)
// clang-format on
#define TABULEX_ENGINEERING_IMPL(name) Value name(Args args, Ctx& ctx);
TABULEX_ENGINEERING_IMPLS(TABULEX_ENGINEERING_IMPL)
#undef TABULEX_ENGINEERING_IMPL

}  // namespace tabulex_functions::engineering
