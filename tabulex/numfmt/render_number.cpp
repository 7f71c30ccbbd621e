// Fixed and scientific numbers through digit placeholders: scaling by percent
// signs and scaling commas, the fifteen-digit split into integer and fraction
// texts, thousands grouping, the exponent, and the assembly of the pieces.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "tabulex/numfmt/decimal.hpp"
#include "tabulex/numfmt/render.hpp"

namespace tabulex_numfmt::render {
namespace {

using K = parse::Tok::Kind;

std::optional<std::size_t> first_of(const Toks& toks, K kind) {
  for (std::size_t i = 0; i < toks.size(); ++i) {
    if (toks[i].kind == kind) return i;
  }
  return std::nullopt;
}

double scaled(const parse::Section& sec, double x) {
  if (sec.percent_count > 0 && !sec.has_exponent) {
    for (std::int32_t k = std::min(sec.percent_count, 20); k > 0; --k) x *= 100;
  }
  for (std::int32_t k = std::min(sec.scale_commas, 110); k > 0; --k) x /= 1000;
  return std::isfinite(x) ? x : DBL_MAX;
}

// Integer digits with no placeholder of their own, grouped when asked.
std::string grouped(std::string_view digits, bool grouping) {
  if (!grouping) return std::string(digits);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

struct Mantissa {
  std::string integer;
  std::string frac;
  std::int32_t exp = 0;
};

// The exponent shown is a multiple of the integer placeholder count m, so
// ##0.0E+0 gives engineering notation.
Mantissa scientific(double x, std::size_t m, std::size_t f) {
  Mantissa out;
  if (!(x > 0)) {
    out.integer = "0";
    out.frac.assign(f, '0');
    return out;
  }
  const decimal::Digits dg = decimal::decimal_digits(x);
  const std::int32_t mi = std::int32_t(m);
  const std::int32_t r = ((dg.exp % mi) + mi) % mi;
  out.exp = dg.exp - r;
  decimal::FixedParts parts = decimal::fixed_from_digits(dg, r, f);
  if (parts.integer.size() > m) {
    out.exp += mi;
    parts = decimal::fixed_from_digits(dg, dg.exp - out.exp, f);
  }
  out.integer = std::move(parts.integer);
  out.frac = std::move(parts.frac);
  return out;
}

void place_exponent(const Toks& toks, std::size_t exp_at, const std::vector<std::size_t>& exp_pos, std::int32_t e,
                    Work& w) {
  const parse::Tok& t = toks[exp_at];
  const std::string letter = t.upper ? "E" : "e";
  const std::string sign = e < 0 ? "-" : t.plus ? "+" : "";
  const std::string digits = std::to_string(e < 0 ? -std::int64_t(e) : std::int64_t(e));
  if (exp_pos.empty()) {
    w.pieces[exp_at] = letter + sign + digits;
    return;
  }
  w.pieces[exp_at] = letter;
  w.prefixes[exp_pos.front()] = sign;
  fill_int(toks, exp_pos, digits, false, false, w.pieces);
}

void place_fraction(const Toks& toks, const std::vector<std::size_t>& frac_pos, std::string_view frac, Work& w) {
  const std::size_t last_nonzero = frac.find_last_not_of('0');
  for (std::size_t k = 0; k < frac_pos.size(); ++k) {
    std::string& piece = w.pieces[frac_pos[k]];
    if (last_nonzero != std::string_view::npos && k <= last_nonzero && k < frac.size()) {
      piece.assign(1, frac[k]);
    } else {
      const char p = toks[frac_pos[k]].placeholder;
      piece = p == '0' ? "0" : p == '?' ? " " : "";
    }
  }
}

}  // namespace

void Out::prepend(std::string_view s) {
  text.insert(0, s);
  if (fill) fill->second += s.size();
}

void Work::reset(std::size_t n) {
  pieces.resize(n);
  prefixes.resize(n + 1);
  for (std::string& p : pieces) p.clear();
  for (std::string& p : prefixes) p.clear();
  overrides.clear();
  for (auto* v : {&int_pos, &frac_pos, &exp_pos, &num_pos, &den_pos}) v->clear();
}

Work& thread_work(std::size_t n) {
  thread_local Work work;
  work.reset(n);
  return work;
}

void digit_indices_into(const Toks& toks, std::size_t start, std::size_t end, std::vector<std::size_t>& out) {
  out.clear();
  for (std::size_t i = start; i < end && i < toks.size(); ++i) {
    if (toks[i].kind == K::Digit) out.push_back(i);
  }
}

std::vector<std::size_t> digit_indices(const Toks& toks, std::size_t start, std::size_t end) {
  std::vector<std::size_t> out;
  digit_indices_into(toks, start, end, out);
  return out;
}

void fill_int(const Toks& toks, const std::vector<std::size_t>& positions, std::string_view digits, bool grouping,
              bool force_zero, std::vector<std::string>& pieces) {
  std::size_t remaining = digits.size();
  std::size_t placed = 0;  // characters placed so far, counted from the right
  for (std::size_t k = positions.size(); k-- > 0;) {
    std::string& rev = pieces[positions[k]];  // written right to left, then turned
    rev.clear();
    const auto place = [&](char c, bool blank_question) {
      if (grouping && placed > 0 && placed % 3 == 0) rev.push_back(blank_question ? ' ' : ',');
      rev.push_back(c);
      ++placed;
    };
    const char p = toks[positions[k]].placeholder;
    if (remaining > 0) {
      do {
        place(digits[--remaining], false);
      } while (k == 0 && remaining > 0);
    } else if (p == '0' || (force_zero && k + 1 == positions.size())) {
      place('0', false);
    } else if (p == '?') {
      place(' ', true);
    }
    std::reverse(rev.begin(), rev.end());
  }
}

Out assemble(const Toks& toks, const Work& w) {
  Out out;
  for (std::size_t i = 0; i < toks.size(); ++i) {
    out.text += w.prefixes[i];
    const parse::Tok& t = toks[i];
    switch (t.kind) {
      case K::Lit:
        if (i < w.overrides.size() && w.overrides[i]) {
          out.text += *w.overrides[i];
        } else {
          out.text += t.text;
        }
        break;
      case K::Percent: out.text += '%'; break;
      case K::Fill:
        if (!out.fill) out.fill = {t.fill, out.text.size()};
        break;
      case K::Digit:
      case K::Point:
      case K::Exp:
      case K::Slash:
      case K::Denom: out.text += w.pieces[i]; break;
      default: break;
    }
  }
  return out;
}

Out render_number(const parse::Section& sec, double magnitude) {
  const double x = scaled(sec, magnitude);
  if (sec.fraction) return render_fraction(sec, x);
  const Toks& toks = sec.toks;
  const std::size_t n = toks.size();
  const auto point = first_of(toks, K::Point);
  const auto exp = first_of(toks, K::Exp);
  const std::size_t int_end = point ? *point : exp ? *exp : n;
  Work& w = thread_work(n);
  auto& int_pos = w.int_pos;
  auto& frac_pos = w.frac_pos;
  digit_indices_into(toks, 0, int_end, int_pos);
  if (point) digit_indices_into(toks, *point + 1, exp ? *exp : n, frac_pos);
  const std::size_t f = frac_pos.size();

  std::string int_text, frac_text;
  if (exp) {
    Mantissa m = scientific(x, std::max<std::size_t>(int_pos.size(), 1), f);
    int_text = std::move(m.integer);
    frac_text = std::move(m.frac);
    digit_indices_into(toks, *exp + 1, n, w.exp_pos);
    place_exponent(toks, *exp, w.exp_pos, m.exp, w);
  } else if (x > 0) {
    decimal::FixedParts parts = decimal::fixed(x, f);
    int_text = std::move(parts.integer);
    frac_text = std::move(parts.frac);
  } else {
    frac_text.assign(f, '0');
  }
  const bool is_zero = std::all_of(int_text.begin(), int_text.end(), [](char c) { return c == '0'; }) &&
                       std::all_of(frac_text.begin(), frac_text.end(), [](char c) { return c == '0'; });

  if (!int_pos.empty()) {
    fill_int(toks, int_pos, int_text, sec.grouping, false, w.pieces);
  } else if (!int_text.empty() && (point || exp)) {
    w.prefixes[point ? *point : *exp] = grouped(int_text, sec.grouping);
  }
  place_fraction(toks, frac_pos, frac_text, w);
  if (point) w.pieces[*point] = ".";

  Out out = assemble(toks, w);
  out.is_zero = is_zero;
  return out;
}

}  // namespace tabulex_numfmt::render
