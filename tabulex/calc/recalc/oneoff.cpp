// A pass host without formulas: no cell is computed, so no circular reference
// can arise and the workbook is only read.
#include "tabulex/calc/recalc/oneoff.hpp"

#include "tabulex/calc/eval/evaluator.hpp"
#include "tabulex/calc/recalc/calc.hpp"
#include "tabulex/calc/recalc/pass_host.hpp"
#include "tabulex/formula/parser.hpp"

namespace tabulex_calc::recalc {

tabulex_core::value::Value evaluate(const tabulex_model::workbook::Workbook& workbook, std::size_t sheet,
                                    std::uint32_t row, std::uint32_t col, std::string_view text) {
  if (!text.empty() && text.front() == '=') text.remove_prefix(1);
  auto tree = tabulex_formula::parser::parse(text);
  if (!tree) return tabulex_core::value::Value::error(tabulex_core::value::CellError::Name);
  return evaluate_expr(workbook, sheet, row, col, *tree);
}

tabulex_core::value::Value evaluate_expr(const tabulex_model::workbook::Workbook& workbook, std::size_t sheet,
                                         std::uint32_t row, std::uint32_t col, const tabulex_formula::ast::Expr& tree) {
  const double now = now_serial();
  std::uint64_t rng = ONE_OFF_SEED;
  PassHost host(workbook, rng, now);
  tabulex_calc::eval::Evaluator ev(host, sheet, row, col);
  return ev.deref(ev.eval_inner(tree));
}

}  // namespace tabulex_calc::recalc
