// Test helper: a compact one-line text of a syntax tree, so tables of cases can
// state the expected tree as a string: Binary(Pow,Unary(Neg,2),2).
#pragma once

#include <string>

#include <fmt/format.h>

#include "tabulex/core/cell_error.hpp"
#include "tabulex/formula/ast.hpp"
#include "tabulex/formula/printer.hpp"

namespace tabulex_formula::test {

inline std::string tree_text(const ast::Expr& e) {
  using namespace ast;
  static const char* UN[] = {"Neg", "Plus", "Percent", "Implicit", "Spill", "Trim"};
  static const char* BIN[] = {"Add", "Sub", "Mul", "Div", "Pow",   "Concat", "Eq",   "Ne",
                              "Lt",  "Gt",  "Le",  "Ge",  "Range", "Union",  "Isect"};
  static const char* TRIM[] = {"Leading", "Trailing", "All"};
  auto list = [](const std::vector<Expr>& xs) {
    std::string out;
    for (size_t i = 0; i < xs.size(); ++i) {
      if (i > 0) out += ',';
      out += tree_text(xs[i]);
    }
    return out;
  };
  switch (e.kind()) {
    case Expr::Kind::Number: return fmt::format("{}", e.get<Number>()->value);
    case Expr::Kind::Text: return "\"" + *e.get<Text>()->value + "\"";
    case Expr::Kind::Bool: return e.get<Bool>()->value ? "TRUE" : "FALSE";
    case Expr::Kind::Error: return std::string(tabulex_core::value::error_literal(e.get<Error>()->value));
    case Expr::Kind::Array: {
      std::string out = "{";
      const auto& rows = e.get<Array>()->rows;
      for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) out += ';';
        out += list(rows[r]);
      }
      return out + "}";
    }
    case Expr::Kind::Ref: {
      std::string out = "Ref(";
      printer::range_a1(out, e.get<Ref>()->ref, ":");
      const auto& k = e.get<Ref>()->ref.kind.v;
      const char* kind = k.index() == 0 ? "Cell" : k.index() == 1 ? "Range" : k.index() == 2 ? "Rows" : "Cols";
      return out + " " + kind + ")";
    }
    case Expr::Kind::Name: return "Name(" + e.get<Name>()->name + ")";
    case Expr::Kind::Struct: return "Struct(" + printer::struct_ref_file(e.get<Struct>()->ref) + ")";
    case Expr::Kind::Unary: {
      const auto& u = *e.get<Unary>();
      std::string op = UN[static_cast<int>(u.op.kind)];
      if (u.op.kind == UnOp::Kind::Trim) op += std::string(":") + TRIM[static_cast<int>(u.op.trim)];
      return "Unary(" + op + "," + tree_text(*u.operand) + ")";
    }
    case Expr::Kind::Binary: {
      const auto& b = *e.get<Binary>();
      return std::string("Binary(") + BIN[static_cast<int>(b.op)] + "," + tree_text(*b.left) + "," +
             tree_text(*b.right) + ")";
    }
    case Expr::Kind::Call: return "Call(" + e.get<Call>()->name + ";" + list(e.get<Call>()->args) + ")";
    case Expr::Kind::Invoke:
      return "Invoke(" + tree_text(*e.get<Invoke>()->callee) + ";" + list(e.get<Invoke>()->args) + ")";
    case Expr::Kind::Missing: return "Missing";
    case Expr::Kind::Paren: return "Paren(" + tree_text(*e.get<Paren>()->inner) + ")";
  }
  return "?";
}

}  // namespace tabulex_formula::test
