// Recalculation timings shared by the benchmark programs.
#pragma once

#include "bench/timing.hpp"
#include "tabulex/calc/recalc/calc.hpp"
#include "tabulex/model/workbook.hpp"

namespace bench {

// Recalculating everything (Calculate Now) with the dependency graph in
// place, as an open workbook has it, best of three; or, with `graph_built`,
// the first calculation from a fresh engine, which builds the graph too. Each
// run starts from `base`, whose formulas hold no values, so every result is
// written.
inline double full_recalc_ms(const tabulex_model::workbook::Workbook& base, bool graph_built = false) {
  using tabulex_calc::recalc::Calc;
  Calc warm;
  if (!graph_built) {
    tabulex_model::workbook::Workbook scratch = base;
    warm.recalc_all(scratch);
  }
  tabulex_model::workbook::Workbook wb;
  Calc calc;
  return best_ms(
      3,
      [&] {
        wb = base;
        calc = warm;
      },
      [&] { calc.recalc_all(wb); });
}

}  // namespace bench
