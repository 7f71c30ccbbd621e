// Spreadsheet session figures: the overhead of one command through the door
// (look-up, availability, snapshot, journal), "cell.set" on a cell without
// dependents in a workbook of 50 sheets and a million cells, and what the
// undo snapshot of a one-cell edit holds of its own (bands not shared with
// the workbook before the edit).
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using namespace tabulex_engine;
using nlohmann::json;
using tabulex_core::value::Value;

// A stored cell: its record and its column number.
constexpr std::size_t CELL_BYTES = sizeof(tabulex_model::cell::Cell) + sizeof(std::uint32_t);

Session big_session() {
  tabulex_model::workbook::Workbook wb;
  wb.sheets.clear();
  for (int s = 0; s < 50; ++s) {
    tabulex_model::sheet::Sheet sheet(fmt::format("Sheet{}", s + 1));
    // 20,000 cells per sheet: 2,000 rows by 10 columns.
    for (std::uint32_t r = 0; r < 2'000; ++r) {
      for (std::uint32_t c = 0; c < 10; ++c) sheet.set_value(r, c, Value::number(r * 10.0 + c));
    }
    wb.sheets.push_back(std::make_shared<const tabulex_model::sheet::Sheet>(std::move(sheet)));
  }
  Session session;
  session.add_document(DocState::create(std::move(wb), std::nullopt, "Big"));
  return session;
}

void BM_DoorOverheadUnbuiltRow(benchmark::State& state) {
  Session s;
  s.new_workbook();
  const json params = json::object();
  for (auto _ : state) benchmark::DoNotOptimize(s.execute("data.goalSeek", params));
}
BENCHMARK(BM_DoorOverheadUnbuiltRow);

void BM_DoorOverheadHistoryList(benchmark::State& state) {
  Session s;
  s.new_workbook();
  const json params = json::object();
  for (auto _ : state) benchmark::DoNotOptimize(s.execute("history.list", params));
}
BENCHMARK(BM_DoorOverheadHistoryList);

void BM_SelectionSetJournaled(benchmark::State& state) {
  Session s;
  s.new_workbook();
  const json params = {{"range", "B2"}};
  for (auto _ : state) benchmark::DoNotOptimize(s.execute("selection.set", params));
}
BENCHMARK(BM_SelectionSetJournaled);

void BM_CellSetMillionCells(benchmark::State& state) {
  Session s = big_session();
  double x = 0;
  for (auto _ : state) {
    const json params = {{"sheet", 25}, {"cell", "E1000"}, {"input", x += 1}};
    benchmark::DoNotOptimize(s.execute("cell.set", params));
  }
  // What the last undo snapshot holds that the current workbook does not.
  const auto& doc = s.docs[0];
  const auto& before = *doc.undo.back().wb;
  const auto& after = *doc.wb;
  std::size_t sheets = 0, bands = 0, cells = 0;
  for (std::size_t i = 0; i < before.sheets.size(); ++i) {
    if (before.sheets[i] == after.sheets[i]) continue;
    ++sheets;
    const auto& a = before.sheets[i]->cells.bands();
    const auto& b = after.sheets[i]->cells.bands();
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
      if (a[k].second == b[k].second) continue;
      ++bands;
      cells += a[k].second->size();
    }
  }
  state.counters["snapshot_sheets_own"] = static_cast<double>(sheets);
  state.counters["snapshot_bands_own"] = static_cast<double>(bands);
  state.counters["snapshot_cell_bytes_own"] = static_cast<double>(cells * CELL_BYTES);
  state.counters["sheet_cell_bytes"] = static_cast<double>(before.sheets[25]->cells.len() * CELL_BYTES);
}
BENCHMARK(BM_CellSetMillionCells)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
