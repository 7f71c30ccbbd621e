// Splits one section of a format code into tokens. Every character is
// accounted for: what has no meaning of its own is literal text, brackets that
// are not understood are dropped, and a dangling escape at the end is dropped.
#include <algorithm>
#include <cmath>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/core/parse.hpp"
#include "tabulex/numfmt/parse.hpp"

namespace tabulex_numfmt::parse {
namespace {

using support::text::ascii_lower;
using support::text::iequals_ascii;

bool is_currency_char(char32_t c) {
  switch (c) {
    case U'$':
    case U'\u00A2':
    case U'\u00A3':
    case U'\u00A5':
    case U'\u0E3F':
    case U'\u20A9':
    case U'\u20AA':
    case U'\u20AB':
    case U'\u20AC':
    case U'\u20B9':
    case U'\u20BD': return true;
    default: return false;
  }
}

bool has_currency(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    if (is_currency_char(support::utf8::decode(s, i))) return true;
  }
  return false;
}

// Literal text that counts for the currency flag (plain, escaped or quoted).
void push_text(Raw& raw, std::string_view text) {
  if (has_currency(text)) raw.currency = true;
  push_lit(raw.toks, text);
}

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

// A finite decimal number, read the way numbers in codes are read everywhere.
std::optional<double> parse_finite(std::string_view s) {
  const auto v = tabulex_core::parse::read_decimal(s);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

void read_condition(Raw& raw, std::string_view c) {
  CondOp op;
  std::size_t len = 2;
  if (c.starts_with("<=")) {
    op = CondOp::Le;
  } else if (c.starts_with(">=")) {
    op = CondOp::Ge;
  } else if (c.starts_with("<>")) {
    op = CondOp::Ne;
  } else {
    len = 1;
    op = c[0] == '<' ? CondOp::Lt : c[0] == '>' ? CondOp::Gt : CondOp::Eq;
  }
  if (auto v = parse_finite(support::text::trim(c.substr(len)))) raw.condition = {op, *v};
}

void read_bracket(Raw& raw, std::string_view content) {
  static constexpr std::string_view COLOURS[] = {"black", "blue", "cyan", "green", "magenta", "red", "white", "yellow"};
  const std::string c = lower_ascii(support::text::trim(content));
  for (std::size_t i = 0; i < std::size(COLOURS); ++i) {
    if (c == COLOURS[i]) {
      raw.colour = FormatColor{FormatColor::Kind(i), 0};
      return;
    }
  }
  if (c.starts_with("color")) {
    // An unsigned number: a leading "+" is accepted, a "-" is not.
    const std::string_view rest = support::text::trim(std::string_view(c).substr(5));
    const auto n = rest.starts_with('-') ? std::nullopt : tabulex_core::parse::read_integer(rest);
    if (n && *n >= 1 && *n <= 56) {
      raw.colour = FormatColor{FormatColor::Kind::Indexed, std::uint8_t(*n)};
      return;
    }
  }
  if (!c.empty() && (c[0] == '<' || c[0] == '=' || c[0] == '>')) {
    read_condition(raw, c);
    return;
  }
  if (content.starts_with('$')) {
    // [$€-410]: a currency text, then a locale number after the minus.
    const std::string_view rest = content.substr(1);
    const std::string_view text = rest.substr(0, rest.find('-'));
    if (!text.empty()) {
      raw.currency = true;
      push_lit(raw.toks, text);
    }
    return;
  }
  if (!c.empty() && (c[0] == 'h' || c[0] == 'm' || c[0] == 's') &&
      std::all_of(c.begin(), c.end(), [&](char ch) { return ch == c[0]; })) {
    const auto kind = c[0] == 'h'   ? DatePart::Kind::ElapsedHours
                      : c[0] == 'm' ? DatePart::Kind::ElapsedMinutes
                                    : DatePart::Kind::ElapsedSeconds;
    raw.toks.push_back(Tok::date_part({kind, std::uint8_t(std::min<std::size_t>(c.size(), 255))}));
  }
}

DatePart::Kind date_letter_kind(char lower) {
  switch (lower) {
    case 'y': return DatePart::Kind::Year;
    case 'm': return DatePart::Kind::Month;
    case 'd': return DatePart::Kind::Day;
    case 'h': return DatePart::Kind::Hour;
    default: return DatePart::Kind::Second;
  }
}

bool is_date_letter(char lower) { return lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' || lower == 's'; }

}  // namespace

Raw tokenize(std::string_view s) {
  Raw raw;
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = s[i];
    const char lc = ascii_lower(c);
    if (c == '"') {
      const std::size_t close = std::min(s.find('"', i + 1), n);
      push_text(raw, s.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (c == '\\' || c == '_' || c == '*') {
      if (i + 1 >= n) break;
      std::size_t j = i + 1;
      const char32_t next = support::utf8::decode(s, j);
      if (c == '\\') {
        push_text(raw, s.substr(i + 1, j - i - 1));
      } else if (c == '_') {
        push_lit(raw.toks, " ");
      } else {
        raw.toks.push_back(Tok::fill_char(next));
      }
      i = j;
    } else if (c == '0' || c == '#' || c == '?') {
      raw.toks.push_back(Tok::digit(c));
      ++i;
    } else if (c == '.' || c == ',' || c == '%' || c == '@') {
      raw.toks.push_back(Tok::simple(c == '.'   ? Tok::Kind::Point
                                     : c == ',' ? Tok::Kind::Comma
                                     : c == '%' ? Tok::Kind::Percent
                                                : Tok::Kind::At));
      ++i;
    } else if (c == '/') {
      raw.toks.push_back(Tok::simple(Tok::Kind::Slash));
      ++i;
      if (i < n && s[i] >= '1' && s[i] <= '9') {
        std::size_t j = i;
        while (j < n && support::text::is_digit(s[j])) ++j;
        raw.toks.push_back(Tok::denom(std::string(s.substr(i, j - i))));
        i = j;
      }
    } else if (lc == 'e') {
      if (i + 1 < n && (s[i + 1] == '+' || s[i + 1] == '-')) {
        raw.toks.push_back(Tok::exp(c == 'E', s[i + 1] == '+'));
        i += 2;
      } else {
        while (i < n && ascii_lower(s[i]) == 'e') ++i;
        raw.toks.push_back(Tok::date_part({DatePart::Kind::Year, 4}));
      }
    } else if (is_date_letter(lc)) {
      std::size_t j = i;
      while (j < n && ascii_lower(s[j]) == lc) ++j;
      raw.toks.push_back(Tok::date_part({date_letter_kind(lc), std::uint8_t(std::min<std::size_t>(j - i, 255))}));
      i = j;
    } else if (lc == 'a' && iequals_ascii(s.substr(i, 5), "am/pm")) {
      raw.toks.push_back(Tok::date_part({DatePart::Kind::AmPm, 0}));
      i += 5;
    } else if (lc == 'a' && i + 2 < n && s[i + 1] == '/' && ascii_lower(s[i + 2]) == 'p') {
      raw.toks.push_back(Tok::date_part({DatePart::Kind::AP, 0, s[i], s[i + 2]}));
      i += 3;
    } else if (lc == 'g' && iequals_ascii(s.substr(i, 7), "general")) {
      raw.toks.push_back(Tok::simple(Tok::Kind::General));
      i += 7;
    } else if (c == '[') {
      const std::size_t close = s.find(']', i + 1);
      if (close == std::string_view::npos) {
        push_lit(raw.toks, "[");
        ++i;
      } else {
        read_bracket(raw, s.substr(i + 1, close - i - 1));
        i = close + 1;
      }
    } else {
      std::size_t j = i;
      support::utf8::decode(s, j);
      push_text(raw, s.substr(i, j - i));
      i = j;
    }
  }
  return raw;
}

}  // namespace tabulex_numfmt::parse
