// Recalculation figures on one core: full recalculation, small edits, wide
// fan-out, long chains in both orders, whole-column sums and a row insertion
// (adjust, reprint, recalculate) over 100,000 formulas. Prints milliseconds;
// with --tsv prints "name<TAB>ms<TAB>bar" lines for scripts/bench-calc, which
// matches them by name against bench/hyperformula/calc_bench.js. "insert"
// runs only the row insertion, with the time of each of its steps.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "bench/recalc_timing.hpp"
#include "bench/timing.hpp"
#include "tabulex/calc/recalc/calc.hpp"
#include "tabulex/calc/recalc/oneoff.hpp"
#include "tabulex/formula/adjust.hpp"
#include "tabulex/formula/reach.hpp"
#include "tabulex/model/cell.hpp"
#include "tabulex/model/restructure.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using tabulex_calc::recalc::Calc;
using tabulex_calc::recalc::CellKey;
using tabulex_core::value::Value;
using tabulex_model::cell::Cell;
using tabulex_model::cell::Formula;
using tabulex_model::workbook::Workbook;

constexpr std::uint32_t N = 100'000;

using bench::best_ms;
using bench::time_ms;

void formula(Workbook& wb, std::uint32_t row, std::uint32_t col, const std::string& text) {
  wb.sheet_mut(0)->set_cell(row, col, Cell::with_formula(Formula(text)));
}

void number(Workbook& wb, std::uint32_t row, std::uint32_t col, double x) {
  wb.sheet_mut(0)->set_value(row, col, Value::number(x));
}

// B(i) = A(i)*2+1 over 100,000 rows.
Workbook simple_formulas() {
  Workbook wb;
  for (std::uint32_t r = 0; r < N; ++r) {
    number(wb, r, 0, r);
    formula(wb, r, 1, fmt::format("A{}*2+1", r + 1));
  }
  return wb;
}

bool tsv = false;

// A bar of 0: a figure shown for comparison, with no bar of its own.
void line(const std::string& what, double ms, double bar) {
  if (tsv) {
    std::printf("%s\t%.3f\t%s\n", what.c_str(), ms, bar > 0 ? fmt::format("{}", bar).c_str() : "-");
    return;
  }
  if (bar > 0) {
    std::printf("%-56s %9.3f ms   (bar %g ms)%s\n", what.c_str(), ms, bar, ms <= bar ? "" : "  OVER");
  } else {
    std::printf("%-56s %9.3f ms\n", what.c_str(), ms);
  }
}

// Recalculating everything (Calculate Now) with the dependency graph in
// place, as an open workbook has it; and the first calculation after
// opening, which builds the graph too. Both start from formulas holding no
// values, so every result is written.
void full_recalc(const std::string& what, const Workbook& base, double bar) {
  line(what, bench::full_recalc_ms(base), bar);
  line(what + " (graph built)", bench::full_recalc_ms(base, true), 0);
}

// Insert one row before row 50,001 of simple_formulas(), best of three runs:
// every formula adjusted and reprinted where it changes, the cells moved down,
// then everything recalculated. The lines below it time the parts alone.
void insert_row_figures(bool steps) {
  namespace adjust = tabulex_formula::adjust;
  namespace restructure = tabulex_model::restructure;
  const adjust::Edit::InsertLines lines{50'000, 1, false};
  Workbook base = simple_formulas();
  // Each run starts as an open workbook does: values computed, the engine
  // holding the graph of the workbook before the edit.
  Calc warm;
  warm.recalc_all(base);
  Calc calc;
  Workbook wb;
  double cells_ms = 0;
  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
    wb = base;
    calc = warm;
    double part = 0;
    const double ms = time_ms([&] {
      part = time_ms([&] { restructure::insert_lines(wb, 0, lines); });
      calc.recalc_all(wb);
    });
    if (ms < best) {
      best = ms;
      cells_ms = part;
    }
  }
  line("insert a row, 100,000 formulas (adjust+recalc)", best, 300);
  if (!steps) return;

  std::size_t changed = 0;
  const double adjust_ms = best_ms(
      3, [] {},
      [&] {
        changed = 0;
        const auto& sheet = *base.sheets[0];
        const adjust::Edit edit{lines};
        for (const auto& item : sheet.cells.iter()) {
          if (!item.cell.formula) continue;
          const Formula& f = *item.cell.formula;
          if (!adjust::may_change(*f.reach(), edit)) continue;
          if (adjust::adjust_if_changed(*f.parsed, sheet.name, sheet.name, edit)) ++changed;
        }
      });
  const double rewrite_ms = best_ms(
      3, [&] { wb = base; }, [&] { restructure::rewrite_formulas(wb, "Sheet1", adjust::Edit{lines}); });
  const double shift_ms = best_ms(
      3, [&] { wb = base; }, [&] { wb.sheet_mut(0)->cells.shift_rows(lines.at, 1); });
  std::printf("  cells and formulas %.3f ms of it: adjust %.3f (%zu changed), with reprint and set %.3f, shift %.3f\n",
              cells_ms, adjust_ms, changed, rewrite_ms, shift_ms);
}

}  // namespace

int main(int argc, char** argv) {
  bool insert_only = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--tsv") {
      tsv = true;
    } else if (std::string_view(argv[i]) == "insert") {
      insert_only = true;
    } else {
      std::fprintf(stderr, "usage: calc_bench [--tsv] [insert]\n");
      return 2;
    }
  }
  if (insert_only) {
    insert_row_figures(!tsv);
    return 0;
  }
  {
    Workbook base = simple_formulas();
    full_recalc("full recalc, 100,000 simple formulas", base, 100);
    Workbook wb;
    Calc calc;
    // Small edits: one constant with one dependent, averaged over 1,000 edits.
    wb = base;
    calc = Calc();
    calc.recalc_all(wb);
    const double total = time_ms([&] {
      for (std::uint32_t i = 0; i < 1000; ++i) {
        const std::uint32_t r = (i * 7919) % N;
        number(wb, r, 0, i);
        calc.cells_changed(wb, {CellKey{0, {r, 0}}});
      }
    });
    line("edit with one dependent (mean of 1,000)", total / 1000, 1);
  }
  {
    Workbook base;
    number(base, 0, 0, 1);
    for (std::uint32_t r = 0; r < N; ++r) formula(base, r, 1, "$A$1+1");
    Workbook wb = base;
    Calc calc;
    calc.recalc_all(wb);
    double v = 2;
    line("one cell feeding 100,000 dependents",
         best_ms(
             3, [&] { number(wb, 0, 0, v++); },
             [&] {
               calc.cells_changed(wb, {CellKey{0, {0, 0}}});
             }),
         50);
  }
  for (bool forwards : {true, false}) {
    Workbook base;
    for (std::uint32_t r = 0; r < N; ++r) {
      if (forwards) {
        formula(base, r, 0, r == 0 ? "1" : fmt::format("A{}+1", r));
      } else {
        formula(base, r, 0, r == N - 1 ? "1" : fmt::format("A{}+1", r + 2));
      }
    }
    full_recalc(forwards ? "100,000-cell chain, forwards" : "100,000-cell chain, backwards", base, forwards ? 50 : 100);
  }
  {
    Workbook wb;
    auto* sh = wb.sheet_mut(0);
    for (std::uint32_t r = 0; r < 1'000'000; ++r) sh->set_value(r, 0, Value::number(r % 10));
    Value out;
    line("SUM(A1:A1000000)",
         best_ms(
             5, [] {}, [&] { out = tabulex_calc::recalc::evaluate(wb, 0, 0, 2, "SUM(A1:A1000000)"); }),
         5);
    line("SUM(A:A)",
         best_ms(
             5, [] {}, [&] { out = tabulex_calc::recalc::evaluate(wb, 0, 0, 2, "SUM(A:A)"); }),
         5);
    if (!out.is_number() || out.as_number() != 4'500'000) std::printf("wrong sum %s\n", out.display().c_str());
  }
  insert_row_figures(!tsv);
  return 0;
}
