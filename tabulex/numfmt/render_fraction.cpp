// Fractions: an optional integer part, then the fraction closest to the value
// whose denominator fits the denominator placeholders (or a fixed one). When
// there is nothing to show, the fraction or the space before it is blanked so
// that columns of fractions stay aligned.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "support/text.hpp"
#include "tabulex/numfmt/chars.hpp"
#include "tabulex/numfmt/decimal.hpp"
#include "tabulex/numfmt/render.hpp"

namespace tabulex_numfmt::render {
namespace {

using K = parse::Tok::Kind;
using U64 = std::uint64_t;

constexpr U64 U64_MAX = std::numeric_limits<U64>::max();
constexpr U64 MAX_FIXED_DENOMINATOR = 1'000'000'000;

// Rounds half away from zero into the unsigned 64-bit range.
U64 round_u64(double x) {
  const double r = std::round(x);
  if (!(r > 0)) return 0;
  if (r >= 18446744073709551616.0) return U64_MAX;
  return U64(r);
}

bool mul_add(U64 a, U64 b, U64 c, U64& out) {
  U64 m;
  return !__builtin_mul_overflow(a, b, &m) && !__builtin_add_overflow(m, c, &out);
}

U64 saturating_mul_add(U64 a, U64 b, U64 c) {
  U64 out;
  return mul_add(a, b, c, out) ? out : U64_MAX;
}

struct Fraction {
  U64 num = 0;
  U64 den = 1;
};

// The best fraction with a denominator up to max_den: the last convergent of
// the continued fraction, or the semiconvergent between it and the previous
// one when that lies strictly closer.
Fraction best_fraction(double x, U64 max_den) {
  if (x == 0) return {0, 1};
  if (x >= 1e15) return {round_u64(x), 1};
  U64 h2 = 0, h1 = 1, k2 = 1, k1 = 0;
  bool taken = false;
  double y = x;
  for (int i = 0; i < 64; ++i) {
    const double a = std::floor(y);
    if (a > 1e15) break;
    const U64 ai = U64(a);
    U64 den, num;
    if (!mul_add(ai, k1, k2, den) || den > max_den) break;
    if (!mul_add(ai, h1, h2, num)) break;
    h2 = std::exchange(h1, num);
    k2 = std::exchange(k1, den);
    taken = true;
    if (y - a < 1e-12) break;
    y = 1 / (y - a);
  }
  if (!taken) return {round_u64(x), 1};
  const U64 t = (max_den - k2) / k1;
  const Fraction cand{saturating_mul_add(t, h1, h2), saturating_mul_add(t, k1, k2)};
  const double conv_err = std::fabs(double(h1) / double(k1) - x);
  if (cand.den != 0 && std::fabs(double(cand.num) / double(cand.den) - x) < conv_err) return cand;
  return {h1, k1};
}

U64 read_fixed_denominator(std::string_view digits) {
  U64 d = 0;
  for (char c : digits) {
    if (d > MAX_FIXED_DENOMINATOR) break;
    d = d * 10 + U64(c - '0');
  }
  if (d == 0) return 1;
  return std::min(d, MAX_FIXED_DENOMINATOR);
}

bool any_question(const Toks& toks, const std::vector<std::size_t>& pos) {
  return std::any_of(pos.begin(), pos.end(), [&](std::size_t i) { return toks[i].is_digit('?'); });
}

// Left-aligned denominator digits, padded with zeros to the 0 placeholders.
void place_denominator(const Toks& toks, const std::vector<std::size_t>& pos, U64 den, Work& w) {
  std::string digits = std::to_string(den);
  const std::size_t zeros =
      std::size_t(std::count_if(pos.begin(), pos.end(), [&](std::size_t i) { return toks[i].is_digit('0'); }));
  if (digits.size() < zeros) digits.insert(0, zeros - digits.size(), '0');
  for (std::size_t k = 0; k < pos.size(); ++k) {
    std::string& piece = w.pieces[pos[k]];
    if (k < digits.size()) {
      piece = k + 1 == pos.size() ? digits.substr(k) : digits.substr(k, 1);
    } else {
      const char p = toks[pos[k]].placeholder;
      piece = p == '0' ? "0" : p == '?' ? " " : "";
    }
  }
}

}  // namespace

void blank_range(const Toks& toks, std::size_t start, std::size_t end, bool visible, std::vector<std::string>& pieces,
                 std::vector<std::optional<std::string>>& overrides) {
  for (std::size_t i = start; i < end && i < toks.size(); ++i) {
    const parse::Tok& t = toks[i];
    switch (t.kind) {
      case K::Digit:
      case K::Slash: pieces[i] = visible ? " " : ""; break;
      case K::Denom: pieces[i] = visible ? std::string(t.text.size(), ' ') : ""; break;
      case K::Lit: overrides[i] = visible ? std::string(char_count(t.text), ' ') : ""; break;
      default: break;
    }
  }
}

Out render_fraction(const parse::Section& sec, double x) {
  const Toks& toks = sec.toks;
  const std::size_t n = toks.size();
  std::size_t bar = 0;
  while (bar < n && toks[bar].kind != K::Slash) ++bar;

  Work& w = thread_work(n);
  w.overrides.resize(n);
  // Numerator: the run of placeholders ending at the nearest one left of the bar.
  auto& num_pos = w.num_pos;
  std::size_t num_end = bar;
  while (num_end > 0 && toks[num_end - 1].kind != K::Digit) --num_end;
  std::size_t num_start = num_end;
  while (num_start > 0 && toks[num_start - 1].kind == K::Digit) --num_start;
  for (std::size_t i = num_start; i < num_end; ++i) num_pos.push_back(i);
  auto& int_pos = w.int_pos;
  digit_indices_into(toks, 0, num_start, int_pos);

  std::optional<U64> fixed_den;
  auto& den_pos = w.den_pos;
  std::size_t region_end;
  if (bar + 1 < n && toks[bar + 1].kind == K::Denom) {
    fixed_den = read_fixed_denominator(toks[bar + 1].text);
    region_end = bar + 2;
  } else {
    std::size_t j = bar + 1;
    while (j < n && toks[j].kind == K::Lit) ++j;
    region_end = j;
    while (j < n && toks[j].kind == K::Digit) den_pos.push_back(j++);
    if (!den_pos.empty()) region_end = den_pos.back() + 1;
  }
  const std::size_t region_start = int_pos.empty() ? num_start : int_pos.back() + 1;

  double whole = 0;
  if (!int_pos.empty()) {
    whole = std::floor(x);
    x -= whole;
  }
  Fraction fr;
  if (fixed_den) {
    fr = {round_u64(x * double(*fixed_den)), *fixed_den};
  } else {
    const std::size_t k = den_pos.empty() ? 1 : std::min<std::size_t>(den_pos.size(), 7);
    U64 max_den = 1;
    for (std::size_t i = 0; i < k; ++i) max_den *= 10;
    fr = best_fraction(x, max_den - 1);
  }
  if (!int_pos.empty() && fr.num >= fr.den) {
    whole += double(fr.num / fr.den);
    fr.num %= fr.den;
  }
  const std::string int_text = whole >= 1 ? decimal::fixed(whole, 0).integer : "";

  if (!int_pos.empty()) {
    const bool zero_placeholder =
        std::any_of(int_pos.begin(), int_pos.end(), [&](std::size_t i) { return toks[i].is_digit('0'); });
    if (fr.num == 0 && !zero_placeholder) {
      fill_int(toks, int_pos, int_text, sec.grouping, true, w.pieces);
      const bool visible = any_question(toks, int_pos) || any_question(toks, num_pos) || any_question(toks, den_pos);
      blank_range(toks, region_start, region_end, visible, w.pieces, w.overrides);
      return assemble(toks, w);
    }
    const bool force = int_text.empty() && fr.num == 0 && !toks[int_pos.back()].is_digit('#');
    fill_int(toks, int_pos, int_text, sec.grouping, force, w.pieces);
    const bool shows_digit = std::any_of(int_pos.begin(), int_pos.end(), [&](std::size_t i) {
      return std::any_of(w.pieces[i].begin(), w.pieces[i].end(), support::text::is_digit);
    });
    if (!shows_digit) {
      const bool visible = any_question(toks, int_pos) || any_question(toks, num_pos);
      blank_range(toks, region_start, num_start, visible, w.pieces, w.overrides);
    }
  }
  fill_int(toks, num_pos, std::to_string(fr.num), false, true, w.pieces);
  if (bar < n) w.pieces[bar] = "/";
  if (fixed_den) {
    w.pieces[bar + 1] = std::to_string(*fixed_den);
  } else {
    place_denominator(toks, den_pos, fr.den, w);
  }
  return assemble(toks, w);
}

}  // namespace tabulex_numfmt::render
