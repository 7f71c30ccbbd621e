// Token helpers shared by the tokenizer and the analyser: literal text of a
// token and the merging of neighbouring literals.
#include "tabulex/numfmt/parse.hpp"

namespace tabulex_numfmt::parse {

Tok Tok::simple(Kind kind) {
  Tok t;
  t.kind = kind;
  return t;
}

Tok Tok::lit(std::string text) {
  Tok t = simple(Kind::Lit);
  t.text = std::move(text);
  return t;
}

Tok Tok::digit(char placeholder) {
  Tok t = simple(Kind::Digit);
  t.placeholder = placeholder;
  return t;
}

Tok Tok::exp(bool upper, bool plus) {
  Tok t = simple(Kind::Exp);
  t.upper = upper;
  t.plus = plus;
  return t;
}

Tok Tok::denom(std::string digits) {
  Tok t = lit(std::move(digits));
  t.kind = Kind::Denom;
  return t;
}

Tok Tok::fill_char(char32_t c) {
  Tok t = simple(Kind::Fill);
  t.fill = c;
  return t;
}

Tok Tok::date_part(DatePart part) {
  Tok t = simple(Kind::Date);
  t.date = part;
  return t;
}

std::string Tok::literal_text() const {
  switch (kind) {
    case Kind::Lit:
    case Kind::Denom: return text;
    case Kind::Digit: return std::string(1, placeholder);
    case Kind::Point: return ".";
    case Kind::Comma: return ",";
    case Kind::Percent: return "%";
    case Kind::Exp: return std::string(upper ? "E" : "e") + (plus ? "+" : "-");
    case Kind::Slash: return "/";
    case Kind::Fill:
    case Kind::At:
    case Kind::General:
    case Kind::Date: return "";
  }
  return "";
}

void push_lit(std::vector<Tok>& toks, std::string_view text) {
  if (text.empty()) return;
  if (!toks.empty() && toks.back().kind == Tok::Kind::Lit) {
    toks.back().text.append(text);
  } else {
    toks.push_back(Tok::lit(std::string(text)));
  }
}

bool condition_holds(const Condition& c, double x) {
  switch (c.first) {
    case CondOp::Eq: return x == c.second;
    case CondOp::Ne: return x != c.second;
    case CondOp::Lt: return x < c.second;
    case CondOp::Le: return x <= c.second;
    case CondOp::Gt: return x > c.second;
    case CondOp::Ge: return x >= c.second;
  }
  return false;
}

}  // namespace tabulex_numfmt::parse
