// Printing with an explicit stack of pending pieces (a node to print or a text
// to append), so trees as deep as their formula is long print without deep
// recursion. Texts pushed on the stack point into the tree or into constants.
#include "tabulex/formula/printer.hpp"

#include <charconv>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/core/addr.hpp"
#include "tabulex/core/number_text.hpp"
#include "tabulex/formula/chars.hpp"

namespace tabulex_formula::printer {

namespace {

using namespace ast;
namespace txt = support::text;

struct Piece {
  const Expr* node = nullptr;  // when null, `text` is appended
  std::string_view text;
};

std::string_view trim_operator(TrimMode mode) {
  switch (mode) {
    case TrimMode::Leading: return ".:";
    case TrimMode::Trailing: return ":.";
    case TrimMode::All: return ".:.";
  }
  return ":";
}

std::string_view trim_code(TrimMode mode) {
  switch (mode) {
    case TrimMode::Leading: return "1";
    case TrimMode::Trailing: return "2";
    case TrimMode::All: return "3";
  }
  return "3";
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
    if (needs_quotes(s->name)) quote_into(out, s->name);
    else out += s->name;
    out += '!';
  } else if (const auto* span = std::get_if<SheetSel::Span>(&sel.v)) {
    if (needs_quotes(span->first) || needs_quotes(span->last)) {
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
  if (needs_quotes(sheet)) quote_into(out, sheet);
  else out += sheet;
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
  auto push_list = [&](const std::vector<Expr>& items, std::string_view sep) {
    for (size_t i = items.size(); i-- > 0;) {
      push_node(items[i]);
      if (i > 0) push_text(sep);
    }
  };
  switch (e.kind()) {
    case Expr::Kind::Number:
      out += tabulex_core::value::number_to_text(e.get<Number>()->value);
      return;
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
            push_text(op);
            push_node(*b->left);
            return;
          }
          out += "TRIMRANGE(";
          const std::string_view code = trim_code(u.op.trim);
          push_text(")");
          push_text(code);
          push_text(",");
          push_text(code);
          push_text(",");
          break;
        }
      }
      push_node(operand);
      return;
    }
    case Expr::Kind::Binary: {
      const auto& b = *e.get<Binary>();
      if (b.right) push_node(*b.right);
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
    if (p.node) expand(out, *p.node, stack);
    else out += p.text;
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
  if (txt::is_digit(name.front())) return true;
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
      escape_column(out, col);
      out += wrap ? "]]" : "]";
      return;
    }
    if (this_row_only) {
      const bool wrap = col.find_first_of(" #',:[]") != std::string_view::npos;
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
