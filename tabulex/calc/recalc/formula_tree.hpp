// The syntax tree of a cell formula: the record's own tree when it has one,
// else a parse of its text (formulas read from files carry no tree). Null
// when the text does not parse.
#pragma once

#include <memory>

#include "tabulex/formula/ast.hpp"

namespace tabulex_model::cell {
struct Formula;
}

namespace tabulex_calc::recalc {

std::shared_ptr<const tabulex_formula::ast::Expr> formula_tree(const tabulex_model::cell::Formula& formula);

}  // namespace tabulex_calc::recalc
