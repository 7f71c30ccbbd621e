// Recalculation figures on one core: full recalculation, small edits, wide
// fan-out, long chains in both orders, whole-column sums and a row insertion
// (adjust, reprint, recalculate) over 100,000 formulas. Prints milliseconds;
// with --tsv prints "name<TAB>ms<TAB>bar" lines for scripts/bench-calc, which
// matches them by name against bench/hyperformula/calc_bench.js.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "tabulex/calc/recalc/calc.hpp"
#include "tabulex/calc/recalc/oneoff.hpp"
#include "tabulex/formula/adjust.hpp"
#include "tabulex/model/cell.hpp"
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

double time_ms(const std::function<void()>& f) {
  const auto t = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Best of a few runs: the figure the code can reach on a quiet core.
double best_ms(int runs, const std::function<void()>& setup, const std::function<void()>& f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    setup();
    best = std::min(best, time_ms(f));
  }
  return best;
}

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

void line(const char* what, double ms, double bar) {
  if (tsv) {
    std::printf("%s\t%.3f\t%g\n", what, ms, bar);
    return;
  }
  std::printf("%-46s %9.3f ms   (bar %g ms)%s\n", what, ms, bar, ms <= bar ? "" : "  OVER");
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--tsv") {
      tsv = true;
    } else {
      std::fprintf(stderr, "usage: calc_bench [--tsv]\n");
      return 2;
    }
  }
  {
    Workbook base = simple_formulas();
    Workbook wb;
    Calc calc;
    line("full recalc, 100,000 simple formulas",
         best_ms(3, [&] { wb = base; calc = Calc(); }, [&] { calc.recalc_all(wb); }), 100);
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
    line("one cell feeding 100,000 dependents", best_ms(3, [&] { number(wb, 0, 0, v++); },
                                                      [&] { calc.cells_changed(wb, {CellKey{0, {0, 0}}}); }),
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
    Workbook wb;
    Calc calc;
    line(forwards ? "100,000-cell chain, forwards" : "100,000-cell chain, backwards",
         best_ms(3, [&] { wb = base; calc = Calc(); }, [&] { calc.recalc_all(wb); }), forwards ? 50 : 100);
  }
  {
    Workbook wb;
    auto* sh = wb.sheet_mut(0);
    for (std::uint32_t r = 0; r < 1'000'000; ++r) sh->set_value(r, 0, Value::number(r % 10));
    Value out;
    line("SUM(A1:A1000000)", best_ms(5, [] {}, [&] { out = tabulex_calc::recalc::evaluate(wb, 0, 0, 2, "SUM(A1:A1000000)"); }), 5);
    line("SUM(A:A)", best_ms(5, [] {}, [&] { out = tabulex_calc::recalc::evaluate(wb, 0, 0, 2, "SUM(A:A)"); }), 5);
    if (!out.is_number() || out.as_number() != 4'500'000) std::printf("wrong sum %s\n", out.display().c_str());
  }
  {
    Workbook base = simple_formulas();
    Calc calc;
    calc.recalc_all(base);
    Workbook wb;
    const double ms = best_ms(
        3, [&] { wb = base; },
        [&] {
          // Insert one row before row 50,001: adjust and reprint every formula,
          // shift the cells, then recalculate everything.
          const tabulex_formula::adjust::Edit edit{tabulex_formula::adjust::Edit::InsertLines{50'000, 1, false}};
          auto* sheet = wb.sheet_mut(0);
          std::vector<std::pair<tabulex_core::addr::CellRef, Cell>> rewritten;
          for (const auto& item : sheet->cells.iter()) {
            if (!item.cell.formula) continue;
            auto tree = item.cell.formula->expr();
            if (!tree) continue;
            auto moved = tabulex_formula::adjust::adjust(std::move(*tree), sheet->name, sheet->name, edit);
            Cell c = item.cell;
            c.formula = std::make_shared<const Formula>(Formula::from_expr(std::move(moved)));
            rewritten.emplace_back(item.at, std::move(c));
          }
          for (auto& [at, c] : rewritten) sheet->set_cell(at.row, at.col, std::move(c));
          sheet->cells.shift_rows(50'000, 1);
          calc.recalc_all(wb);
        });
    line("insert a row, 100,000 formulas (adjust+recalc)", ms, 300);
  }
  return 0;
}
