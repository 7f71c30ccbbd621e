// Fifteen-digit decimal forms, fixed splits and the General format. The
// sixteenth digit decides the first rounding; only a sixteenth digit of
// exactly 5 needs the longer expansions that tell a true tie from a near one.
#include "tabulex/numfmt/decimal.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tabulex_numfmt::decimal {
namespace {

// Enough for 800 significant digits, the point, "e", a sign and the exponent.
constexpr std::size_t BUF = 832;

// Writes the n significant digits of |x| (n ≥ 1) as characters into `out` and
// returns the exponent of the first one. x must be finite.
std::int32_t sci_digits(double x, std::size_t n, char* out) {
  char buf[BUF];
  const auto res = std::to_chars(buf, buf + BUF, std::fabs(x), std::chars_format::scientific, int(n - 1));
  const char* end = res.ptr;
  const char* p = buf;
  std::size_t k = 0;
  for (; p != end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9' && k < n) out[k++] = *p;
  }
  for (; k < n; ++k) out[k] = '0';
  std::int32_t exp = 0;
  if (p != end) {
    ++p;
    if (p != end && *p == '+') ++p;
    if (std::from_chars(p, end, exp).ec != std::errc()) exp = 0;
  }
  return exp;
}

bool all_zero(const char* p, std::size_t n) {
  return std::all_of(p, p + n, [](char c) { return c == '0'; });
}

// True when the first 15 digits of this expansion end a tie: the sixteenth is
// 5 and every later one is 0.
bool looks_like_tie(double x, std::size_t n) {
  char d[800];
  sci_digits(x, n, d);
  return d[15] == '5' && all_zero(d + 16, n - 16);
}

void strip_trailing_zeros(std::string& s) {
  while (!s.empty() && s.back() == '0') s.pop_back();
}

std::string exponent_text(std::int32_t e) {
  std::string s = e < 0 ? "-" : "+";
  const std::string mag = std::to_string(std::abs(std::int64_t(e)));
  if (mag.size() < 2) s += '0';
  return s + mag;
}

std::optional<std::string> plain_form(const Digits& dg, bool negative, std::size_t width, std::size_t lead) {
  // Fifteen digits with an exponent of -4 or more end by the 18th decimal;
  // more decimals would only add zeros that are stripped, so a wide column
  // costs no more than a narrow one.
  std::size_t d = std::min<std::size_t>(width - lead >= 2 ? width - lead - 2 : 0, 20);
  for (;;) {
    FixedParts parts = fixed_from_digits(dg, dg.exp, d);
    strip_trailing_zeros(parts.frac);
    if (parts.integer.empty() && parts.frac.empty()) return std::nullopt;
    std::string text = negative ? "-" : "";
    text += parts.integer.empty() ? "0" : parts.integer;
    if (!parts.frac.empty()) text += "." + parts.frac;
    if (text.size() <= width) return text;
    if (d == 0) return std::nullopt;
    --d;
  }
}

std::optional<std::string> exponent_form(const Digits& dg, bool negative, std::size_t width) {
  for (std::size_t d = std::min<std::size_t>(width, 14) + 1; d-- > 0;) {
    FixedParts mant = fixed_from_digits(dg, 0, d);
    std::int32_t shown = dg.exp;
    if (mant.integer.size() == 2) {
      mant = fixed_from_digits(dg, -1, d);
      shown = dg.exp + 1;
    }
    strip_trailing_zeros(mant.frac);
    std::string text = negative ? "-" : "";
    text += mant.integer;
    if (!mant.frac.empty()) text += "." + mant.frac;
    text += "E" + exponent_text(shown);
    if (text.size() <= width) return text;
  }
  return std::nullopt;
}

// The common case of a number typed or computed to a few digits: when the
// shortest text that reads back as x has at most fifteen significant digits,
// those are its fifteen-digit form. x lies within half a unit in the last
// place of them, which for a normal double is at most 1.1 units of the
// sixteenth digit, so the sixteenth digit of x is 9, 0 or 1 and rounds back
// to the same fifteen. Subnormals have coarser units and take the long path.
bool shortest_digits(double x, Digits& r) {
  if (x < std::numeric_limits<double>::min()) return false;
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  const char* end = res.ptr;
  const char* e = std::find(static_cast<const char*>(buf), end, 'e');
  std::size_t n = 0;
  for (const char* p = buf; p != e; ++p) {
    if (*p == '.') continue;
    if (n == 15) return false;
    r.digits[n++] = std::uint8_t(*p - '0');
  }
  for (; n < 15; ++n) r.digits[n] = 0;
  const char* q = e + 1;
  if (q != end && *q == '+') ++q;
  return std::from_chars(q, end, r.exp).ec == std::errc();
}

}  // namespace

SigDigits significant_digits(double x, std::size_t n) {
  SigDigits out;
  if (n == 0 || !std::isfinite(x)) return out;
  std::string buf(n, '0');
  out.exp = sci_digits(x, std::min<std::size_t>(n, 800), buf.data());
  out.digits.reserve(n);
  for (char c : buf) out.digits.push_back(std::uint8_t(c - '0'));
  return out;
}

Digits decimal_digits(double x) {
  Digits r;
  if (!(x > 0) || !std::isfinite(x)) return r;
  if (shortest_digits(x, r)) return r;
  char s[16];
  const std::int32_t exp = sci_digits(x, 16, s);
  for (std::size_t i = 0; i < 15; ++i) r.digits[i] = std::uint8_t(s[i] - '0');
  r.exp = exp;
  if (s[15] < '5') return r;
  if (s[15] == '5') {
    // A sixteenth digit of 5 may be a rounded-up 4999… or a rounded-down
    // 5000…1; only an exact tie keeps the digits (it goes toward zero).
    if (looks_like_tie(x, 30) && looks_like_tie(x, 800)) return r;
    char t[15];
    r.exp = sci_digits(x, 15, t);
    for (std::size_t i = 0; i < 15; ++i) r.digits[i] = std::uint8_t(t[i] - '0');
    return r;
  }
  std::size_t i = 15;
  while (i > 0 && r.digits[i - 1] == 9) r.digits[--i] = 0;
  if (i == 0) {
    r.digits[0] = 1;
    r.exp += 1;
  } else {
    r.digits[i - 1] += 1;
  }
  return r;
}

namespace {

// Splits kept digits (one per unit of the last decimal) into integer and
// fraction texts.
FixedParts split_kept(std::string_view kept, std::size_t decimals) {
  const std::size_t first = std::min(kept.find_first_not_of('0'), kept.size());
  const std::size_t k = kept.size() - first;
  FixedParts out;
  if (k <= decimals) {
    out.frac.assign(decimals - k, '0');
    out.frac.append(kept.substr(first));
  } else {
    out.integer.assign(kept.substr(first, k - decimals));
    out.frac.assign(kept.substr(kept.size() - decimals));
  }
  return out;
}

}  // namespace

FixedParts fixed_from_digits(const Digits& dg, std::int32_t exp, std::size_t decimals) {
  const std::int64_t t = std::int64_t(exp) + std::int64_t(decimals);
  if (t >= 14) {
    // Every digit is kept and nothing is rounded.
    std::string kept;
    kept.reserve(std::size_t(t) + 1);
    for (std::uint8_t d : dg.digits) kept.push_back(char('0' + d));
    kept.append(std::size_t(t - 14), '0');
    return split_kept(kept, decimals);
  }
  // At most fifteen kept digits and a carry digit: no allocation needed.
  char buf[16];
  char* kept = buf + 1;
  std::size_t len = 0;
  if (t < 0) {
    if (t == -1 && dg.digits[0] >= 5) kept[len++] = '1';
  } else {
    len = std::size_t(t) + 1;
    for (std::size_t i = 0; i < len; ++i) kept[i] = char('0' + dg.digits[i]);
    if (dg.digits[len] >= 5) {
      std::size_t i = len;
      while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
      if (i == 0) {
        *--kept = '1';
        ++len;
      } else {
        kept[i - 1] += 1;
      }
    }
  }
  return split_kept(std::string_view(kept, len), decimals);
}

FixedParts fixed(double x, std::size_t decimals) {
  if (x > 0 && std::isfinite(x)) {
    const Digits dg = decimal_digits(x);
    return fixed_from_digits(dg, dg.exp, decimals);
  }
  FixedParts out;
  out.frac.assign(decimals, '0');
  return out;
}

std::optional<std::string> format_general_fit(double x, std::size_t width) {
  if (!std::isfinite(x)) return std::nullopt;
  if (x == 0) return width >= 1 ? std::optional<std::string>("0") : std::nullopt;
  const bool negative = x < 0;
  const Digits dg = decimal_digits(std::fabs(x));
  const std::size_t lead = std::size_t(std::max(dg.exp, 0)) + (negative ? 1 : 0);
  if (dg.exp >= -4 && lead < width) {
    if (auto text = plain_form(dg, negative, width, lead)) return text;
  }
  return exponent_form(dg, negative, width);
}

}  // namespace tabulex_numfmt::decimal
