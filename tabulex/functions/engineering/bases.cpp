// Base conversions between binary, octal, decimal and hexadecimal texts, the
// bitwise functions, DELTA, GESTEP and the error-function rows. Negative
// numbers are ten-digit two's complements of 10, 30 or 40 bits; bitwise
// operands are whole numbers below 2^48.
#include <cassert>
#include <cmath>

#include "tabulex/core/number_text.hpp"
#include "support/text.hpp"
#include "tabulex/functions/engineering/engineering.hpp"
#include "tabulex/functions/special/special.hpp"

namespace tabulex_functions::engineering {

namespace {

constexpr double TWO_48 = 281474976710656.0;

unsigned width_of(unsigned base) { return base == 2 ? 10 : base == 8 ? 30 : 40; }

int digit_of(char c, unsigned base) {
  int d = 99;
  if (c >= '0' && c <= '9')
    d = c - '0';
  else if (c >= 'A' && c <= 'F')
    d = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    d = c - 'a' + 10;
  return d < static_cast<int>(base) ? d : -1;
}

// The digits of the first argument in base `from`, signed by the width when
// ten digits are written.
Res<double> read_base(Reader& r, unsigned from) {
  const Value v = r.scalar();
  if (r.failed()) return Err(r.err());
  std::string digits;
  if (v.is_error()) return Err(v.as_error());
  if (v.is_bool()) return Err(CellError::Value);
  if (v.is_number()) {
    const double x = v.as_number();
    if (x < 0 || x != std::trunc(x)) return Err(CellError::Num);
    digits = tabulex_core::value::number_to_text(x);
  } else if (v.is_text()) {
    digits = std::string(support::text::trim(v.as_text()));
  }
  if (digits.size() > 10) return Err(CellError::Num);
  uint64_t n = 0;
  for (char c : digits) {
    const int d = digit_of(c, from);
    if (d < 0) return Err(CellError::Num);
    n = n * from + static_cast<uint64_t>(d);
  }
  const unsigned w = width_of(from);
  if (digits.size() == 10 && n >= (uint64_t{1} << (w - 1)))
    return static_cast<double>(static_cast<int64_t>(n) - (int64_t{1} << w));
  return static_cast<double>(n);
}

// `places` when given; an error in it is recorded in r.
std::optional<double> places_arg(Reader& r) {
  if (!r.given()) {
    r.skip();
    return std::nullopt;
  }
  return r.num();
}

Value convert_base(Args args, unsigned from, unsigned to) {
  Reader r(args);
  const Res<double> v = read_base(r, from);
  if (!v) return Value::error(v.error());
  if (to == 10) return util::number_cell(*v);
  const std::optional<double> places = places_arg(r);
  if (r.failed()) return r.error();
  const Res<std::string> s = format_base(*v, to, places);
  return s ? Value::text(*s) : Value::error(s.error());
}

Value dec_to(Args args, unsigned to) {
  Reader r(args);
  const Value v = r.scalar();
  if (r.failed()) return r.error();
  if (v.is_bool()) return Value::error(CellError::Value);
  const double x = std::trunc(r.to_num(v));
  if (r.failed()) return r.error();
  if (std::fabs(x) > 1e15) return Value::error(CellError::Num);
  const std::optional<double> places = places_arg(r);
  if (r.failed()) return r.error();
  const Res<std::string> s = format_base(x, to, places);
  return s ? Value::text(*s) : Value::error(s.error());
}

// A bitwise operand; anything but a whole number in [0, 2^48) is #NUM!.
uint64_t operand(Reader& r) {
  const double x = r.num();
  r.check(x >= 0 && x < TWO_48 && x == std::trunc(x), CellError::Num);
  return r.failed() ? 0 : static_cast<uint64_t>(x);
}

Value bit_op(Args args, uint64_t (*op)(uint64_t, uint64_t)) {
  Reader r(args);
  const uint64_t a = operand(r), b = operand(r);
  if (r.failed()) return r.error();
  return Value::number(static_cast<double>(op(a, b)));
}

// n shifted left by `left` bits (right for a negative count).
Value shift(Args args, int direction) {
  Reader r(args);
  const uint64_t n = operand(r);
  const double s = r.truncated() * direction;
  if (r.failed()) return r.error();
  if (std::fabs(s) > 53) return Value::error(CellError::Num);
  if (s < 0) return Value::number(static_cast<double>(n >> static_cast<int>(-s)));
  const double out = static_cast<double>(n) * std::ldexp(1.0, static_cast<int>(s));
  if (out >= TWO_48) return Value::error(CellError::Num);
  return Value::number(out);
}

}  // namespace

std::string to_radix(uint64_t v, unsigned base) {
  assert(base >= 2 && base <= 36);
  std::string out;
  do {
    const auto d = static_cast<int>(v % base);
    out.insert(out.begin(), static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10));
    v /= base;
  } while (v != 0);
  return out;
}

Res<std::string> format_base(double v, unsigned base, std::optional<double> places) {
  const unsigned w = width_of(base);
  const double half = std::ldexp(1.0, static_cast<int>(w) - 1);
  if (v < -half || v >= half) return Err(CellError::Num);
  if (v < 0) return to_radix(static_cast<uint64_t>(v + 2 * half), base);
  std::string s = to_radix(static_cast<uint64_t>(v), base);
  if (!places) return s;
  const double p = std::trunc(*places);
  if (!(p >= 1 && p <= 10) || p < static_cast<double>(s.size())) return Err(CellError::Num);
  s.insert(0, static_cast<size_t>(p) - s.size(), '0');
  return s;
}

Value bin2dec(Args a, Ctx&) { return convert_base(a, 2, 10); }
Value bin2hex(Args a, Ctx&) { return convert_base(a, 2, 16); }
Value bin2oct(Args a, Ctx&) { return convert_base(a, 2, 8); }
Value oct2bin(Args a, Ctx&) { return convert_base(a, 8, 2); }
Value oct2dec(Args a, Ctx&) { return convert_base(a, 8, 10); }
Value oct2hex(Args a, Ctx&) { return convert_base(a, 8, 16); }
Value hex2bin(Args a, Ctx&) { return convert_base(a, 16, 2); }
Value hex2dec(Args a, Ctx&) { return convert_base(a, 16, 10); }
Value hex2oct(Args a, Ctx&) { return convert_base(a, 16, 8); }
Value dec2bin(Args a, Ctx&) { return dec_to(a, 2); }
Value dec2oct(Args a, Ctx&) { return dec_to(a, 8); }
Value dec2hex(Args a, Ctx&) { return dec_to(a, 16); }

Value bitand_fn(Args a, Ctx&) {
  return bit_op(a, [](uint64_t x, uint64_t y) { return x & y; });
}
Value bitor_fn(Args a, Ctx&) {
  return bit_op(a, [](uint64_t x, uint64_t y) { return x | y; });
}
Value bitxor_fn(Args a, Ctx&) {
  return bit_op(a, [](uint64_t x, uint64_t y) { return x ^ y; });
}
Value bitlshift(Args a, Ctx&) { return shift(a, 1); }
Value bitrshift(Args a, Ctx&) { return shift(a, -1); }

Value delta(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), y = r.num_or(0);
  if (r.failed()) return r.error();
  return Value::number(x == y ? 1 : 0);
}

Value gestep(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), step = r.num_or(0);
  if (r.failed()) return r.error();
  return Value::number(x >= step ? 1 : 0);
}

Value erf_fn(Args args, Ctx&) {
  Reader r(args);
  const double lower = r.num();
  const bool has_upper = r.given();
  const double upper = r.num_if_given(0);
  if (r.failed()) return r.error();
  if (!has_upper) return util::number_cell(special::erf(lower));
  return util::number_cell(special::erf(upper) - special::erf(lower));
}

Value erf_precise(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num();
  if (r.failed()) return r.error();
  return util::number_cell(special::erf(x));
}

Value erfc_fn(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num();
  if (r.failed()) return r.error();
  return util::number_cell(special::erfc(x));
}

}  // namespace tabulex_functions::engineering
