// General number text. Digits come from correctly rounded conversions: the
// shortest round-trip digits when they number 15 or fewer (then they equal
// the 15-digit rounding of the exact value), else an explicit 15-digit
// rounding. Text is then laid out from the digits and the decimal exponent.
#include "tabulex/core/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace tabulex_core::value {
namespace {

struct Decimal {
  bool negative = false;
  char digits[40] = {};
  int count = 0;     // significant digits, trailing zeros removed (at least 1)
  int exponent = 0;  // value = 0.d1d2... x 10^(exponent+1)
};

// Splits the output of to_chars in scientific form ("-d.ddde+XX") into digits and exponent.
Decimal split_scientific(const char* first, const char* last) {
  Decimal d;
  const char* p = first;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p < last && *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.count++] = *p;
  }
  if (p < last) {
    ++p;
    const bool neg_exp = *p == '-';
    if (*p == '+' || *p == '-') ++p;  // from_chars would reject the "+"
    int e = 0;
    for (; p < last; ++p) e = e * 10 + (*p - '0');
    d.exponent = neg_exp ? -e : e;
  }
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 1 && d.digits[0] == '0') d.negative = false;  // "-0" reads as "0"
  return d;
}

Decimal to_decimal(double x, int significant) {
  char buf[64];
  // Subnormals carry fewer than 15 digits of precision, so their shortest
  // digits can be coarser than the 15-digit rounding.
  if (significant == 15 && std::fabs(x) >= std::numeric_limits<double>::min()) {
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    Decimal d = split_scientific(buf, r.ptr);
    if (d.count <= 15) return d;
  }
  const int precision = significant > 0 ? significant - 1 : 0;
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, precision);
  return split_scientific(buf, r.ptr);
}

void append_exponent(std::string& out, int e) {
  out += 'E';
  out += e < 0 ? '-' : '+';
  const int a = std::abs(e);
  if (a < 10) out += '0';
  out += std::to_string(a);
}

std::string sci_from(const Decimal& d) {
  std::string out;
  if (d.negative) out += '-';
  out += d.digits[0];
  if (d.count > 1) {
    out += '.';
    out.append(d.digits + 1, static_cast<size_t>(d.count - 1));
  }
  append_exponent(out, d.exponent);
  return out;
}

std::string fixed_from(const Decimal& d) {
  std::string out;
  if (d.negative) out += '-';
  if (d.exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-d.exponent - 1), '0');
    out.append(d.digits, static_cast<size_t>(d.count));
    return out;
  }
  const int int_digits = d.exponent + 1;
  if (d.count <= int_digits) {
    out.append(d.digits, static_cast<size_t>(d.count));
    out.append(static_cast<size_t>(int_digits - d.count), '0');
    return out;
  }
  out.append(d.digits, static_cast<size_t>(int_digits));
  out += '.';
  out.append(d.digits + int_digits, static_cast<size_t>(d.count - int_digits));
  return out;
}

}  // namespace

std::string number_to_text(double x) {
  if (x == 0 || !std::isfinite(x)) return "0";
  const double a = std::fabs(x);
  if (a < 1e-9 || a >= 1e15) return sci_text(x, 15);
  if (a < 1e15 && x == std::trunc(x)) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(x));
    return std::string(buf, r.ptr);
  }
  return fixed_from(to_decimal(x, 15));
}

std::string sci_text(double x, int digits) {
  if (!std::isfinite(x)) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    return std::string(buf, r.ptr);
  }
  return sci_from(to_decimal(x, digits));
}

std::string trim_decimal(std::string_view s) {
  if (s.find('.') == std::string_view::npos) return std::string(s);
  while (!s.empty() && s.back() == '0') s.remove_suffix(1);
  while (!s.empty() && s.back() == '.') s.remove_suffix(1);
  if (s == "-0") return "0";
  return std::string(s);
}

double round15(double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  char buf[40];
  const auto w = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
  double out = x;
  // Rounding up near the largest double can leave the range; from_chars then
  // leaves `out` untouched, but the nearest double of that text is infinity.
  if (std::from_chars(buf, w.ptr, out).ec == std::errc::result_out_of_range) {
    return std::copysign(std::numeric_limits<double>::infinity(), x);
  }
  return out;
}

}  // namespace tabulex_core::value
