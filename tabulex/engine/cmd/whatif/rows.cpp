// The rows of the whatif command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::whatif {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "data.goalSeek", .title = "Goal Seek…", .menu = {"Data", "Forecast", "What-If Analysis"}},
      {.id = "data.scenarioManager", .title = "Scenario Manager…", .menu = {"Data", "Forecast", "What-If Analysis"}, .journaled = false, .undoable = false},
      {.id = "data.scenarioAdd", .title = "Add Scenario"},
      {.id = "data.scenarioShow", .title = "Show Scenario"},
      {.id = "data.scenarioDelete", .title = "Delete Scenario"},
      {.id = "data.scenarioSummary", .title = "Scenario Summary"},
      {.id = "data.dataTable", .title = "Data Table…", .menu = {"Data", "Forecast", "What-If Analysis"}},
      {.id = "data.advancedFilter", .title = "Advanced…", .menu = {"Data", "Sort & Filter"}},
      {.id = "data.consolidate", .title = "Consolidate…", .menu = {"Data", "Data Tools"}},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::whatif
// clang-format on
