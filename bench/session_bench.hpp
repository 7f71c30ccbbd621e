// Sessions for the benchmarks that time commands through the command door.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace bench {

// A session holding one workbook of one sheet, "Sheet1", filled by `fill`.
inline tabulex_engine::Session session_of(const std::function<void(tabulex_model::sheet::Sheet&)>& fill) {
  tabulex_model::workbook::Workbook wb;
  wb.sheets.clear();
  tabulex_model::sheet::Sheet sheet("Sheet1");
  fill(sheet);
  wb.sheets.push_back(std::make_shared<const tabulex_model::sheet::Sheet>(std::move(sheet)));
  tabulex_engine::Session s;
  s.add_document(tabulex_engine::DocState::create(std::move(wb), std::nullopt, "Bench"));
  return s;
}

// Runs a command; a failure ends the benchmark with the command's message.
inline void run_ok(tabulex_engine::Session& s, std::string_view id, const nlohmann::json& params,
                   benchmark::State& state) {
  auto r = s.run(id, params);
  if (!r) state.SkipWithError(r.error().c_str());
}

}  // namespace bench
