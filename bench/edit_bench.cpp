// Cell-editing figures through the command door, each including the edit
// transaction's recalculation and row heights: range.setValues of 100,000
// cells (numbers, and texts read as typed input), find-next over a million
// stored cells, replace across 100,000 cells, clearing a million-row column,
// and undo in a workbook of 100,000 formulas.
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
using tabulex_model::sheet::Sheet;
using tabulex_model::workbook::Workbook;

using bench::run_ok;
using bench::session_of;

// 10,000 rows of 10 cells.
json values_block(bool text) {
  json rows = json::array();
  for (int r = 0; r < 10'000; ++r) {
    json row = json::array();
    for (int c = 0; c < 10; ++c) {
      if (text) {
        row.push_back(c % 2 ? fmt::format("item {}", r) : fmt::format("{}.5", r * 10 + c));
      } else {
        row.push_back(r * 10.0 + c);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void BM_SetValues100k(benchmark::State& state) {
  const bool text = state.range(0) != 0;
  const json params = {{"range", "A1"}, {"values", values_block(text)}};
  Session s = session_of([](Sheet&) {});
  for (auto _ : state) {
    run_ok(s, "range.setValues", params, state);
    state.PauseTiming();
    (void)s.run("edit.undo", nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SetValues100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// A million stored cells, 1,000 rows by 1,000 columns, the sought text once
// near the end: the whole store is read for the hit list.
void BM_FindNextMillion(benchmark::State& state) {
  Session s = session_of([](Sheet& sh) {
    for (std::uint32_t r = 0; r < 1'000; ++r) {
      for (std::uint32_t c = 0; c < 1'000; ++c) {
        sh.cells.set(r, c, tabulex_model::cell::Cell::of(c % 2 ? Value::number(r * 1000.0 + c) : Value::text("cell")));
      }
    }
    sh.cells.set(990, 500, tabulex_model::cell::Cell::of(Value::text("needle")));
  });
  const json params = {{"what", "Needle"}};
  for (auto _ : state) run_ok(s, "edit.find", params, state);
}
BENCHMARK(BM_FindNextMillion)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Replace100k(benchmark::State& state) {
  Session s = session_of([](Sheet& sh) {
    for (std::uint32_t r = 0; r < 10'000; ++r) {
      for (std::uint32_t c = 0; c < 10; ++c) sh.set_value(r, c, Value::text(fmt::format("item {}", r)));
    }
  });
  const json params = {{"what", "ITEM"}, {"with", "thing"}};
  for (auto _ : state) {
    run_ok(s, "edit.replace", params, state);
    state.PauseTiming();
    (void)s.run("edit.undo", nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Replace100k)->Unit(benchmark::kMillisecond)->Iterations(5);

// Column A holds a million numbers that column B's one formula sums.
void BM_ClearMillionRowColumn(benchmark::State& state) {
  Session s = session_of([](Sheet& sh) {
    for (std::uint32_t r = 0; r < 1'000'000; ++r) sh.set_value(r, 0, Value::number(r));
  });
  (void)s.run("cell.set", {{"cell", "B1"}, {"input", "=SUM(A:A)"}});
  const json params = {{"range", "A:A"}};
  for (auto _ : state) {
    run_ok(s, "edit.clearContents", params, state);
    state.PauseTiming();
    (void)s.run("edit.undo", nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ClearMillionRowColumn)->Unit(benchmark::kMillisecond)->Iterations(5);

// 100,000 formulas, each reading the cell to its left.
void BM_Undo100kFormulas(benchmark::State& state) {
  Session s = session_of([](Sheet& sh) {
    for (std::uint32_t r = 0; r < 100'000; ++r) {
      sh.set_value(r, 0, Value::number(r));
      sh.cells.set(r, 1,
                   tabulex_model::cell::Cell::with_formula(tabulex_model::cell::Formula(fmt::format("A{}*2", r + 1))));
    }
  });
  for (auto _ : state) {
    state.PauseTiming();
    (void)s.run("cell.set", {{"cell", "A5"}, {"input", "7"}});
    state.ResumeTiming();
    run_ok(s, "edit.undo", json::object(), state);
  }
}
BENCHMARK(BM_Undo100kFormulas)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
