// The command table: every area's rows in their fixed order, with the four
// analysis rows the table adds itself, built once behind a one-time
// initialisation and shared read-only afterwards.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd {

namespace {

void append(std::vector<CommandSpec>& table, std::vector<CommandSpec> rows) {
  for (auto& row : rows) table.push_back(std::move(row));
}

std::vector<CommandSpec> build() {
  std::vector<CommandSpec> t;
  t.reserve(341);
  append(t, file::specs());
  append(t, edit::specs());
  append(t, format::specs());
  append(t, sheet::specs());
  append(t, insert::specs());
  append(t, data::specs());
  append(t, formulas::specs());
  append(t, review::specs());
  append(t, view::specs());
  append(t, inspect::specs());
  append(t, extra::specs());
  append(t, draw::specs());
  append(t, spelling::specs());
  // The solver's run and its report writer.
  append(t, {
                {.id = "data.solver", .title = "Solver…", .menu = {"Data", "Analysis"}},
                {.id = "data.solverReport", .title = "Solver Reports"},
            });
  append(t, pivot::specs());
  append(t, slicer::specs());
  append(t, whatif::specs());
  // The forecast sheet and the analysis tools.
  append(t, {
                {.id = "data.forecastSheet", .title = "Forecast Sheet", .menu = {"Data", "Forecast"}},
                {.id = "data.analysisToolPak", .title = "Data Analysis…", .menu = {"Data", "Analysis"}},
            });
  append(t, print::specs());
  return t;
}

}  // namespace

const std::vector<CommandSpec>& command_specs() {
  static const std::vector<CommandSpec> table = build();
  return table;
}

}  // namespace tabulex_engine::cmd
