// Precedence climbing over the lexer's tokens. White space survives only where
// it is the intersection operator; every other operator groups to the left.
// The first failure stops the parse and is kept in `error_`; every step checks
// it before going on, so no partial tree ever leaves the parser.
#include "tabulex/formula/parser.hpp"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "support/text.hpp"
#include "tabulex/core/addr.hpp"
#include "tabulex/core/number_text.hpp"
#include "tabulex/formula/input.hpp"
#include "tabulex/formula/printer.hpp"
#include "tabulex/formula/struct_ref.hpp"

namespace tabulex_formula::parser {

namespace {

using ast::BinOp;
using ast::Expr;
using ast::SheetSel;
using ast::UnOp;
using lexer::Tok;
using lexer::Token;
using lexer::TokKind;
namespace addr = tabulex_core::addr;
namespace txt = support::text;

// A literal keeps the value its printed text reads back as, so a formula
// computes the same after it is stored as text and read again.
double literal_value(double v, std::string_view typed) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return v;
  int significant = 0;
  for (char c : typed) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (c != '0' || significant > 0) ++significant;
  }
  if (significant <= 15) return v;
  const std::string printed = tabulex_core::value::number_to_text(v);
  double back = v;
  std::from_chars(printed.data(), printed.data() + printed.size(), back);
  return back;
}

std::optional<addr::A1Prefix> whole_cell(std::string_view word) {
  auto a1 = addr::parse_a1_prefix(word);
  if (a1 && a1->rest.empty()) return a1;
  return std::nullopt;
}

ast::Anchor anchor_of(const addr::A1Prefix& a) { return {a.row, a.col, a.row_abs, a.col_abs}; }

// A whole-column end: all leading "$" skipped, then one to three letters up to XFD.
std::optional<std::pair<uint32_t, bool>> word_is_col(std::string_view text) {
  const bool abs = !text.empty() && text.front() == '$';
  while (!text.empty() && text.front() == '$') text.remove_prefix(1);
  if (text.empty() || text.size() > 3) return std::nullopt;
  uint32_t col = 0;
  for (char c : text) {
    if (!txt::is_alpha(c)) return std::nullopt;
    col = col * 26 + static_cast<uint32_t>(txt::ascii_upper(c) - 'A' + 1);
  }
  if (col == 0 || col - 1 > addr::MAX_COL) return std::nullopt;
  return std::pair{col - 1, abs};
}

bool is_range_op(const Token& t) { return t.tok.kind == TokKind::Colon || t.tok.kind == TokKind::Trim; }

// A name, table or function name begins with a letter, "_" or "\" (anything
// outside ASCII counts as a letter). Digits, "$", "." and "?" are refused up
// front: printed, such a name would read back as a number or a reference.
bool starts_name(std::string_view s) {
  if (s.empty()) return false;
  const char c = s.front();
  return static_cast<unsigned char>(c) >= 0x80 || txt::is_alpha(c) || c == '_' || c == '\\';
}

constexpr std::string_view LET_PREFIX = "_xleta.";

bool has_let_prefix(std::string_view word) {
  return word.size() >= LET_PREFIX.size() && txt::iequals_ascii(word.substr(0, LET_PREFIX.size()), LET_PREFIX);
}

// The file form "_xleta.x" of a LET or LAMBDA variable reads as the name "X".
// It is undone on the token, before any reference is formed, so that the name
// is read exactly as its printed form will be ("_xleta.a1" is the cell A1).
// None when nothing usable follows the prefix.
std::optional<std::string> let_variable(std::string_view word) {
  while (has_let_prefix(word)) word.remove_prefix(LET_PREFIX.size());
  if (!starts_name(word) || txt::iequals_ascii(word, "true") || txt::iequals_ascii(word, "false")) return std::nullopt;
  std::string out(word);
  for (char& c : out) c = txt::ascii_upper(c);
  return out;
}

// Whether the @ operator written before `e` keeps `e` whole when read back:
// a range, a call, a bracketed or literal operand does; a single cell or a
// name could join a range operator that follows, and an operator inside `e`
// would bind tighter to @ than to its own operands.
bool whole_after_at(const Expr& e) {
  switch (e.kind()) {
    case Expr::Kind::Ref: return !std::holds_alternative<ast::RefKind::Cell>(e.get<ast::Ref>()->ref.kind.v);
    case Expr::Kind::Text:
    case Expr::Kind::Bool:
    case Expr::Kind::Error:
    case Expr::Kind::Array:
    case Expr::Kind::Struct:
    case Expr::Kind::Call:
    case Expr::Kind::Invoke:
    case Expr::Kind::Paren: return true;
    default: return false;
  }
}

// A trim operator printed between the ends of its range (A1.:B5, x.:y) rather
// than as a call.
bool infix_trim(const Expr& e) {
  const auto* u = e.get<ast::Unary>();
  if (!u || u->op.kind != UnOp::Kind::Trim || !u->operand) return false;
  if (const auto* r = u->operand->get<ast::Ref>()) return !std::holds_alternative<ast::RefKind::Cell>(r->ref.kind.v);
  const auto* b = u->operand->get<ast::Binary>();
  return b && b->op == BinOp::Range;
}

// A number literal as one end of a range: whole numbers from 1 to the last
// row, as "1 :5" reads like "1:5".
std::optional<uint32_t> row_number(const Expr& e) {
  const auto* n = e.get<ast::Number>();
  if (!n || n->value < 1 || n->value > double{addr::MAX_ROW} + 1 || n->value != std::floor(n->value))
    return std::nullopt;
  return static_cast<uint32_t>(n->value) - 1;
}

struct Infix {
  enum class Shape : uint8_t { None, Postfix, Binary, Trim };
  Shape shape = Shape::None;
  BinOp op = BinOp::Add;
  int power = 0;
};

Infix infix_of(const Tok& t, bool union_on) {
  using S = Infix::Shape;
  switch (t.kind) {
    case TokKind::Colon: return {S::Binary, BinOp::Range, 90};
    case TokKind::Trim: return {S::Trim, BinOp::Range, 90};
    case TokKind::Space: return {S::Binary, BinOp::Isect, 85};
    case TokKind::Comma: return union_on ? Infix{S::Binary, BinOp::Union, 80} : Infix{};
    case TokKind::Op: break;
    default: return {};
  }
  const std::string_view op = t.text;
  if (op == "%") return {S::Postfix, BinOp::Add, 70};
  if (op == "^") return {S::Binary, BinOp::Pow, 50};
  if (op == "*") return {S::Binary, BinOp::Mul, 40};
  if (op == "/") return {S::Binary, BinOp::Div, 40};
  if (op == "+") return {S::Binary, BinOp::Add, 30};
  if (op == "-") return {S::Binary, BinOp::Sub, 30};
  if (op == "&") return {S::Binary, BinOp::Concat, 20};
  if (op == "=") return {S::Binary, BinOp::Eq, 10};
  if (op == "<>") return {S::Binary, BinOp::Ne, 10};
  if (op == "<") return {S::Binary, BinOp::Lt, 10};
  if (op == ">") return {S::Binary, BinOp::Gt, 10};
  if (op == "<=") return {S::Binary, BinOp::Le, 10};
  if (op == ">=") return {S::Binary, BinOp::Ge, 10};
  return {};
}

// Keeps a run of white space only between something that can end a reference
// and something that can start one: there it is the intersection operator.
void drop_spaces(std::vector<Token>& tokens) {
  // The spill operator ends a reference too: "A1# B1" is an intersection.
  auto ends_ref = [](const lexer::Tok& t) {
    const TokKind k = t.kind;
    return k == TokKind::Error || k == TokKind::Word || k == TokKind::Struct || k == TokKind::RParen ||
           (k == TokKind::Op && t.text == "#");
  };
  auto starts_ref = [](TokKind k) {
    return k == TokKind::Error || k == TokKind::Word || k == TokKind::Sheet || k == TokKind::Func ||
           k == TokKind::LParen;
  };
  size_t kept = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].tok.kind == TokKind::Space) {
      const bool keep =
          kept > 0 && ends_ref(tokens[kept - 1].tok) && i + 1 < tokens.size() && starts_ref(tokens[i + 1].tok.kind);
      if (!keep) continue;
    }
    if (kept != i) tokens[kept] = std::move(tokens[i]);
    ++kept;
  }
  tokens.resize(kept);
}

// Replaces every "_xleta." word by its variable name; the first that has none
// is the failure.
std::optional<ParseError> read_let_variables(std::vector<Token>& tokens) {
  for (Token& t : tokens) {
    if (t.tok.kind != TokKind::Word || !has_let_prefix(t.tok.text)) continue;
    auto name = let_variable(t.tok.text);
    if (!name) return ParseError{fmt::format("unexpected `{}`", t.tok.text), t.span.start};
    t.tok.text = std::move(*name);
  }
  return std::nullopt;
}

class Parser {
 public:
  Parser(std::string_view src, const std::vector<Token>& tokens, bool localized)
      : src_(src), tokens_(tokens), localized_(localized) {}

  // Whether the printed form might pass the nesting limit the text kept to:
  // each grouping may add a level.
  bool near_depth_limit() const { return max_depth_ + groupings_ >= MAX_DEPTH; }

  [[nodiscard]] std::expected<Expr, ParseError> run() {
    Expr e = expr(0, false);
    if (!error_ && peek().tok.kind != TokKind::Eof) fail_at("unexpected " + describe(peek().tok), peek().span.start);
    if (error_) return std::unexpected(std::move(*error_));
    return e;
  }

 private:
  std::string_view src_;
  const std::vector<Token>& tokens_;  // never empty: the lexer always ends with Eof
  size_t pos_ = 0;
  int depth_ = 0;
  int max_depth_ = 0;
  int groupings_ = 0;  // Paren nodes added around rewritten calls
  bool localized_;
  std::optional<ParseError> error_;

  const Token& peek(size_t ahead = 0) const {
    const size_t k = pos_ + ahead;
    return k < tokens_.size() ? tokens_[k] : tokens_.back();
  }
  const Token& take() {
    const Token& t = peek();
    if (pos_ < tokens_.size()) ++pos_;
    return t;
  }
  size_t offset() const { return pos_ < tokens_.size() ? tokens_[pos_].span.start : 0; }

  // Calls rewritten to operators (SINGLE, ANCHORARRAY, the trim calls) can
  // stand where the operator could not be typed; grouped in a Paren node they
  // print as text that reads back the same.
  Expr grouped(Expr e) {
    ++groupings_;
    return Expr::paren(std::move(e));
  }

  Expr fail_at(std::string message, size_t offset) {
    if (!error_) error_ = ParseError{std::move(message), offset};
    return Expr{};
  }
  Expr err(std::string message) { return fail_at(std::move(message), offset()); }

  Expr expr(int min_power, bool union_on) {
    if (depth_ >= MAX_DEPTH) return err("formula is nested too deeply");
    max_depth_ = std::max(max_depth_, ++depth_);
    Expr e = climb(min_power, union_on);
    --depth_;
    return e;
  }

  Expr climb(int min_power, bool union_on) {
    Expr left = prefix(union_on);
    while (!error_) {
      const Token& t = peek();
      if (t.tok.kind == TokKind::LParen) {
        const auto k = left.kind();
        if (k == Expr::Kind::Name || k == Expr::Kind::Call || k == Expr::Kind::Invoke || k == Expr::Kind::Paren) {
          take();
          auto arguments = args();
          if (error_) break;
          left = Expr::invoke(std::move(left), std::move(arguments));
          continue;
        }
        break;
      }
      const Infix in = infix_of(t.tok, union_on);
      if (in.shape == Infix::Shape::None || in.power < min_power) break;
      const ast::TrimMode mode = t.tok.trim;
      const size_t op_offset = t.span.start;
      take();
      if (in.shape == Infix::Shape::Postfix) {
        left = Expr::unary(UnOp::percent(), std::move(left));
        continue;
      }
      Expr right = expr(in.power + 1, union_on);
      if (error_) break;
      if (in.op == BinOp::Range) {
        left = range_of(std::move(left), std::move(right), op_offset);
        if (error_) break;
      } else {
        // White space before "@" is no intersection, so a rewritten SINGLE
        // after one prints grouped: "F(A1) (@A1)".
        const auto* u = right.get<ast::Unary>();
        if (in.op == BinOp::Isect && u && u->op.kind == UnOp::Kind::Implicit) right = grouped(std::move(right));
        left = combine(in.op, std::move(left), std::move(right));
      }
      if (in.shape == Infix::Shape::Trim) left = Expr::unary(UnOp::trimmed(mode), std::move(left));
    }
    return left;
  }

  // The range operator between two operands. Number ends are whole rows
  // ("1 :5" as "1:5") or refused: "1:5" could never read back as numbers. A
  // right operand whose printed form would run into the left one (the
  // rewritten calls A1# and A1.:B5 after "C3:") is grouped.
  Expr range_of(Expr left, Expr right, size_t op_offset) {
    if (left.kind() == Expr::Kind::Number || right.kind() == Expr::Kind::Number) {
      const auto first = row_number(left);
      const auto last = row_number(right);
      if (!first || !last) return fail_at("a range cannot begin or end with a number", op_offset);
      return Expr::ref(ast::Reference::rows(SheetSel::current(), {*first, *last, false, false}));
    }
    const auto* u = right.get<ast::Unary>();
    if (u && (u->op.kind == UnOp::Kind::Spill || infix_trim(right))) right = grouped(std::move(right));
    return combine(BinOp::Range, std::move(left), std::move(right));
  }

  Expr number_at(const Token& t) {
    return Expr::number(literal_value(t.tok.number, src_.substr(t.span.start, t.span.end - t.span.start)));
  }

  Expr prefix(bool union_on) {
    const Token& t = take();
    switch (t.tok.kind) {
      case TokKind::Number: return number_at(t);
      case TokKind::Text: return Expr::text(t.tok.text);
      case TokKind::Bool: return Expr::boolean(t.tok.boolean);
      case TokKind::Error: return Expr::error(t.tok.error);
      case TokKind::Word:
        if (peek().tok.kind == TokKind::Struct && !whole_cell(t.tok.text)) {
          if (!starts_name(t.tok.text)) return fail_at(fmt::format("unexpected `{}`", t.tok.text), t.span.start);
          const Token& st = take();
          auto s = parse_struct(t.tok.text, st.tok.text);
          if (!s) return fail_at(std::move(s.error()), st.span.start);
          return ast::Struct{std::move(*s)};
        }
        return reference_from_word(SheetSel::current(), t.tok.text);
      case TokKind::Sheet: return sheet_operand(t);
      case TokKind::Func: return call(t);
      case TokKind::Struct: {
        auto s = parse_struct("", t.tok.text);
        if (!s) return err(std::move(s.error()));
        return ast::Struct{std::move(*s)};
      }
      case TokKind::Op:
        if (t.tok.text == "+") return prefixed(UnOp::plus(), 60, union_on);
        if (t.tok.text == "-") return prefixed(UnOp::neg(), 60, union_on);
        if (t.tok.text == "@") return prefixed(UnOp::implicit(), 95, union_on);
        return err("unexpected " + describe(t.tok));
      case TokKind::LParen: {
        Expr inner = expr(0, true);
        if (error_) return {};
        const Token& close = peek();
        if (close.tok.kind != TokKind::RParen)
          return fail_at("expected `)`, found " + describe(close.tok), close.span.start);
        take();
        return Expr::paren(std::move(inner));
      }
      case TokKind::LBrace: return array();
      default: return err("unexpected " + describe(t.tok));
    }
  }

  Expr prefixed(UnOp op, int power, bool union_on) {
    Expr operand = expr(power, union_on);
    if (error_) return {};
    // @ binds tighter than the trim operator: a rewritten trim call printed
    // as x.:y after @ would read back as (@x).:y.
    if (op.kind == UnOp::Kind::Implicit && infix_trim(operand) &&
        operand.get<ast::Unary>()->operand->kind() == Expr::Kind::Binary)
      operand = grouped(std::move(operand));
    return Expr::unary(op, std::move(operand));
  }

  Expr sheet_operand(const Token& t) {
    SheetSel sel = t.tok.second ? SheetSel::span(t.tok.text, *t.tok.second) : SheetSel::sheet(t.tok.text);
    const Token& n = take();
    if (n.tok.kind == TokKind::Error && n.tok.error == tabulex_core::value::CellError::Ref)
      return Expr::error(tabulex_core::value::CellError::Ref);
    if (n.tok.kind == TokKind::Word) return reference_from_word(std::move(sel), n.tok.text);
    return err("expected a reference after the sheet name, found " + describe(n.tok));
  }

  Expr call(const Token& t) {
    std::string name = normalize_function_name(t.tok.text);
    // "_xlfn.(" or "_xlfn.1(": nothing that prints back as a call.
    const std::string_view bare = name.starts_with("_xludf.") ? std::string_view(name).substr(7) : name;
    if (!starts_name(bare)) return fail_at(fmt::format("`{}` is not a function name", t.tok.text), t.span.start);
    std::vector<Expr> arguments = args();
    if (error_) return {};
    if (arguments.size() == 1) {
      Expr& a = arguments.front();
      if (name == "SINGLE") {
        if (!whole_after_at(a)) a = grouped(std::move(a));
        return Expr::unary(UnOp::implicit(), std::move(a));
      }
      if (name == "ANCHORARRAY") {
        const auto* r = a.get<ast::Ref>();
        if (r && std::holds_alternative<ast::RefKind::Cell>(r->ref.kind.v))
          return Expr::unary(UnOp::spill(), std::move(a));
      }
      if (name == "_TRO_ALL") return Expr::unary(UnOp::trimmed(ast::TrimMode::All), std::move(a));
      if (name == "_TRO_LEADING") return Expr::unary(UnOp::trimmed(ast::TrimMode::Leading), std::move(a));
      if (name == "_TRO_TRAILING") return Expr::unary(UnOp::trimmed(ast::TrimMode::Trailing), std::move(a));
    }
    return Expr::call(std::move(name), std::move(arguments));
  }

  std::vector<Expr> args() {
    std::vector<Expr> out;
    if (peek().tok.kind == TokKind::RParen) {
      take();
      return out;
    }
    out.reserve(4);
    while (true) {
      const TokKind k = peek().tok.kind;
      if (k == TokKind::Comma || k == TokKind::RParen) {
        out.emplace_back(ast::Missing{});
      } else {
        out.push_back(expr(0, false));
        if (error_) return {};
      }
      const Token& sep = take();
      if (sep.tok.kind == TokKind::Comma) continue;
      if (sep.tok.kind == TokKind::RParen) break;
      err("expected `,` or `)`, found " + describe(sep.tok));
      return {};
    }
    if (out.size() > MAX_ARGS) {
      err("too many arguments");
      return {};
    }
    return out;
  }

  // Wraps a just-built range reference in the trim operator that joined its ends.
  static Expr trimmed_if(const Token& op, Expr ref) {
    if (op.tok.kind != TokKind::Trim) return ref;
    return Expr::unary(UnOp::trimmed(op.tok.trim), std::move(ref));
  }

  // The text of a whole-row or whole-column end after a range operator.
  static std::optional<std::string> line_end_text(const Token& t) {
    if (t.tok.kind == TokKind::Word) return t.tok.text;
    if (t.tok.kind == TokKind::Number && t.tok.number >= 1 && t.tok.number <= 1e15 &&
        t.tok.number == std::floor(t.tok.number))
      return fmt::format("{:.0f}", t.tok.number);
    return std::nullopt;
  }

  Expr reference_from_word(SheetSel sheet, const std::string& word) {
    if (auto a = whole_cell(word)) {
      const Token& op = peek();
      if (is_range_op(op) && peek(1).tok.kind == TokKind::Word) {
        if (auto b = whole_cell(peek(1).tok.text)) {
          take();
          take();
          return trimmed_if(op, Expr::ref(ast::Reference::range(std::move(sheet), anchor_of(*a), anchor_of(*b))));
        }
      }
      Expr cell = Expr::ref(ast::Reference::cell(std::move(sheet), anchor_of(*a)));
      if (op.tok.kind == TokKind::Op && op.tok.text == "#") {
        take();
        return Expr::unary(UnOp::spill(), std::move(cell));
      }
      return cell;
    }
    if (const Token& op = peek(); is_range_op(op)) {
      if (auto end = line_end_text(peek(1))) {
        auto c1 = word_is_col(word);
        auto c2 = word_is_col(*end);
        if (c1 && c2) {
          take();
          take();
          return trimmed_if(
              op, Expr::ref(ast::Reference::cols(std::move(sheet), {c1->first, c2->first, c1->second, c2->second})));
        }
        auto r1 = word_is_row(word);
        auto r2 = word_is_row(*end);
        if (r1 && r2) {
          take();
          take();
          return trimmed_if(
              op, Expr::ref(ast::Reference::rows(std::move(sheet), {r1->first, r2->first, r1->second, r2->second})));
        }
      }
    }
    if (std::holds_alternative<SheetSel::Span>(sheet.v)) return err("invalid 3-D reference");
    if (!starts_name(word)) return err(fmt::format("unexpected `{}`", word));
    if (const auto* s = std::get_if<SheetSel::Sheet>(&sheet.v)) return Expr::name(s->name + "!" + word);
    return Expr::name(word);
  }

  Expr array() {
    std::vector<std::vector<Expr>> rows(1);
    while (true) {
      const Token& t = take();
      switch (t.tok.kind) {
        case TokKind::Number: rows.back().push_back(number_at(t)); break;
        case TokKind::Text: rows.back().push_back(Expr::text(t.tok.text)); break;
        case TokKind::Bool: rows.back().push_back(Expr::boolean(t.tok.boolean)); break;
        case TokKind::Error: rows.back().push_back(Expr::error(t.tok.error)); break;
        case TokKind::Op:
          if (t.tok.text == "+" || t.tok.text == "-") {
            const Token& n = take();
            if (n.tok.kind != TokKind::Number) return err("expected a number in array, found " + describe(n.tok));
            Expr num = number_at(n);
            if (t.tok.text == "-") num.get<ast::Number>()->value = -num.get<ast::Number>()->value;
            rows.back().push_back(std::move(num));
            break;
          }
          return err("array constants may only contain constants, found " + describe(t.tok));
        case TokKind::Word:
          if (localized_) {
            if (auto b = input::boolean_alias(t.tok.text)) {
              rows.back().push_back(Expr::boolean(*b));
              break;
            }
          }
          return err("array constants may only contain constants, found " + describe(t.tok));
        default: return err("array constants may only contain constants, found " + describe(t.tok));
      }
      const Token& sep = take();
      if (sep.tok.kind == TokKind::Comma) continue;
      if (sep.tok.kind == TokKind::Semicolon) {
        rows.emplace_back();
        continue;
      }
      if (sep.tok.kind == TokKind::RBrace) break;
      return err("expected `,`, `;` or `}`, found " + describe(sep.tok));
    }
    for (const auto& row : rows)
      if (row.size() != rows.front().size()) return err("array rows must have the same length");
    return ast::Array{std::move(rows)};
  }
};

// Byte offset of the first character past the length limit, if there is one.
std::optional<size_t> beyond_limit(std::string_view text) {
  if (text.size() <= MAX_FORMULA_CHARS) return std::nullopt;
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++chars > MAX_FORMULA_CHARS) return i;
  }
  return std::nullopt;
}

std::string too_long_message() {
  return fmt::format("formula is too long (more than {} characters)", MAX_FORMULA_CHARS);
}

// One parse of `text` (without its "="); `near_limits` tells whether the
// printed form might no longer fit the length or nesting limits.
std::expected<Expr, ParseError> parse_once(std::string_view text, bool localized, bool& near_limits) {
  if (auto at = beyond_limit(text)) return std::unexpected(ParseError{too_long_message(), *at});
  // Parsing never re-enters itself, so one token buffer per thread serves every parse.
  thread_local std::vector<Token> tokens;
  if (auto err = lexer::tokenize_into(text, localized, tokens))
    return std::unexpected(ParseError{std::move(err->message), err->offset});
  drop_spaces(tokens);
  std::expected<Expr, ParseError> result = std::unexpected(ParseError{});
  if (auto bad = read_let_variables(tokens)) {
    result = std::unexpected(std::move(*bad));
  } else {
    Parser parser(text, tokens, localized);
    result = parser.run();
    // No printed character stands for less than a quarter of a typed one
    // (1e14 prints as 100000000000000).
    near_limits = parser.near_depth_limit() || text.size() > MAX_FORMULA_CHARS / 4;
  }
  // A very long formula should not pin its token storage for the thread's life.
  if (tokens.capacity() > 1024) std::vector<Token>().swap(tokens);
  return result;
}

}  // namespace

std::expected<Expr, ParseError> parse(std::string_view text) { return parse_syntax(text, false); }

std::expected<Expr, ParseError> parse_syntax(std::string_view text, bool localized) {
  if (!text.empty() && text.front() == '=') text.remove_prefix(1);
  bool near_limits = false;
  auto result = parse_once(text, localized, near_limits);
  if (!result || !near_limits) return result;
  // A cell keeps its formula as printed text: a formula whose printed form
  // would pass the length or nesting limit could not be read back, so it is
  // refused now rather than lost on reopening.
  const std::string printed = printer::print(*result);
  bool again_near = false;
  auto again = parse_once(printed, false, again_near);
  if (!again) {
    const bool length = again.error().message == too_long_message();
    return std::unexpected(ParseError{length ? too_long_message() : again.error().message, length ? text.size() : 0});
  }
  return result;
}

std::string normalize_function_name(std::string_view name) {
  std::string up(name);
  for (char& c : up) c = txt::ascii_upper(c);
  if (up.empty() || up.front() != '_') return up;
  // Prefixes come off until none is left, so that the result normalizes to itself.
  std::string_view rest = up;
  while (rest.starts_with("_XLFN.") || rest.starts_with("_XLWS.")) rest.remove_prefix(6);
  if (rest.starts_with("_XLUDF.")) return "_xludf." + std::string(rest.substr(7));
  return std::string(rest);
}

std::optional<std::pair<uint32_t, bool>> word_is_row(std::string_view text) {
  const bool abs = !text.empty() && text.front() == '$';
  while (!text.empty() && text.front() == '$') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  uint64_t row = 0;
  for (char c : text) {
    if (!txt::is_digit(c)) return std::nullopt;
    row = std::min<uint64_t>(row * 10 + static_cast<uint64_t>(c - '0'), uint64_t{1} << 40);
  }
  if (row < 1 || row > uint64_t{addr::MAX_ROW} + 1) return std::nullopt;
  return std::pair{static_cast<uint32_t>(row - 1), abs};
}

Expr combine(BinOp op, Expr&& left, Expr&& right) {
  if (op == BinOp::Range) {
    auto* l = left.get<ast::Ref>();
    auto* r = right.get<ast::Ref>();
    if (l && r && r->ref.sheet.is_current()) {
      auto* la = std::get_if<ast::RefKind::Cell>(&l->ref.kind.v);
      auto* ra = std::get_if<ast::RefKind::Cell>(&r->ref.kind.v);
      if (la && ra) {
        // The left operand becomes the range; its sheet selection stays.
        const ast::Anchor first = la->anchor;
        const ast::Anchor second = ra->anchor;
        l->ref.kind.v = ast::RefKind::Range{first, second};
        return std::move(left);
      }
    }
  }
  return Expr::binary(op, std::move(left), std::move(right));
}

std::string describe(const Tok& tok) {
  switch (tok.kind) {
    case TokKind::RParen: return "`)`";
    case TokKind::Comma: return "`,`";
    case TokKind::Eof: return "end of formula";
    default: return lexer::to_string(tok);
  }
}

}  // namespace tabulex_formula::parser
