// Complex numbers held as texts: the strict reading (no spaces, a lower-case
// i or j suffix, the split at the rightmost sign not following an exponent
// mark), the writing at 15 significant digits, and the IM functions. Results
// carry their arguments' suffix, i when none had one; mixed suffixes are
// #VALUE!. Every quotient uses scaled division, so only a true zero divisor
// is #NUM!.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tabulex/core/number_text.hpp"
#include "tabulex/functions/engineering/engineering.hpp"

namespace tabulex_functions::engineering {

namespace {

using tabulex_core::value::number_to_text;

constexpr double LN10 = 2.302585092994046;
constexpr double LN2 = 0.6931471805599453;

Cx sin_z(Cx z) { return {std::sin(z.re) * std::cosh(z.im), std::cos(z.re) * std::sinh(z.im)}; }
Cx cos_z(Cx z) { return {std::cos(z.re) * std::cosh(z.im), -std::sin(z.re) * std::sinh(z.im)}; }
Cx sinh_z(Cx z) { return {std::sinh(z.re) * std::cos(z.im), std::cosh(z.re) * std::sin(z.im)}; }
Cx cosh_z(Cx z) { return {std::cosh(z.re) * std::cos(z.im), std::sinh(z.re) * std::sin(z.im)}; }

char suffix_or_i(char s) { return s ? s : 'i'; }

// A one-argument function of z, written with the argument's suffix.
template <class F>
Value unary(Args args, F f) {
  Reader r(args);
  const ReadCx a = cx_arg(r);
  if (r.failed()) return r.error();
  const Res<Cx> w = f(a.z);
  if (!w) return Value::error(w.error());
  return fmt_complex(w->re, w->im, suffix_or_i(a.suffix));
}

// A number-valued function of z.
template <class F>
Value real_of(Args args, F f) {
  Reader r(args);
  const ReadCx a = cx_arg(r);
  if (r.failed()) return r.error();
  return util::finish_num(f(a.z));
}

Res<Cx> quotient(Cx n, Cx d) { return cx_div(n, d); }

// tan z and cot z from the doubled angle, the denominators written as sums
// of squares (cos 2x + cosh 2y = 2 (cos^2 x + sinh^2 y), cosh 2y - cos 2x =
// 2 (sin^2 x + sinh^2 y)): sin z / cos z as written loses the small part to
// cancellation. Past the overflow of sinh the values are their limits, +-i.
Res<Cx> tan_z(Cx z, bool cot) {
  const double sy = std::sinh(z.im), other = cot ? std::sin(z.re) : std::cos(z.re);
  const double den = 2 * (other * other + sy * sy);
  if (!std::isfinite(den)) return Cx{0, (z.im > 0) != cot ? 1.0 : -1.0};
  if (den == 0) return Err(CellError::Num);
  const double s = std::sin(2 * z.re) / den, sh = std::sinh(2 * z.im) / den;
  if (!std::isfinite(sh)) return Cx{s, (z.im > 0) != cot ? 1.0 : -1.0};
  return cot ? Cx{s, -sh} : Cx{s, sh};
}

Res<Cx> ln_z(Cx z) {
  if (z.is_zero()) return Err(CellError::Num);
  return Cx{std::log(std::hypot(z.re, z.im)), std::atan2(z.im, z.re)};
}

Res<Cx> log_base(Cx z, double ln_base) {
  const Res<Cx> w = ln_z(z);
  if (!w) return w;
  return Cx{w->re / ln_base, w->im / ln_base};
}

// The two arguments of IMSUB and IMDIV and the suffix of their result.
struct Pair {
  Cx a, b;
  char suffix = 'i';
};
Res<Pair> pair_of(Args args) {
  Reader r(args);
  const ReadCx a = cx_arg(r), b = cx_arg(r);
  if (r.failed()) return Err(r.err());
  if (a.suffix && b.suffix && a.suffix != b.suffix) return Err(CellError::Value);
  return Pair{a.z, b.z, a.suffix ? a.suffix : suffix_or_i(b.suffix)};
}

// IMSUM and IMPRODUCT: every value of every argument folded into `acc`;
// empty cells of an array are skipped, a lone empty value counts as 0.
Value im_fold(Args args, Cx acc, Cx (Cx::*op)(Cx) const) {
  char suffix = 0;
  auto take = [&](const Value& v) -> std::optional<CellError> {
    const Res<ReadCx> c = cx_of(v);
    if (!c) return c.error();
    if (c->suffix) {
      if (suffix && suffix != c->suffix) return CellError::Value;
      suffix = c->suffix;
    }
    acc = (acc.*op)(c->z);
    return std::nullopt;
  };
  for (const Arg& a : args) {
    if (a.value.is_array()) {
      for (const Value& v : a.value.as_array().data()) {
        if (v.is_empty()) continue;
        if (auto e = take(v)) return Value::error(*e);
      }
    } else if (auto e = take(a.value)) {
      return Value::error(*e);
    }
  }
  return fmt_complex(acc.re, acc.im, suffix_or_i(suffix));
}

}  // namespace

std::optional<double> parse_real(std::string_view s) {
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E')) return std::nullopt;
  // from_chars takes no leading plus; a plus before another sign stays invalid.
  std::string_view body = s;
  if (body[0] == '+') {
    body.remove_prefix(1);
    if (body.empty() || body[0] == '+' || body[0] == '-') return std::nullopt;
  }
  double x = 0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), x);
  if (end != body.data() + body.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // Overflow fails; underflow reads as the nearest representable number.
    x = std::strtod(std::string(body).c_str(), nullptr);
  } else if (ec != std::errc()) {
    return std::nullopt;
  }
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

Res<ReadCx> cx_of(const Value& value) {
  Value v = value;
  while (v.is_array()) v = v.as_array().data().empty() ? Value() : v.as_array().data()[0];
  if (v.is_empty()) return ReadCx{};
  if (v.is_number()) return ReadCx{{v.as_number(), 0}, 0};
  if (v.is_bool()) return Err(CellError::Value);
  if (v.is_error()) return Err(v.as_error());
  const std::string_view s = v.as_text();
  if (s.empty()) return ReadCx{};
  const char last = s.back();
  if (last != 'i' && last != 'j') {
    const auto x = parse_real(s);
    if (!x) return Err(CellError::Num);
    return ReadCx{{*x, 0}, 0};
  }
  const std::string_view body = s.substr(0, s.size() - 1);
  auto imag_part = [](std::string_view t) -> std::optional<double> {
    if (t == "+") return 1.0;
    if (t == "-") return -1.0;
    return parse_real(t);
  };
  if (body.empty()) return ReadCx{{0, 1}, last};
  if (body.size() == 1) {
    const auto y = imag_part(body);
    if (!y) return Err(CellError::Num);
    return ReadCx{{0, *y}, last};
  }
  size_t split = 0;
  for (size_t k = body.size() - 1; k >= 1; --k) {
    const char c = body[k], before = body[k - 1];
    if ((c == '+' || c == '-') && before != 'e' && before != 'E') {
      split = k;
      break;
    }
  }
  if (split == 0) {
    const auto y = parse_real(body);
    if (!y) return Err(CellError::Num);
    return ReadCx{{0, *y}, last};
  }
  const auto x = parse_real(body.substr(0, split));
  const auto y = imag_part(body.substr(split));
  if (!x || !y) return Err(CellError::Num);
  return ReadCx{{*x, *y}, last};
}

ReadCx cx_arg(Reader& r) {
  const Value v = r.scalar();
  if (r.failed()) return {};
  const Res<ReadCx> c = cx_of(v);
  if (!c) {
    r.fail(c.error());
    return {};
  }
  return *c;
}

double clean(double x) {
  if (!std::isfinite(x)) return x;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", x);
  char* end = nullptr;
  const double y = std::strtod(buf, &end);
  return end && *end == '\0' ? y : x;
}

Value fmt_complex(double re, double im, char suffix) {
  if (!std::isfinite(re) || !std::isfinite(im)) return Value::error(CellError::Num);
  const double a = clean(re), b = clean(im);
  if (b == 0) return Value::text(number_to_text(a == 0 ? 0.0 : a));
  std::string out;
  if (a != 0) out = number_to_text(a);
  if (b > 0 && a != 0) out += '+';
  if (b == -1)
    out += '-';
  else if (b != 1)
    out += number_to_text(b);
  out += suffix;
  return Value::text(std::move(out));
}

Res<Cx> cx_div(Cx n, Cx d) {
  if (d.is_zero()) return Err(CellError::Num);
  // Smith's method: divide through by the larger component of d.
  if (std::fabs(d.re) >= std::fabs(d.im)) {
    const double q = d.im / d.re, den = d.re + d.im * q;
    return Cx{(n.re + n.im * q) / den, (n.im - n.re * q) / den};
  }
  const double q = d.re / d.im, den = d.re * q + d.im;
  return Cx{(n.re * q + n.im) / den, (n.im * q - n.re) / den};
}

Value complex(Args args, Ctx&) {
  Reader r(args);
  const double re = r.num(), im = r.num();
  const bool has_suffix = r.given();
  const std::string suffix = has_suffix ? r.text() : (r.skip(), std::string());
  if (r.failed()) return r.error();
  if (suffix.empty()) return fmt_complex(re, im, 'i');
  if (suffix != "i" && suffix != "j") return Value::error(CellError::Value);
  return fmt_complex(re, im, suffix[0]);
}

Value imabs(Args a, Ctx&) {
  return real_of(a, [](Cx z) { return Res<double>(std::hypot(z.re, z.im)); });
}
Value imaginary(Args a, Ctx&) {
  return real_of(a, [](Cx z) { return Res<double>(z.im); });
}
Value imreal(Args a, Ctx&) {
  return real_of(a, [](Cx z) { return Res<double>(z.re); });
}
Value imargument(Args a, Ctx&) {
  return real_of(a, [](Cx z) -> Res<double> {
    if (z.is_zero()) return Err(CellError::Div0);
    return std::atan2(z.im, z.re);
  });
}
Value imconjugate(Args a, Ctx&) {
  return unary(a, [](Cx z) { return Res<Cx>(Cx{z.re, -z.im}); });
}
Value imcos(Args a, Ctx&) {
  return unary(a, [](Cx z) { return Res<Cx>(cos_z(z)); });
}
Value imcosh(Args a, Ctx&) {
  return unary(a, [](Cx z) { return Res<Cx>(cosh_z(z)); });
}
Value imsin(Args a, Ctx&) {
  return unary(a, [](Cx z) { return Res<Cx>(sin_z(z)); });
}
Value imsinh(Args a, Ctx&) {
  return unary(a, [](Cx z) { return Res<Cx>(sinh_z(z)); });
}
Value imtan(Args a, Ctx&) {
  return unary(a, [](Cx z) { return tan_z(z, false); });
}
Value imcot(Args a, Ctx&) {
  return unary(a, [](Cx z) { return tan_z(z, true); });
}
Value imsec(Args a, Ctx&) {
  return unary(a, [](Cx z) { return quotient({1, 0}, cos_z(z)); });
}
Value imcsc(Args a, Ctx&) {
  return unary(a, [](Cx z) { return quotient({1, 0}, sin_z(z)); });
}
Value imsech(Args a, Ctx&) {
  return unary(a, [](Cx z) { return quotient({1, 0}, cosh_z(z)); });
}
Value imcsch(Args a, Ctx&) {
  return unary(a, [](Cx z) { return quotient({1, 0}, sinh_z(z)); });
}
Value imexp(Args a, Ctx&) {
  return unary(a, [](Cx z) {
    const double e = std::exp(z.re);
    return Res<Cx>(Cx{e * std::cos(z.im), e * std::sin(z.im)});
  });
}
Value imln(Args a, Ctx&) { return unary(a, ln_z); }
Value imlog10(Args a, Ctx&) {
  return unary(a, [](Cx z) { return log_base(z, LN10); });
}
Value imlog2(Args a, Ctx&) {
  return unary(a, [](Cx z) { return log_base(z, LN2); });
}
Value imsqrt(Args a, Ctx&) {
  return unary(a, [](Cx z) {
    if (z.is_zero()) return Res<Cx>(Cx{});
    const double s = std::sqrt(std::hypot(z.re, z.im)), t = std::atan2(z.im, z.re) / 2;
    return Res<Cx>(Cx{s * std::cos(t), s * std::sin(t)});
  });
}

Value impower(Args args, Ctx&) {
  Reader r(args);
  const ReadCx a = cx_arg(r);
  const double p = r.num();
  if (r.failed()) return r.error();
  const Cx z = a.z;
  const char suffix = suffix_or_i(a.suffix);
  if (z.is_zero()) return p > 0 ? fmt_complex(0, 0, suffix) : Value::error(CellError::Num);
  if (p == std::trunc(p) && std::fabs(p) <= 64) {
    Cx w{1, 0};
    for (int k = 0; k < static_cast<int>(std::fabs(p)); ++k) w = w.mul(z);
    if (p < 0) {
      const Res<Cx> inv = cx_div({1, 0}, w);
      if (!inv) return Value::error(inv.error());
      w = *inv;
    }
    return fmt_complex(w.re, w.im, suffix);
  }
  const double rp = std::pow(std::hypot(z.re, z.im), p), t = p * std::atan2(z.im, z.re);
  return fmt_complex(rp * std::cos(t), rp * std::sin(t), suffix);
}

Value imsub(Args args, Ctx&) {
  const Res<Pair> p = pair_of(args);
  if (!p) return Value::error(p.error());
  return fmt_complex(p->a.re - p->b.re, p->a.im - p->b.im, p->suffix);
}

Value imdiv(Args args, Ctx&) {
  const Res<Pair> p = pair_of(args);
  if (!p) return Value::error(p.error());
  const Res<Cx> q = cx_div(p->a, p->b);
  if (!q) return Value::error(q.error());
  return fmt_complex(q->re, q->im, p->suffix);
}

Value imsum(Args args, Ctx&) { return im_fold(args, {0, 0}, &Cx::add); }
Value improduct(Args args, Ctx&) { return im_fold(args, {1, 0}, &Cx::mul); }

}  // namespace tabulex_functions::engineering
