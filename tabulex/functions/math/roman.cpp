// ROMAN and ARABIC. ROMAN's five forms admit progressively more subtractive
// pairs (IM for 999 in the simplest form); ARABIC reads any sequence of the
// seven letters without validating the form.
#include <algorithm>
#include <array>
#include <cmath>

#include "support/text.hpp"
#include "tabulex/functions/math/math.hpp"

namespace tabulex_functions::math {
namespace {

struct Token {
  std::string text;
  int value;
};

constexpr std::array<std::pair<char, int>, 7> LETTERS = {
    {{'I', 1}, {'V', 5}, {'X', 10}, {'L', 50}, {'C', 100}, {'D', 500}, {'M', 1000}}};

std::vector<Token> tokens_for(int form) {
  static constexpr int ONE_LIMIT[] = {10, 10, 100, 100, 1000};
  static constexpr int FIVE_LIMIT[] = {0, 20, 20, 200, 200};
  std::vector<Token> out;
  for (auto [ch, v] : LETTERS) out.push_back({std::string(1, ch), v});
  for (size_t a = 0; a < LETTERS.size(); ++a) {
    const int av = LETTERS[a].second;
    const bool one = av == 1 || av == 10 || av == 100;
    const int limit = (av == 1000) ? 0 : one ? ONE_LIMIT[form] : FIVE_LIMIT[form];
    for (size_t b = a + 1; b < LETTERS.size(); ++b) {
      const int bv = LETTERS[b].second;
      const int diff = bv - av;
      const bool single = std::any_of(LETTERS.begin(), LETTERS.end(), [&](auto l) { return l.second == diff; });
      if (bv / av <= limit && !single) out.push_back({std::string{LETTERS[a].first, LETTERS[b].first}, diff});
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const Token& x, const Token& y) {
    return x.value != y.value ? x.value > y.value : x.text.size() < y.text.size();
  });
  return out;
}

int letter_value(char c) {
  const char u = support::text::ascii_upper(c);
  for (auto [ch, v] : LETTERS)
    if (ch == u) return v;
  return 0;
}

}  // namespace

Value fn_roman(Args args, Ctx&) {
  Reader r(args);
  const double n = r.truncated();
  double form = 0;
  if (!r.at_end()) {
    const Value f = r.scalar();
    form = f.is_bool() ? (f.as_bool() ? 0 : 4) : std::trunc(r.to_num(f));
  }
  if (r.failed()) return r.error();
  if (!(n >= 0 && n <= 3999) || !(form >= 0 && form <= 4)) return Value::error(CellError::Value);
  int rest = static_cast<int>(n);
  std::string out;
  const auto tokens = tokens_for(static_cast<int>(form));
  while (rest > 0) {
    for (const Token& t : tokens) {
      if (t.value <= rest) {
        out += t.text;
        rest -= t.value;
        break;
      }
    }
  }
  return Value::text(std::move(out));
}

Value fn_arabic(Args args, Ctx&) {
  Reader r(args);
  const std::string s = r.text();
  if (r.failed()) return r.error();
  std::string_view t = support::text::trim(s);
  if (util::char_count(t) > 255) return Value::error(CellError::Value);
  const bool negative = t.starts_with('-');
  if (negative) t.remove_prefix(1);
  double total = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const int v = letter_value(t[i]);
    if (v == 0) return Value::error(CellError::Value);
    const int next = i + 1 < t.size() ? letter_value(t[i + 1]) : 0;
    total += next > v ? -v : v;
  }
  return Value::number(negative && total != 0 ? -total : total);
}

}  // namespace tabulex_functions::math
