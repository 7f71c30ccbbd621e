// Printing with an explicit stack of pending pieces (a node to print or a text
// to append), so trees as deep as their formula is long print without deep
// recursion. Texts pushed on the stack point into the tree or into constants.
// Where two pieces would run together into other tokens (a word and the dot of
// ".:", "x:" and a bare sheet name), the text already written decides a blank
// or quotes.
#include "tabulex/formula/printer.hpp"

#include <charconv>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/core/addr.hpp"
#include "tabulex/core/number_text.hpp"
#include "tabulex/formula/chars.hpp"
#include "tabulex/formula/lexer.hpp"

namespace tabulex_formula::printer {

namespace {

using namespace ast;
namespace txt = support::text;

struct Piece {
  const Expr* node = nullptr;  // when null, `text` is appended
  std::string_view text;
  bool range_op = false;  // `text` is a range operator between two operands
};

bool is_word_byte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x80 || lexer::is_word_char(b);
}

// The run of word characters `out` ends with (bytes past ASCII count as word
// characters: a blank or quotes too many are harmless).
std::string_view trailing_word(std::string_view out) {
  size_t start = out.size();
  while (start > 0 && is_word_byte(out[start - 1])) --start;
  return out.substr(start);
}

// A range operator between two operands. The lexer reads the dots after a
// word as part of it unless the word is a range end ("A1.:B5" but "x1y.:z" is
// the name "x1y." and a colon) and the "." after digits as a decimal point;
// a word ending in a dot before ":" loses the dot when the rest is a range
// end. A blank, which the parser drops before a range operator, keeps them apart.
void append_range_op(std::string& out, std::string_view op) {
  bool blank = false;
  if (op.front() == '.') {
    const std::string_view word = trailing_word(out);
    blank = !word.empty() && (txt::is_digit(word.front()) || !lexer::is_range_end(word));
  } else {
    blank = !out.empty() && out.back() == '.';
  }
  if (blank) out += ' ';
  out += op;
}

// After "x:" or "x:." a bare sheet name would be read together with the word
// before the colon as a span of sheets ("x:y!A1" is y!A1 on sheets x to y),
// unless that word is a cell.
bool sheet_would_join(std::string_view out) {
  if (out.ends_with(":."))
    out.remove_suffix(2);
  else if (out.ends_with(':'))
    out.remove_suffix(1);
  else
    return false;
  const std::string_view word = trailing_word(out);
  return !word.empty() && !tabulex_core::addr::CellRef::parse(word);
}

bool sheet_needs_quotes(std::string_view out, std::string_view name) {
  return needs_quotes(name) || sheet_would_join(out);
}

std::string_view trim_operator(TrimMode mode) {
  switch (mode) {
    case TrimMode::Leading: return ".:";
    case TrimMode::Trailing: return ":.";
    case TrimMode::All: return ".:.";
  }
  return ":";
}

// The call a trim operator is written as when its operand is no range: the
// parser reads it back as the same operator.
std::string_view trim_call(TrimMode mode) {
  switch (mode) {
    case TrimMode::Leading: return "_TRO_LEADING(";
    case TrimMode::Trailing: return "_TRO_TRAILING(";
    case TrimMode::All: return "_TRO_ALL(";
  }
  return "_TRO_ALL(";
}

void append_uint(std::string& out, uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void append_letters(std::string& out, uint32_t col) {
  if (col < 26) {
    out += static_cast<char>('A' + col);
    return;
  }
  out += tabulex_core::addr::col_to_letters(col);
}

void anchor_a1(std::string& out, const Anchor& a) {
  if (a.col_abs) out += '$';
  append_letters(out, a.col);
  if (a.row_abs) out += '$';
  append_uint(out, uint64_t{a.row} + 1);
}

void quote_into(std::string& out, std::string_view name) {
  out += '\'';
  for (char c : name) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
}

void sheet_prefix(std::string& out, const SheetSel& sel) {
  if (const auto* s = std::get_if<SheetSel::Sheet>(&sel.v)) {
    if (sheet_needs_quotes(out, s->name))
      quote_into(out, s->name);
    else
      out += s->name;
    out += '!';
  } else if (const auto* span = std::get_if<SheetSel::Span>(&sel.v)) {
    if (sheet_needs_quotes(out, span->first) || needs_quotes(span->last)) {
      quote_into(out, span->first + ":" + span->last);
    } else {
      out += span->first;
      out += ':';
      out += span->last;
    }
    out += '!';
  }
}

void escape_column(std::string& out, std::string_view col) {
  for (char c : col) {
    if (c == '\'' || c == '[' || c == ']' || c == '#') out += '\'';
    out += c;
  }
}

bool has_edge_space(std::string_view s) {
  if (s.empty()) return false;
  size_t pos = 0;
  if (txt::is_white_space(support::utf8::decode(s, pos))) return true;
  return txt::trim_end(s).size() != s.size();
}

void write_name(std::string& out, std::string_view name) {
  const size_t bang = name.rfind('!');
  if (bang == std::string_view::npos) {
    out += name;
    return;
  }
  const std::string_view sheet = name.substr(0, bang);
  if (sheet_needs_quotes(out, sheet))
    quote_into(out, sheet);
  else
    out += sheet;
  out += name.substr(bang);
}

void write_text_literal(std::string& out, const Text& t) {
  out += '"';
  if (t.value) {
    for (char c : *t.value) {
      if (c == '"') out += '"';
      out += c;
    }
  }
  out += '"';
}

// Appends what can be written at once and pushes the rest, last piece first.
void expand(std::string& out, const Expr& e, std::vector<Piece>& stack) {
  auto push_node = [&](const Expr& n) { stack.push_back({&n, {}}); };
  auto push_text = [&](std::string_view t) { stack.push_back({nullptr, t}); };
  auto push_range_op = [&](std::string_view t) { stack.push_back({nullptr, t, true}); };
  auto push_list = [&](const std::vector<Expr>& items, std::string_view sep) {
    for (size_t i = items.size(); i-- > 0;) {
      push_node(items[i]);
      if (i > 0) push_text(sep);
    }
  };
  switch (e.kind()) {
    case Expr::Kind::Number: out += tabulex_core::value::number_to_text(e.get<Number>()->value); return;
    case Expr::Kind::Text: write_text_literal(out, *e.get<Text>()); return;
    case Expr::Kind::Bool: out += e.get<Bool>()->value ? "TRUE" : "FALSE"; return;
    case Expr::Kind::Error: out += tabulex_core::value::error_literal(e.get<Error>()->value); return;
    case Expr::Kind::Array: {
      const auto& rows = e.get<Array>()->rows;
      out += '{';
      push_text("}");
      for (size_t r = rows.size(); r-- > 0;) {
        push_list(rows[r], ",");
        if (r > 0) push_text(";");
      }
      return;
    }
    case Expr::Kind::Ref: range_a1(out, e.get<Ref>()->ref, ":"); return;
    case Expr::Kind::Name: write_name(out, e.get<Name>()->name); return;
    case Expr::Kind::Struct: write_struct_ref(out, e.get<Struct>()->ref, true); return;
    case Expr::Kind::Unary: {
      const auto& u = *e.get<Unary>();
      if (!u.operand) return;
      const Expr& operand = *u.operand;
      switch (u.op.kind) {
        case UnOp::Kind::Neg: out += '-'; break;
        case UnOp::Kind::Plus: out += '+'; break;
        case UnOp::Kind::Implicit: out += '@'; break;
        case UnOp::Kind::Percent: push_text("%"); break;
        case UnOp::Kind::Spill:
          // A destroyed reference prints as its error alone.
          if (operand.kind() != Expr::Kind::Error) push_text("#");
          break;
        case UnOp::Kind::Trim: {
          const std::string_view op = trim_operator(u.op.trim);
          if (operand.kind() == Expr::Kind::Error) break;
          if (const auto* r = operand.get<Ref>(); r && !std::holds_alternative<RefKind::Cell>(r->ref.kind.v)) {
            range_a1(out, r->ref, op);
            return;
          }
          if (const auto* b = operand.get<Binary>(); b && b->op == BinOp::Range && b->left && b->right) {
            push_node(*b->right);
            push_range_op(op);
            push_node(*b->left);
            return;
          }
          out += trim_call(u.op.trim);
          push_text(")");
          break;
        }
      }
      push_node(operand);
      return;
    }
    case Expr::Kind::Binary: {
      const auto& b = *e.get<Binary>();
      if (b.right) push_node(*b.right);
      if (b.op == BinOp::Range)
        push_range_op(binop_text(b.op));
      else
        push_text(binop_text(b.op));
      if (b.left) push_node(*b.left);
      return;
    }
    case Expr::Kind::Call: {
      const auto& c = *e.get<Call>();
      out += c.name;
      out += '(';
      push_text(")");
      push_list(c.args, ",");
      return;
    }
    case Expr::Kind::Invoke: {
      const auto& inv = *e.get<Invoke>();
      push_text(")");
      push_list(inv.args, ",");
      push_text("(");
      if (inv.callee) push_node(*inv.callee);
      return;
    }
    case Expr::Kind::Missing: return;
    case Expr::Kind::Paren: {
      out += '(';
      push_text(")");
      if (const auto& inner = e.get<Paren>()->inner) push_node(*inner);
      return;
    }
  }
}

}  // namespace

void write_expr(std::string& out, const Expr& expr) {
  // Printing never re-enters itself, so one stack per thread serves every call.
  thread_local std::vector<Piece> stack;
  stack.clear();
  stack.push_back({&expr, {}});
  while (!stack.empty()) {
    const Piece p = stack.back();
    stack.pop_back();
    if (p.node)
      expand(out, *p.node, stack);
    else if (p.range_op)
      append_range_op(out, p.text);
    else
      out += p.text;
  }
}

std::string print(const Expr& expr) {
  std::string out;
  out.reserve(32);
  write_expr(out, expr);
  return out;
}

bool needs_quotes(std::string_view name) {
  if (name.empty()) return true;
  // A leading digit reads as a number, a leading dot as part of a trim operator (".:.").
  if (txt::is_digit(name.front()) || name.front() == '.') return true;
  for (size_t pos = 0; pos < name.size();) {
    const char32_t c = support::utf8::decode(name, pos);
    if (c != '.' && c != '_' && !chars::is_alphanumeric(c)) return true;
  }
  if (tabulex_core::addr::CellRef::parse(name)) return true;
  return txt::iequals_ascii(name, "true") || txt::iequals_ascii(name, "false");
}

std::string quote_sheet(std::string_view name) {
  if (!needs_quotes(name)) return std::string(name);
  std::string out;
  quote_into(out, name);
  return out;
}

void range_a1(std::string& out, const Reference& ref, std::string_view sep) {
  sheet_prefix(out, ref.sheet);
  std::visit(
      [&](const auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, RefKind::Cell>) {
          anchor_a1(out, k.anchor);
        } else if constexpr (std::is_same_v<K, RefKind::Range>) {
          anchor_a1(out, k.first);
          out += sep;
          anchor_a1(out, k.second);
        } else if constexpr (std::is_same_v<K, RefKind::Rows>) {
          if (k.first_abs) out += '$';
          append_uint(out, uint64_t{k.first} + 1);
          out += sep;
          if (k.last_abs) out += '$';
          append_uint(out, uint64_t{k.last} + 1);
        } else {
          if (k.first_abs) out += '$';
          append_letters(out, k.first);
          out += sep;
          if (k.last_abs) out += '$';
          append_letters(out, k.last);
        }
      },
      ref.kind.v);
}

void write_struct_ref(std::string& out, const StructRef& ref, bool display) {
  out += ref.table;
  const bool this_row_only = display && ref.items.size() == 1 && ref.items.front() == StructItem::ThisRow;
  if (!ref.first_column) {
    if (ref.items.empty()) {
      out += "[]";
      return;
    }
    if (this_row_only) {
      out += "[@]";
      return;
    }
    if (ref.items.size() == 1) {
      out += '[';
      out += struct_item_text(ref.items.front());
      out += ']';
      return;
    }
  } else if (!ref.last_column) {
    const std::string_view col = *ref.first_column;
    if (ref.items.empty()) {
      const bool wrap = has_edge_space(col);
      out += wrap ? "[[" : "[";
      // Bare, a leading "@" would read as the this-row item.
      if (!wrap && col.starts_with('@')) out += '\'';
      escape_column(out, col);
      out += wrap ? "]]" : "]";
      return;
    }
    if (this_row_only) {
      const bool wrap = has_edge_space(col) || col.find_first_of(" #',:[]") != std::string_view::npos;
      out += wrap ? "[@[" : "[@";
      escape_column(out, col);
      out += wrap ? "]]" : "]";
      return;
    }
  }
  out += '[';
  bool first = true;
  auto part = [&]() {
    if (!first) out += ',';
    first = false;
    out += '[';
  };
  for (StructItem item : ref.items) {
    part();
    out += struct_item_text(item);
    out += ']';
  }
  if (ref.first_column) {
    part();
    escape_column(out, *ref.first_column);
    out += ']';
    if (ref.last_column) {
      out += ":[";
      escape_column(out, *ref.last_column);
      out += ']';
    }
  }
  out += ']';
}

std::string struct_ref_file(const StructRef& ref) {
  std::string out;
  write_struct_ref(out, ref, false);
  return out;
}

}  // namespace tabulex_formula::printer
