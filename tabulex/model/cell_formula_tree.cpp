// The parts of the formula record that touch syntax trees: building from typed
// text or from a tree, copying the tree out, and comparing trees. Parse errors
// are dropped here: a formula whose text does not parse keeps that text and
// has no tree.
#include "tabulex/formula/ast.hpp"
#include "tabulex/formula/parser.hpp"
#include "tabulex/formula/printer.hpp"
#include "tabulex/formula/reach.hpp"
#include "tabulex/model/cell.hpp"

namespace tabulex_model::cell {

Formula::Formula(std::string_view typed) {
  if (!typed.empty() && typed.front() == '=') typed.remove_prefix(1);
  auto tree = tabulex_formula::parser::parse(typed);
  if (!tree) {
    text = std::string(typed);
    return;
  }
  text = tabulex_formula::printer::print(*tree);
  parsed = std::make_shared<const Expr>(std::move(*tree));
  note_reach();
}

Formula Formula::from_expr(Expr expr) {
  Formula f;
  f.text = tabulex_formula::printer::print(expr);
  f.parsed = std::make_shared<const Expr>(std::move(expr));
  f.note_reach();
  return f;
}

void Formula::note_reach() {
  reach_ = tabulex_formula::adjust::reach_of(*parsed);
  reach_tree_ = parsed;
}

std::optional<Expr> Formula::expr() const {
  if (parsed) return Expr(*parsed);
  auto tree = tabulex_formula::parser::parse(text);
  if (!tree) return std::nullopt;
  return std::move(*tree);
}

std::shared_ptr<const Expr> Formula::expr_arc() const {
  if (parsed) return parsed;
  auto tree = tabulex_formula::parser::parse(text);
  if (!tree) return nullptr;
  return std::make_shared<const Expr>(std::move(*tree));
}

bool operator==(const Formula& a, const Formula& b) {
  if (a.text != b.text || bool(a.parsed) != bool(b.parsed)) return false;
  if (a.parsed && a.parsed != b.parsed && !(*a.parsed == *b.parsed)) return false;
  return a.array == b.array;
}

}  // namespace tabulex_model::cell
