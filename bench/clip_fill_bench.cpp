// Clipboard and fill figures through the command door, each including the
// edit transaction's recalculation and row heights: an internal paste and a
// text paste of 100,000 cells, fill down of 10 formulas over 100,000 rows,
// an autofill series over 100,000 rows, a series down a whole column, and
// flash fill over 100,000 rows. Each run is undone outside the timing.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bench/session_bench.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/cell.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using namespace tabulex_engine;
using nlohmann::json;
using tabulex_core::value::Value;
using tabulex_model::cell::Cell;
using tabulex_model::sheet::Sheet;
using tabulex_model::workbook::Workbook;

using bench::run_ok;
using bench::session_of;

void undo(Session& s, benchmark::State& state) {
  state.PauseTiming();
  (void)s.run("edit.undo", nullptr);
  state.ResumeTiming();
}

// 10,000 rows of 10 cells: numbers, texts, and a formula every tenth cell.
void block(Sheet& sh) {
  for (std::uint32_t r = 0; r < 10'000; ++r) {
    for (std::uint32_t c = 0; c < 9; ++c) {
      sh.cells.set(r, c, c % 2 ? Cell::of(Value::text(fmt::format("item {}", r))) : Cell::of(Value::number(r + c)));
    }
    sh.cells.set(r, 9, Cell::with_formula(tabulex_model::cell::Formula(fmt::format("=A{}*2", r + 1))));
  }
}

void BM_InternalPaste100k(benchmark::State& state) {
  Session s = session_of(block);
  (void)s.run("edit.copy", {{"range", "A1:J10000"}});
  for (auto _ : state) {
    run_ok(s, "edit.paste", {{"at", "L1"}}, state);
    undo(s, state);
  }
}
BENCHMARK(BM_InternalPaste100k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TextPaste100k(benchmark::State& state) {
  std::string text;
  for (int r = 0; r < 10'000; ++r) {
    for (int c = 0; c < 10; ++c) {
      text += c % 2 ? fmt::format("item {}", r * 10 + c) : fmt::format("{}.5", r * 10 + c);
      text += c == 9 ? '\n' : '\t';
    }
  }
  Session s = session_of([](Sheet&) {});
  for (auto _ : state) {
    run_ok(s, "edit.paste", {{"text", text}, {"at", "A1"}}, state);
    undo(s, state);
  }
}
BENCHMARK(BM_TextPaste100k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FillDown100kRows10Formulas(benchmark::State& state) {
  Session s = session_of([](Sheet& sh) {
    for (std::uint32_t r = 0; r < 100'000; ++r) sh.cells.set(r, 0, Cell::of(Value::number(r)));
  });
  for (std::uint32_t c = 1; c <= 10; ++c) {
    (void)s.run("cell.set",
                {{"cell", fmt::format("{}1", static_cast<char>('A' + c))}, {"input", fmt::format("=$A1*{}", c)}});
  }
  for (auto _ : state) {
    run_ok(s, "edit.fillDown", {{"range", "B1:K100000"}}, state);
    undo(s, state);
  }
}
BENCHMARK(BM_FillDown100kRows10Formulas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutoFillSeries100k(benchmark::State& state) {
  Session s = session_of([](Sheet& sh) {
    sh.cells.set(0, 0, Cell::of(Value::number(1)));
    sh.cells.set(1, 0, Cell::of(Value::number(3)));
  });
  for (auto _ : state) {
    run_ok(s, "edit.autoFill", {{"source", "A1:A2"}, {"target", "A1:A100000"}}, state);
    undo(s, state);
  }
}
BENCHMARK(BM_AutoFillSeries100k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FillSeriesWholeColumn(benchmark::State& state) {
  Session s = session_of([](Sheet& sh) { sh.cells.set(0, 0, Cell::of(Value::number(1))); });
  for (auto _ : state) {
    run_ok(s, "edit.fillSeries", {{"range", "A:A"}, {"step", 0.5}}, state);
    undo(s, state);
  }
}
BENCHMARK(BM_FillSeriesWholeColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FlashFill100k(benchmark::State& state) {
  Session s = session_of([](Sheet& sh) {
    for (std::uint32_t r = 0; r < 100'000; ++r) {
      sh.cells.set(r, 0, Cell::of(Value::text(fmt::format("First{} Last{}", r, r))));
    }
    sh.cells.set(0, 1, Cell::of(Value::text("Last0, F.")));
  });
  for (auto _ : state) {
    run_ok(s, "edit.flashFill", {{"range", "B2"}}, state);
    undo(s, state);
  }
}
BENCHMARK(BM_FlashFill100k)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
