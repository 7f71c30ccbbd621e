// Parsing criteria from texts and values, deciding whether a cell meets one,
// and wildcard matching ("*", "?", "~" escapes) that backtracks only to the
// last "*", so the work stays proportional to pattern × text.
#include "tabulex/functions/criteria/criterion.hpp"

#include <unicode/uchar.h>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/core/cell_error.hpp"
#include "tabulex/core/compare.hpp"
#include "tabulex/core/parse.hpp"

namespace tabulex_functions::criteria {
namespace {

using tabulex_core::value::Ordering;

constexpr size_t MAX_UNITS = 255;

std::u32string decode(std::string_view s) {
  std::u32string out;
  size_t pos = 0;
  while (pos < s.size()) out.push_back(support::utf8::decode(s, pos));
  return out;
}

std::u32string lowered(std::string_view s) {
  std::u32string out = decode(s);
  for (char32_t& c : out) c = lower_char(c);
  return out;
}

// The lowered characters of a cell's text, in a buffer reused across cells.
std::u32string_view lowered_into(std::u32string& buf, std::string_view s) {
  buf.clear();
  size_t pos = 0;
  while (pos < s.size()) {
    const auto b = static_cast<unsigned char>(s[pos]);
    if (b < 0x80) {
      buf.push_back(b >= 'A' && b <= 'Z' ? char32_t(b + 32) : char32_t(b));
      ++pos;
    } else {
      buf.push_back(lower_char(support::utf8::decode(s, pos)));
    }
  }
  return buf;
}

bool pattern_match(const std::vector<Tok>& toks, std::string_view text) {
  thread_local std::u32string buf;
  return match_from(toks, lowered_into(buf, text), true);
}

// The byte length of the longest prefix of whole characters within `units`
// UTF-16 code units, and the units it takes.
std::pair<size_t, size_t> prefix_within(std::string_view s, size_t units) {
  size_t pos = 0, used = 0;
  while (pos < s.size()) {
    size_t next = pos;
    const char32_t c = support::utf8::decode(s, next);
    const size_t w = c > 0xFFFF ? 2 : 1;
    if (used + w > units) break;
    used += w;
    pos = next;
  }
  return {pos, used};
}

size_t utf16_units(std::string_view s) {
  size_t pos = 0, used = 0;
  while (pos < s.size()) used += support::utf8::decode(s, pos) > 0xFFFF ? 2 : 1;
  return used;
}

// Splits the leading operator off a criterion text.
std::pair<Op, std::string_view> split_op(std::string_view s) {
  if (s.size() >= 2) {
    if (s.starts_with(">=")) return {Op::Ge, s.substr(2)};
    if (s.starts_with("<=")) return {Op::Le, s.substr(2)};
    if (s.starts_with("<>")) return {Op::Ne, s.substr(2)};
  }
  if (s.starts_with('<')) return {Op::Lt, s.substr(1)};
  if (s.starts_with('=')) return {Op::Eq, s.substr(1)};
  if (s.starts_with('>')) return {Op::Gt, s.substr(1)};
  return {Op::Eq, s};
}

bool by_op(Op op, Ordering o) {
  switch (op) {
    case Op::Eq: return o == Ordering::Equal;
    case Op::Ne: return o != Ordering::Equal;
    case Op::Lt: return o == Ordering::Less;
    case Op::Le: return o != Ordering::Greater;
    case Op::Gt: return o == Ordering::Greater;
    case Op::Ge: return o != Ordering::Less;
  }
  return false;
}

template <class T>
Ordering order(T a, T b) {
  return a < b ? Ordering::Less : b < a ? Ordering::Greater : Ordering::Equal;
}

// A value's first element (an empty value for an array without one).
Value first_of(const Value& v) { return v.is_array() ? v.scalar() : v; }

}  // namespace

char32_t lower_char(char32_t c) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))); }

Criterion Criterion::parse_text(std::string_view s) {
  Criterion c;
  if (s.empty()) {
    c.empty = true;
    return c;
  }
  auto [op, rest] = split_op(s);
  c.op = op;
  if (rest.empty()) return c;
  if (auto n = tabulex_core::parse::parse_number_text(rest)) {
    c.kind = Kind::Number;
    c.number = *n;
  } else if (support::text::iequals_ascii(rest, "true") || support::text::iequals_ascii(rest, "false")) {
    c.kind = Kind::Bool;
    c.boolean = support::text::iequals_ascii(rest, "true");
  } else if (auto e = tabulex_core::value::parse_cell_error(rest)) {
    c.kind = Kind::Error;
    c.error = *e;
  } else {
    c.kind = Kind::Text;
    c.text = std::string(rest);
    if (op == Op::Eq || op == Op::Ne) c.pattern = tokenize(c.text);
  }
  return c;
}

Criterion Criterion::parse(const Value& value) {
  const Value v = first_of(value);
  Criterion c;
  switch (v.kind()) {
    case Value::Kind::Number:
      c.kind = Kind::Number;
      c.number = v.as_number();
      return c;
    case Value::Kind::Text: return parse_text(v.as_text());
    case Value::Kind::Bool:
      c.kind = Kind::Bool;
      c.boolean = v.as_bool();
      return c;
    case Value::Kind::Error:
      c.kind = Kind::Error;
      c.error = v.as_error();
      return c;
    default:
      c.kind = Kind::Number;
      c.number = 0;
      return c;
  }
}

std::expected<Criterion, CellError> Criterion::parse_arg(const Value& value) {
  const Value v = first_of(value);
  if (v.is_text() && v.as_text().size() > MAX_UNITS && utf16_units(v.as_text()) > MAX_UNITS)
    return std::unexpected(CellError::Value);
  return parse(v);
}

Criterion Criterion::parse_arg_truncated(const Value& value) {
  const Value v = first_of(value);
  if (!v.is_text() || v.as_text().size() <= MAX_UNITS) return parse(v);
  const std::string_view s = v.as_text();
  if (utf16_units(s) <= MAX_UNITS) return parse_text(s);
  auto [bytes, units] = prefix_within(s, MAX_UNITS);
  const std::string_view cut = s.substr(0, bytes);
  if (units == MAX_UNITS) return parse_text(cut);
  Criterion c;
  auto [op, rest] = split_op(cut);
  c.op = op;
  c.kind = Kind::CutText;
  c.text = std::string(rest);
  return c;
}

bool Criterion::matches(const Value& value) const {
  if (value.is_array()) return matches(first_of(value));
  const Value& v = value;
  if (empty) return v.is_empty() || (v.is_text() && v.as_text().empty());
  const bool eq = op == Op::Eq, ne = op == Op::Ne;
  switch (kind) {
    case Kind::Number:
      if (v.is_number()) return by_op(op, tabulex_core::value::compare_numbers(v.as_number(), number));
      if (v.is_text()) {
        auto n = tabulex_core::parse::parse_number_text(v.as_text());
        if (!n) return ne;
        if (eq || ne) return by_op(op, tabulex_core::value::compare_numbers(*n, number));
        return false;
      }
      return ne;
    case Kind::Bool:
      if (v.is_bool()) return by_op(op, order<int>(v.as_bool(), boolean));
      return ne;
    case Kind::Error:
      if (v.is_error())
        return by_op(op, order(tabulex_core::value::error_type_number(v.as_error()),
                               tabulex_core::value::error_type_number(error)));
      return ne;
    case Kind::Text:
      if (!v.is_text()) return ne;
      if (eq) return pattern_match(pattern, v.as_text());
      if (ne) return !pattern_match(pattern, v.as_text());
      return by_op(op, tabulex_core::value::compare_text(v.as_text(), text));
    case Kind::CutText:
      if (!v.is_text()) return ne;
      if (eq || ne) return ne;
      {
        const bool after = tabulex_core::value::compare_text(v.as_text(), text) == Ordering::Greater;
        return (op == Op::Lt || op == Op::Le) ? !after : after;
      }
    case Kind::Blank:
      if (v.is_empty()) return eq;
      if (v.is_text()) {
        if (ne) return true;
        if (eq || v.as_text().empty()) return false;
        return by_op(op, tabulex_core::value::compare_text(v.as_text(), ""));
      }
      return ne;
  }
  return false;
}

std::vector<Tok> tokenize(std::string_view pattern) {
  const std::u32string chars = decode(pattern);
  std::vector<Tok> out;
  for (size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    if (c == U'*')
      out.push_back({Tok::Kind::AnyRun});
    else if (c == U'?')
      out.push_back({Tok::Kind::AnyChar});
    else if (c == U'~' && i + 1 < chars.size())
      out.push_back({Tok::Kind::Char, lower_char(chars[++i])});
    else
      out.push_back({Tok::Kind::Char, lower_char(c)});
  }
  return out;
}

bool match_from(const std::vector<Tok>& toks, std::u32string_view chars, bool anchored) {
  if (toks.empty()) return chars.empty() || !anchored;
  size_t t = 0, c = 0;
  std::optional<size_t> star_tok, star_char;
  while (true) {
    if (!anchored && t == toks.size()) return true;
    if (anchored && t == toks.size() && c == chars.size()) return true;
    if (t < toks.size() && toks[t].kind == Tok::Kind::AnyRun) {
      star_tok = t;
      star_char = c;
      ++t;
      continue;
    }
    if (t < toks.size() && c < chars.size() && (toks[t].kind == Tok::Kind::AnyChar || toks[t].ch == chars[c])) {
      ++t;
      ++c;
      continue;
    }
    if (!star_tok) return false;
    // Consecutive "*" act as one: find the token after the run.
    size_t after = *star_tok + 1;
    while (after < toks.size() && toks[after].kind == Tok::Kind::AnyRun) ++after;
    if (after == toks.size()) return true;
    if (*star_char >= chars.size()) return false;
    size_t next = *star_char + 1;
    if (toks[after].kind == Tok::Kind::Char) {
      while (next < chars.size() && chars[next] != toks[after].ch) ++next;
      if (next >= chars.size()) return false;
    }
    star_char = next;
    t = after;
    c = next;
  }
}

bool has_wildcards(std::string_view text) {
  if (text.find('~') != std::string_view::npos) return true;
  return text.find_first_of("*?") != std::string_view::npos;
}

bool wildcard_match(std::string_view pattern, std::string_view text) {
  return match_from(tokenize(pattern), lowered(text), true);
}

std::optional<size_t> wildcard_find(std::string_view pattern, std::string_view text, size_t start) {
  const auto toks = tokenize(pattern);
  const std::u32string chars = lowered(text);
  if (toks.empty()) return start <= chars.size() ? std::optional<size_t>(start) : std::nullopt;
  const std::u32string_view view(chars);
  // A pattern that opens with "*" matches from a later position only if it
  // matches from the first, so one attempt decides.
  const size_t last = toks.front().kind == Tok::Kind::AnyRun ? std::min(start + 1, chars.size()) : chars.size();
  for (size_t p = start; p < last; ++p)
    if (match_from(toks, view.substr(p), false)) return p;
  return std::nullopt;
}

bool lookup_equal(const Value& a, const Value& b, bool wildcards) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Value::Kind::Empty: return true;
    case Value::Kind::Number:
      return tabulex_core::value::compare_numbers(a.as_number(), b.as_number()) == Ordering::Equal;
    case Value::Kind::Bool: return a.as_bool() == b.as_bool();
    case Value::Kind::Error: return a.as_error() == b.as_error();
    case Value::Kind::Text:
      if (wildcards) return wildcard_match(a.as_text(), b.as_text());
      return tabulex_core::value::compare_text(a.as_text(), b.as_text()) == Ordering::Equal;
    default: return false;
  }
}

}  // namespace tabulex_functions::criteria
