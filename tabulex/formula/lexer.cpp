// Scanning rules of the formula lexer, applied left to right: at each position
// the first rule that matches makes one token. The brace count decides where
// the column separator of array constants applies; it never goes below zero.
#include "tabulex/formula/lexer.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/core/addr.hpp"
#include "tabulex/formula/chars.hpp"

namespace tabulex_formula::lexer {

namespace {

using tabulex_core::value::CellError;
namespace txt = support::text;

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Rust-style debug text of a float: shortest round-trip digits, always a
// fractional part, exponent form from 1e16 up and below 1e-4.
std::string float_text(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[64];
  const double mag = std::fabs(v);
  if (mag != 0 && (mag >= 1e16 || mag < 1e-4)) {
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
    const size_t e = s.find('e');
    std::string out(s.substr(0, e));
    out += 'e';
    std::string_view exp = s.substr(e + 1);
    if (exp.front() == '-') {
      out += '-';
      exp.remove_prefix(1);
    } else if (exp.front() == '+') {
      exp.remove_prefix(1);
    }
    while (exp.size() > 1 && exp.front() == '0') exp.remove_prefix(1);
    out += exp;
    return out;
  }
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string out(buf, static_cast<size_t>(r.ptr - buf));
  if (out.find('.') == std::string::npos) out += ".0";
  return out;
}

std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
          out += fmt::format("\\u{{{:x}}}", static_cast<unsigned>(static_cast<unsigned char>(c)));
        else
          out += c;
    }
  }
  out += '"';
  return out;
}

constexpr std::string_view KIND_NAME[] = {"Number",    "Text",  "Bool",   "Error",  "Word",   "Sheet",  "Func",
                                          "Struct",    "Op",    "LParen", "RParen", "LBrace", "RBrace", "Comma",
                                          "Semicolon", "Colon", "Trim",   "Space",  "Eof"};

constexpr auto ASCII_WORD = [] {
  std::array<bool, 128> t{};
  for (int c = 0; c < 128; ++c)
    t[c] = chars::is_ascii_alnum(static_cast<char32_t>(c)) || c == '$' || c == '.' || c == '?' || c == '_' || c == '\\';
  return t;
}();

constexpr std::string_view TRIM_NAME[] = {"Leading", "Trailing", "All"};

// Error literals a formula may contain, in matching order; "#CIRC!" is only
// ever produced by evaluation.
constexpr CellError TYPABLE_ERRORS[] = {CellError::Null,  CellError::Div0, CellError::Value, CellError::Ref,
                                        CellError::Name,  CellError::Num,  CellError::NA,    CellError::GettingData,
                                        CellError::Spill, CellError::Calc};

class Lexer {
 public:
  Lexer(std::string_view s, bool localized, std::vector<Token>& out) : s_(s), localized_(localized), out_(out) {}

  std::optional<LexError> run() {
    out_.reserve(s_.size() / 2 + 2);
    while (i_ < s_.size()) {
      if (auto err = step()) return err;
    }
    push(TokKind::Eof, s_.size(), s_.size());
    return std::nullopt;
  }

 private:
  std::string_view s_;
  bool localized_;
  size_t i_ = 0;
  int braces_ = 0;
  std::vector<Token>& out_;

  char at(size_t k) const { return k < s_.size() ? s_[k] : '\0'; }
  bool has(size_t k, char c) const { return k < s_.size() && s_[k] == c; }
  char col_sep() const { return localized_ ? '\\' : ','; }
  char dec_sep() const { return localized_ ? ',' : '.'; }
  bool in_braces() const { return braces_ > 0; }

  Tok& push(TokKind kind, size_t start, size_t end) {
    Token& t = out_.emplace_back();
    t.tok.kind = kind;
    t.span = Span{start, end};
    i_ = end;
    return t.tok;
  }
  void push_text(TokKind kind, size_t start, size_t end, std::string_view text) {
    push(kind, start, end).text.assign(text);
  }
  static std::optional<LexError> fail(std::string message, size_t offset) {
    return LexError{std::move(message), offset};
  }

  std::optional<LexError> step() {
    const size_t start = i_;
    const char c = s_[start];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      size_t j = start;
      while (j < s_.size() && (s_[j] == ' ' || s_[j] == '\t' || s_[j] == '\r' || s_[j] == '\n')) ++j;
      push(TokKind::Space, start, j);
      return std::nullopt;
    }
    if (c == '"') return string_literal();
    if (c == '#') return hash();
    if (c == '\'') return quoted_sheet();
    // A trim operator's dots never start a word: a name cannot begin with ".",
    // so ".:." and ":." are operators whatever follows them (a quoted sheet,
    // a bracket, a function).
    if (c == '.' && has(start + 1, ':')) {
      if (has(start + 2, '.')) {
        push(TokKind::Trim, start, start + 3).trim = ast::TrimMode::All;
      } else {
        push(TokKind::Trim, start, start + 2).trim = ast::TrimMode::Leading;
      }
      return std::nullopt;
    }
    if (c == '[') return structured();
    if (is_digit(c) || (c == dec_sep() && is_digit(at(start + 1)))) return number();
    switch (c) {
      case '(': push(TokKind::LParen, start, start + 1); return std::nullopt;
      case ')': push(TokKind::RParen, start, start + 1); return std::nullopt;
      case '{':
        ++braces_;
        push(TokKind::LBrace, start, start + 1);
        return std::nullopt;
      case '}':
        if (braces_ > 0) --braces_;
        push(TokKind::RBrace, start, start + 1);
        return std::nullopt;
      default: break;
    }
    if (separator(c)) return std::nullopt;
    if (c == ':') {
      if (has(start + 1, '.')) {
        push(TokKind::Trim, start, start + 2).trim = ast::TrimMode::Trailing;
      } else {
        push(TokKind::Colon, start, start + 1);
      }
      return std::nullopt;
    }
    if (operator_token(c)) return std::nullopt;
    if (static_cast<unsigned char>(c) < 0x80 && ASCII_WORD[static_cast<unsigned char>(c)]) return word();
    size_t next = start;
    const char32_t ch = support::utf8::decode(s_, next);
    if (is_word_char(ch)) return word();
    std::string shown(s_.substr(start, next - start));
    if (ch == 0xFFFD && shown != "\xEF\xBF\xBD") shown = "\xEF\xBF\xBD";
    return fail(fmt::format("unexpected character `{}`", shown), start);
  }

  // The text of a literal opened by `quote` at i_, with doubled quotes undone,
  // and the position of its closing quote; none when it never closes.
  std::optional<std::pair<std::string, size_t>> read_quoted(char quote) const {
    std::string text;
    size_t j = i_ + 1;
    while (true) {
      const size_t q = s_.find(quote, j);
      if (q == std::string_view::npos) return std::nullopt;
      text.append(s_.substr(j, q - j));
      if (!has(q + 1, quote)) return std::pair{std::move(text), q};
      text += quote;
      j = q + 2;
    }
  }

  std::optional<LexError> string_literal() {
    auto lit = read_quoted('"');
    if (!lit) return fail("unterminated text", i_);
    push(TokKind::Text, i_, lit->second + 1).text = std::move(lit->first);
    return std::nullopt;
  }

  std::optional<LexError> hash() {
    const size_t start = i_;
    if (!out_.empty() && out_.back().tok.kind == TokKind::Word && out_.back().span.end == start) {
      push_text(TokKind::Op, start, start + 1, "#");
      return std::nullopt;
    }
    for (CellError e : TYPABLE_ERRORS) {
      const std::string_view lit = tabulex_core::value::error_literal(e);
      if (txt::iequals_ascii(s_.substr(start, lit.size()), lit)) {
        push(TokKind::Error, start, start + lit.size()).error = e;
        return std::nullopt;
      }
    }
    return fail("unknown error literal", start);
  }

  std::optional<LexError> quoted_sheet() {
    const size_t start = i_;
    auto lit = read_quoted('\'');
    if (!lit) return fail("unterminated sheet name", start);
    std::string name = std::move(lit->first);
    const size_t close = lit->second;
    if (!has(close + 1, '!')) return fail("expected ! after sheet name", close + 1);
    Tok& tok = push(TokKind::Sheet, start, close + 2);
    const size_t colon = name.find(':');
    if (colon == std::string::npos) {
      tok.text = std::move(name);
    } else {
      tok.text = name.substr(0, colon);
      tok.second = name.substr(colon + 1);
    }
    return std::nullopt;
  }

  std::optional<LexError> structured() {
    const size_t start = i_;
    int depth = 0;
    for (size_t j = start; j < s_.size(); ++j) {
      const char c = s_[j];
      if (c == '\'') {
        ++j;  // the quoted character is never a bracket
      } else if (c == '[') {
        ++depth;
      } else if (c == ']') {
        if (--depth == 0) {
          push_text(TokKind::Struct, start, j + 1, s_.substr(start + 1, j - start - 1));
          return std::nullopt;
        }
      }
    }
    return fail("unbalanced [", start);
  }

  size_t digits_from(size_t k) const {
    while (k < s_.size() && is_digit(s_[k])) ++k;
    return k;
  }

  std::optional<LexError> number() {
    const size_t start = i_;
    size_t j = digits_from(start);
    // The first row of a row range (1:5, 1:$5, 1.:5, 1:.5) is a word, not a number.
    if (j > start) {
      size_t colon = std::string_view::npos;
      if (has(j, ':'))
        colon = j;
      else if (has(j, '.') && has(j + 1, ':'))
        colon = j + 1;
      if (colon != std::string_view::npos) {
        size_t k = colon + 1;
        if (has(k, '.')) ++k;
        if (has(k, '$')) ++k;
        if (is_digit(at(k))) {
          push_text(TokKind::Word, start, j, s_.substr(start, j - start));
          return std::nullopt;
        }
      }
    }
    if (has(j, dec_sep())) j = digits_from(j + 1);
    if (at(j) == 'e' || at(j) == 'E') {
      size_t k = j + 1;
      if (at(k) == '+' || at(k) == '-') ++k;
      if (is_digit(at(k))) j = digits_from(k);
    }
    const std::string_view typed = s_.substr(start, j - start);
    std::string text(typed);
    if (localized_) {
      for (char& ch : text)
        if (ch == ',') ch = '.';
    }
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ptr != text.data() + text.size()) return fail(fmt::format("bad number `{}`", typed), start);
    if (r.ec == std::errc::result_out_of_range) {
      // Too small to represent reads as zero; too large is refused rather than
      // kept as an infinity that would print and reload as something else.
      if (overflows(text)) return fail(fmt::format("bad number `{}`", typed), start);
      value = 0;
    }
    push(TokKind::Number, start, j).number = value;
    return std::nullopt;
  }

  // Whether a number text the float reader rejected as out of range is too large
  // (rather than too small): its decimal magnitude is positive.
  static bool overflows(std::string_view t) {
    size_t k = 0;
    long magnitude = 0;
    while (k < t.size() && t[k] == '0') ++k;
    size_t int_digits = 0;
    while (k < t.size() && is_digit(t[k])) ++k, ++int_digits;
    long leading_fraction_zeros = 0;
    if (k < t.size() && t[k] == '.') {
      ++k;
      if (int_digits == 0)
        while (k < t.size() && t[k] == '0') ++k, ++leading_fraction_zeros;
      while (k < t.size() && is_digit(t[k])) ++k;
    }
    long exponent = 0;
    if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
      ++k;
      const bool negative = k < t.size() && t[k] == '-';
      if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
      for (; k < t.size(); ++k) exponent = std::min(exponent * 10 + (t[k] - '0'), 1'000'000'000L);
      if (negative) exponent = -exponent;
    }
    magnitude = int_digits > 0 ? static_cast<long>(int_digits) + exponent : exponent - leading_fraction_zeros;
    return magnitude > 0;
  }

  bool separator(char c) {
    const size_t start = i_;
    if (in_braces() && c == col_sep()) {
      push(TokKind::Comma, start, start + 1);
      return true;
    }
    if (c == ';') {
      push(localized_ && !in_braces() ? TokKind::Comma : TokKind::Semicolon, start, start + 1);
      return true;
    }
    if (!localized_ && c == ',') {
      push(TokKind::Comma, start, start + 1);
      return true;
    }
    return false;
  }

  bool operator_token(char c) {
    const size_t start = i_;
    switch (c) {
      case '+':
      case '-':
      case '*':
      case '/':
      case '^':
      case '&':
      case '%':
      case '@':
      case '=': push_text(TokKind::Op, start, start + 1, s_.substr(start, 1)); return true;
      case '<':
        if (has(start + 1, '='))
          push_text(TokKind::Op, start, start + 2, "<=");
        else if (has(start + 1, '>'))
          push_text(TokKind::Op, start, start + 2, "<>");
        else
          push_text(TokKind::Op, start, start + 1, "<");
        return true;
      case '>':
        if (has(start + 1, '='))
          push_text(TokKind::Op, start, start + 2, ">=");
        else
          push_text(TokKind::Op, start, start + 1, ">");
        return true;
      default: return false;
    }
  }

  // End of the run of word characters from k (inside braces, up to the column separator).
  size_t word_end(size_t k) const {
    while (k < s_.size()) {
      if (in_braces() && s_[k] == col_sep()) break;
      const unsigned char b = static_cast<unsigned char>(s_[k]);
      if (b < 0x80) {
        if (!ASCII_WORD[b]) break;
        ++k;
        continue;
      }
      size_t next = k;
      if (!is_word_char(support::utf8::decode(s_, next))) break;
      k = next;
    }
    return k;
  }

  std::optional<LexError> word() {
    const size_t start = i_;
    const size_t end = word_end(start);
    const std::string_view w = s_.substr(start, end - start);
    // A cell address cannot be a bare sheet name, so A1:Sheet2!B2 is a range
    // from A1 to Sheet2!B2, not a span of sheets starting at a sheet "A1".
    if (has(end, ':')) {
      const size_t end2 = word_end(end + 1);
      if (end2 > end + 1 && has(end2, '!') && !tabulex_core::addr::CellRef::parse(w)) {
        Tok& tok = push(TokKind::Sheet, start, end2 + 1);
        tok.text = std::string(w);
        tok.second = std::string(s_.substr(end + 1, end2 - end - 1));
        return std::nullopt;
      }
    }
    if (has(end, '!')) {
      push_text(TokKind::Sheet, start, end + 1, w);
      return std::nullopt;
    }
    if (has(end, '(')) {
      push_text(TokKind::Func, start, end + 1, w);
      return std::nullopt;
    }
    if ((w.size() == 4 || w.size() == 5) && !has(end, '[')) {
      if (txt::iequals_ascii(w, "true") || txt::iequals_ascii(w, "false")) {
        push(TokKind::Bool, start, end).boolean = w.size() == 4;
        return std::nullopt;
      }
    }
    if (w.size() >= 2 && w.back() == '.' && has(end, ':') && is_range_end(w.substr(0, w.size() - 1))) {
      push_text(TokKind::Word, start, end - 1, w.substr(0, w.size() - 1));
      return std::nullopt;
    }
    push_text(TokKind::Word, start, end, w);
    return std::nullopt;
  }
};

}  // namespace

bool operator==(const Tok& a, const Tok& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case TokKind::Number: return a.number == b.number;
    case TokKind::Bool: return a.boolean == b.boolean;
    case TokKind::Error: return a.error == b.error;
    case TokKind::Trim: return a.trim == b.trim;
    case TokKind::Sheet: return a.text == b.text && a.second == b.second;
    case TokKind::Text:
    case TokKind::Word:
    case TokKind::Func:
    case TokKind::Struct:
    case TokKind::Op: return a.text == b.text;
    default: return true;
  }
}

std::string to_string(const Tok& tok) {
  const std::string_view name = KIND_NAME[static_cast<size_t>(tok.kind)];
  switch (tok.kind) {
    case TokKind::Number: return fmt::format("{}({})", name, float_text(tok.number));
    case TokKind::Bool: return fmt::format("{}({})", name, tok.boolean ? "true" : "false");
    case TokKind::Error: return fmt::format("{}({})", name, tabulex_core::value::error_name(tok.error));
    case TokKind::Trim: return fmt::format("{}({})", name, TRIM_NAME[static_cast<size_t>(tok.trim)]);
    case TokKind::Sheet:
      return fmt::format("{}({}, {})", name, quoted(tok.text),
                         tok.second ? fmt::format("Some({})", quoted(*tok.second)) : std::string("None"));
    case TokKind::Text:
    case TokKind::Word:
    case TokKind::Func:
    case TokKind::Struct:
    case TokKind::Op: return fmt::format("{}({})", name, quoted(tok.text));
    default: return std::string(name);
  }
}

bool is_word_char(char32_t ch) {
  switch (ch) {
    case '$':
    case '.':
    case '?':
    case '_':
    case '\\': return true;
    default: return chars::is_alphanumeric(ch);
  }
}

bool is_range_end(std::string_view t) {
  if (!t.empty() && t.front() == '$') t.remove_prefix(1);
  size_t letters = 0;
  while (letters < t.size() && txt::is_alpha(t[letters])) ++letters;
  if (letters > 3) return false;
  t.remove_prefix(letters);
  if (letters > 0) {
    if (t.empty()) return true;
    if (t.front() == '$') t.remove_prefix(1);
  }
  if (t.empty()) return false;
  for (char c : t)
    if (!is_digit(c)) return false;
  return true;
}

std::expected<std::vector<Token>, LexError> tokenize_locale(std::string_view text, bool localized) {
  std::vector<Token> out;
  if (auto err = tokenize_into(text, localized, out)) return std::unexpected(std::move(*err));
  return out;
}

std::optional<LexError> tokenize_into(std::string_view text, bool localized, std::vector<Token>& out) {
  out.clear();
  return Lexer(text, localized, out).run();
}

}  // namespace tabulex_formula::lexer
