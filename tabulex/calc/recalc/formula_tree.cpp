// Falls back to the parser for formulas without a cached tree.
#include "tabulex/calc/recalc/formula_tree.hpp"

#include "tabulex/formula/parser.hpp"
#include "tabulex/model/cell.hpp"

namespace tabulex_calc::recalc {

std::shared_ptr<const tabulex_formula::ast::Expr> formula_tree(const tabulex_model::cell::Formula& formula) {
  if (auto tree = formula.expr_arc()) return tree;
  auto parsed = tabulex_formula::parser::parse(formula.text);
  if (!parsed) return nullptr;
  return std::make_shared<const tabulex_formula::ast::Expr>(std::move(*parsed));
}

}  // namespace tabulex_calc::recalc
