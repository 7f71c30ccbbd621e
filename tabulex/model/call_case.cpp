// Calls of LAMBDA names spelt as the names are stored: a formula typed as
// '=myfn(3)' is kept as 'MyFn(3)' when the name MyFn holds a LAMBDA. The
// rewrite of a whole workbook copies a sheet only when one of its formulas
// actually changes, and uses a formula's cached tree instead of parsing.
#include <utility>

#include "tabulex/core/text.hpp"
#include "tabulex/formula/ast.hpp"
#include "tabulex/formula/parser.hpp"
#include "tabulex/formula/printer.hpp"
#include "tabulex/model/cell.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_model::workbook {

using tabulex_core::text::iequals_ascii;

namespace {

bool is_lambda_formula(std::string_view formula) {
  const std::size_t eq = formula.find_first_not_of('=');
  formula = tabulex_core::text::trim_start(eq == std::string_view::npos ? std::string_view{} : formula.substr(eq));
  return formula.size() >= 7 && iequals_ascii(formula.substr(0, 7), "lambda(");
}

// A copy of the cached tree, else a parse of the text; nothing when the text
// does not parse.
std::optional<Expr> tree_of(const cell::Formula& formula) {
  if (formula.parsed) return *formula.parsed;
  auto parsed = tabulex_formula::parser::parse(formula.text);
  if (!parsed) return std::nullopt;
  return std::move(*parsed);
}

// A formula built from a rewritten tree: printed text, tree cached, and the
// array range of the formula it replaces.
std::shared_ptr<const cell::Formula> respelt(Expr tree, std::optional<tabulex_core::addr::RangeRef> array) {
  auto formula = std::make_shared<cell::Formula>();
  formula->text = tabulex_formula::printer::print(tree);
  formula->parsed = std::make_shared<const Expr>(std::move(tree));
  formula->array = array;
  return formula;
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
      std::optional<Expr> tree = tree_of(*formula);
      if (!tree) continue;
      Expr rewritten = spell_calls(*tree, lambdas);
      if (rewritten == *tree) continue;
      changed.emplace_back(item.at, respelt(std::move(rewritten), formula->array));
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
