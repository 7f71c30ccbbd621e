// Readers of decimal and integer text. std::from_chars rejects a leading "+"
// and leaves its output untouched when the value is out of range, so the sign
// is handled here and an out-of-range result is mapped to infinity or zero by
// the decimal exponent of the text.
#include <charconv>
#include <cmath>
#include <limits>

#include "support/text.hpp"
#include "tabulex/core/parse.hpp"

namespace tabulex_core::parse {
namespace {

// The decimal exponent of the leading significant digit of a validated text
// without sign; saturates far beyond any double's range. Used only on overflow
// or underflow, so the exact size of a huge exponent does not matter.
int64_t leading_exponent(std::string_view s) {
  int64_t int_digits = 0;
  int64_t leading_frac_zeros = 0;
  bool seen_nonzero = false;
  bool after_point = false;
  size_t i = 0;
  for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
    const char c = s[i];
    if (c == '.') {
      after_point = true;
    } else if (!after_point) {
      if (seen_nonzero || c != '0') {
        seen_nonzero = true;
        ++int_digits;
      }
    } else if (!seen_nonzero) {
      if (c == '0') {
        ++leading_frac_zeros;
      } else {
        seen_nonzero = true;
      }
    }
  }
  int64_t exp = 0;
  if (i < s.size()) {
    ++i;
    bool neg = false;
    if (s[i] == '+' || s[i] == '-') neg = s[i++] == '-';
    for (; i < s.size(); ++i) exp = std::min<int64_t>(exp * 10 + (s[i] - '0'), 1'000'000'000);
    if (neg) exp = -exp;
  }
  const int64_t lead = int_digits > 0 ? int_digits - 1 : -leading_frac_zeros - 1;
  return lead + exp;
}

bool valid_decimal_syntax(std::string_view s) {
  size_t i = 0;
  size_t digits = 0;
  while (i < s.size() && support::text::is_digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && support::text::is_digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t exp_at = i;
    while (i < s.size() && support::text::is_digit(s[i])) ++i;
    if (i == exp_at) return false;
  }
  return i == s.size();
}

}  // namespace

std::optional<double> read_decimal(std::string_view s) {
  bool neg = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    neg = s.front() == '-';
    s.remove_prefix(1);
  }
  const double sign = neg ? -1.0 : 1.0;
  if (support::text::iequals_ascii(s, "inf") || support::text::iequals_ascii(s, "infinity")) {
    return sign * std::numeric_limits<double>::infinity();
  }
  if (support::text::iequals_ascii(s, "nan")) return std::numeric_limits<double>::quiet_NaN();
  if (!valid_decimal_syntax(s)) return std::nullopt;
  double x = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), x, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    x = leading_exponent(s) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
    return std::nullopt;
  }
  return sign * x;
}

std::optional<int64_t> read_integer(std::string_view s) {
  bool neg = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    neg = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  // Accumulate negatively so that the most negative value fits.
  int64_t n = 0;
  for (char c : s) {
    if (!support::text::is_digit(c)) return std::nullopt;
    if (__builtin_mul_overflow(n, int64_t{10}, &n) || __builtin_sub_overflow(n, c - '0', &n)) {
      return std::nullopt;
    }
  }
  if (neg) return n;
  if (n == std::numeric_limits<int64_t>::min()) return std::nullopt;
  return -n;
}

}  // namespace tabulex_core::parse
