// Calls of LAMBDA names spelt as the names are stored: a formula typed as
// '=myfn(3)' is kept as 'MyFn(3)' when the name MyFn holds a LAMBDA. The
// rewrite of a whole workbook copies a sheet only when one of its formulas
// actually changes, and uses a formula's cached tree instead of parsing.
#include <utility>

#include "support/text.hpp"
#include "tabulex/formula/ast.hpp"
#include "tabulex/formula/parser.hpp"
#include "tabulex/formula/printer.hpp"
#include "tabulex/model/cell.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_model::workbook {

using support::text::iequals_ascii;

namespace {

bool is_lambda_formula(std::string_view formula) {
  const std::size_t eq = formula.find_first_not_of('=');
  formula = support::text::trim_start(eq == std::string_view::npos ? std::string_view{} : formula.substr(eq));
  return formula.size() >= 7 && iequals_ascii(formula.substr(0, 7), "lambda(");
}

}  // namespace

std::vector<std::string> Workbook::lambda_names() const {
  std::vector<std::string> found;
  for (const DefinedName& defined : names) {
    if (is_lambda_formula(defined.formula)) found.push_back(defined.name);
  }
  return found;
}

Expr spell_calls(Expr tree, std::span<const std::string> names) {
  return std::move(tree).map([names](Expr node) {
    if (auto* call = node.get<tabulex_formula::ast::Call>()) {
      for (const std::string& name : names) {
        if (iequals_ascii(call->name, name)) {
          call->name = name;
          break;
        }
      }
    }
    return node;
  });
}

Expr Workbook::name_call_case(Expr tree) const {
  const std::vector<std::string> lambdas = lambda_names();
  if (lambdas.empty()) return tree;
  return spell_calls(std::move(tree), lambdas);
}

void Workbook::apply_name_call_case() {
  const std::vector<std::string> lambdas = lambda_names();
  if (lambdas.empty()) return;

  for (std::size_t s = 0; s < sheets.size(); ++s) {
    std::vector<std::pair<tabulex_core::addr::CellRef, std::shared_ptr<const cell::Formula>>> changed;
    for (const auto& item : sheets[s]->cells.iter()) {
      const auto& formula = item.cell.formula;
      if (!formula) continue;
      // The cached tree when there is one, else a parse of the text.
      std::optional<Expr> tree = formula->expr();
      if (!tree) continue;
      Expr rewritten = spell_calls(*tree, lambdas);
      if (rewritten == *tree) continue;
      cell::Formula respelt = cell::Formula::from_expr(std::move(rewritten));
      respelt.array = formula->array;
      changed.emplace_back(item.at, std::make_shared<const cell::Formula>(std::move(respelt)));
    }
    if (changed.empty()) continue;
    sheet::Sheet* sheet = sheet_mut(s);
    for (auto& [at, formula] : changed) {
      if (cell::Cell* stored = sheet->cells.get_mut(at.row, at.col)) stored->formula = std::move(formula);
    }
  }

  for (DefinedName& defined : names) {
    auto tree = tabulex_formula::parser::parse(defined.formula);
    if (!tree) continue;
    Expr rewritten = spell_calls(*tree, lambdas);
    if (rewritten != *tree) defined.formula = tabulex_formula::printer::print(rewritten);
  }
}

}  // namespace tabulex_model::workbook
