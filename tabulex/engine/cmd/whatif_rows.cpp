// The rows of the whatif command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd::whatif {

std::vector<CommandSpec> specs() {
  return {
      {std::nullopt, "data.goalSeek", "Goal Seek…", {"Data", "Forecast", "What-If Analysis"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.scenarioManager", "Scenario Manager…", {"Data", "Forecast", "What-If Analysis"}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "data.scenarioAdd", "Add Scenario", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.scenarioShow", "Show Scenario", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.scenarioDelete", "Delete Scenario", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.scenarioSummary", "Scenario Summary", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.dataTable", "Data Table…", {"Data", "Forecast", "What-If Analysis"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.advancedFilter", "Advanced…", {"Data", "Sort & Filter"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.consolidate", "Consolidate…", {"Data", "Data Tools"}, "{}", has_doc, nullptr, true, true},
  };
}

}  // namespace tabulex_engine::cmd::whatif
