// The typed-input readers in their order: forced text, truth value, error
// literal, then numbers (plain, grouped, percent, dollar, accounting
// parentheses, fraction), time, date and date with time. The first reading
// that succeeds decides, and fixes the proposed number-format code.
#include <cmath>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/core/parse.hpp"

namespace tabulex_core::parse {
namespace {

bool only_number_chars(std::string_view s) {
  for (char c : s) {
    if (!support::text::is_digit(c) && c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') {
      return false;
    }
  }
  return true;
}

// Joins "1,234,567.5" into "1234567.5" when every group after the first has
// exactly three characters and the first one to three; false otherwise.
bool ungroup(std::string_view rest, std::string& out) {
  const size_t dot = rest.find('.');
  const std::string_view int_part = rest.substr(0, dot);
  size_t start = 0;
  bool first = true;
  for (;;) {
    const size_t comma = int_part.find(',', start);
    const size_t len = (comma == std::string_view::npos ? int_part.size() : comma) - start;
    if (first ? (len < 1 || len > 3) : len != 3) return false;
    out.append(int_part.substr(start, len));
    first = false;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (dot != std::string_view::npos) out.append(rest.substr(dot));
  return true;
}

struct Plain {
  double value;
  bool has_point;
  bool has_exponent;
  bool grouped;
};

std::optional<Plain> plain_number(std::string_view rest) {
  std::string joined;
  std::string_view digits = rest;
  const bool grouped = rest.find(',') != std::string_view::npos;
  if (grouped) {
    if (!ungroup(rest, joined)) return std::nullopt;
    digits = joined;
  }
  if (digits.empty() || !only_number_chars(digits)) return std::nullopt;
  if (!support::text::is_digit(digits.front()) && digits.front() != '.') return std::nullopt;
  const auto x = read_decimal(digits);
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return Plain{*x, digits.find('.') != std::string_view::npos, digits.find_first_of("eE") != std::string_view::npos,
               grouped};
}

std::optional<std::string_view> plain_code(const Plain& p, bool dollar, bool pct) {
  if (dollar) return p.has_point ? code::DOLLAR_DEC : code::DOLLAR;
  if (pct) return p.has_point ? code::PERCENT_DEC : code::PERCENT;
  if (p.has_exponent) return code::EXPONENT;
  if (p.grouped) return p.has_point ? code::GROUPED_DEC : code::GROUPED;
  return std::nullopt;
}

// "w n/d" with the whole part's leading "-" signs dropped; `neg` comes from the sign step.
std::optional<double> fraction(std::string_view t, bool neg) {
  const size_t space = t.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::string_view whole = t.substr(0, space);
  while (!whole.empty() && whole.front() == '-') whole.remove_prefix(1);
  const auto w = read_decimal(whole);
  if (!w || !std::isfinite(*w)) return std::nullopt;
  const std::string_view frac = support::text::trim(t.substr(space + 1));
  const size_t slash = frac.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto n = read_decimal(frac.substr(0, slash));
  const auto d = read_decimal(frac.substr(slash + 1));
  if (!n || !d || *d == 0) return std::nullopt;
  const double x = *w + *n / *d;
  return neg ? -x : x;
}

std::string_view time_code(const TimeReading& t) {
  if (t.value >= 1) return code::DURATION;
  if (t.has_seconds) return t.twelve_hour ? code::TIME_HMS_12 : code::TIME_HMS;
  return t.twelve_hour ? code::TIME_HM_12 : code::TIME_HM;
}

// Index just past the last White_Space character of `s` (0 when there is none).
size_t after_last_white_space(std::string_view s) {
  size_t after = 0;
  for (size_t pos = 0; pos < s.size();) {
    if (support::text::is_white_space(support::utf8::decode(s, pos))) after = pos;
  }
  return after;
}

// A time holds white space only between its body and an AM/PM suffix, so the
// text after the splitting space has at most one inner run of white space:
// no space before the second-to-last run can work. Starting there gives the
// same first match as trying every space, without quadratic work on long text.
size_t first_useful_space(std::string_view t) {
  const size_t last_token = after_last_white_space(t);
  if (last_token == 0) return 0;
  const std::string_view before = support::text::trim_end(t.substr(0, last_token));
  const size_t second_token = after_last_white_space(before);
  if (second_token == 0) return 0;
  return support::text::trim_end(before.substr(0, second_token)).size();
}

std::optional<NumericReading> date_and_time(std::string_view t, date::DateSystem system) {
  for (size_t space = t.find(' ', first_useful_space(t)); space != std::string_view::npos;
       space = t.find(' ', space + 1)) {
    const auto d = parse_date(t.substr(0, space), system);
    if (!d) continue;
    const auto tm = parse_time(t.substr(space + 1));
    if (!tm) continue;
    return NumericReading{d->serial + tm->value, code::DATE_TIME};
  }
  return std::nullopt;
}

// Every reading but the accounting parentheses, which the caller peels off.
std::optional<NumericReading> numeric_unwrapped(std::string_view t, date::DateSystem system) {
  if (t.empty()) return std::nullopt;
  bool neg = false;
  bool dollar = false;
  bool pct = false;
  std::string_view rest = t;
  if (rest.front() == '-' || rest.front() == '+') {
    neg = rest.front() == '-';
    rest = support::text::trim_start(rest.substr(1));
  }
  if (!rest.empty() && rest.front() == '$') {
    dollar = true;
    rest = support::text::trim_start(rest.substr(1));
    if (!neg && !rest.empty() && rest.front() == '-') {
      neg = true;
      rest.remove_prefix(1);
    }
  }
  if (!rest.empty() && rest.back() == '%') {
    pct = true;
    rest = support::text::trim_end(rest.substr(0, rest.size() - 1));
  }
  if (!rest.empty()) {
    if (const auto p = plain_number(rest)) {
      double x = pct ? p->value / 100 : p->value;
      if (neg) x = -x;
      return NumericReading{x, plain_code(*p, dollar, pct)};
    }
  }
  if (const auto f = fraction(t, neg)) return NumericReading{*f, code::FRACTION};
  if (const auto tm = parse_time(t)) return NumericReading{tm->value, time_code(*tm)};
  if (const auto d = parse_date(t, system)) return NumericReading{d->serial, d->format};
  return date_and_time(t, system);
}

}  // namespace

std::optional<NumericReading> parse_numeric(std::string_view t, date::DateSystem system) {
  // Accounting parentheses nest, so "((5))" is 5; peel them in a loop rather
  // than by recursion, since their depth comes from the input.
  bool negate = false;
  while (t.size() > 1 && t.front() == '(' && t.back() == ')') {
    t = support::text::trim(t.substr(1, t.size() - 2));
    negate = !negate;
  }
  auto r = numeric_unwrapped(t, system);
  if (r && negate) r->value = -r->value;
  return r;
}

std::optional<double> parse_number_text(std::string_view text) {
  return parse_number_text_in(text, date::DateSystem::D1900);
}

std::optional<double> parse_number_text_in(std::string_view s, date::DateSystem system) {
  const auto r = parse_numeric(support::text::trim(s), system);
  if (!r) return std::nullopt;
  return r->value;
}

Parsed parse_input(std::string_view input, date::DateSystem system) {
  if (input.empty()) return {value::Value(), std::nullopt};
  if (input.front() == '\'') return {value::Value::text(input.substr(1)), std::nullopt};
  const std::string_view t = support::text::trim(input);
  if (support::text::iequals_ascii(t, "true")) return {value::Value::boolean(true), std::nullopt};
  if (support::text::iequals_ascii(t, "false")) return {value::Value::boolean(false), std::nullopt};
  if (const auto e = value::parse_cell_error(t)) return {value::Value::error(*e), std::nullopt};
  if (const auto r = parse_numeric(t, system)) {
    // A number that is not finite never enters a cell: it becomes #NUM!.
    if (!std::isfinite(r->value)) return {value::Value::error(value::CellError::Num), r->format};
    const double x = r->value == 0 ? 0.0 : r->value;  // -0 is stored as +0
    return {value::Value::number(x), r->format};
  }
  return {value::Value::text(input), std::nullopt};
}

}  // namespace tabulex_core::parse
