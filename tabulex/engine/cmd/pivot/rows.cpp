// The rows of the pivot command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::pivot {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "insert.pivotTable", .title = "PivotTable", .menu = {"Insert", "Tables"}},
      {.id = "insert.recommendedPivotTables", .title = "Recommended PivotTables", .menu = {"Insert", "Tables"}},
      {.id = "table.summarizePivot", .title = "Summarize with PivotTable", .menu = {"Table Design", "Tools"}},
      {.id = "pivot.calculatedField", .title = "Calculated Field", .menu = {"PivotTable Analyze", "Calculations"}},
      {.id = "insert.pivotChart", .title = "PivotChart", .menu = {"Insert", "Charts"}},
      {.id = "pivot.fields", .title = "PivotTable Fields", .journaled = false, .undoable = false},
      {.id = "pivot.fieldList", .title = "Field List", .menu = {"PivotTable Analyze", "Show"}, .journaled = false, .undoable = false},
      {.id = "pivot.list", .title = "PivotTables", .journaled = false, .undoable = false},
      {.id = "pivot.addField", .title = "Add Field"},
      {.id = "pivot.removeField", .title = "Remove Field"},
      {.id = "pivot.moveField", .title = "Move Field"},
      {.id = "pivot.valueSettings", .title = "Value Field Settings", .menu = {"PivotTable Analyze", "Active Field"}},
      {.id = "pivot.filter", .title = "Filter Items"},
      {.id = "pivot.sort", .title = "Sort Field"},
      {.id = "pivot.group", .title = "Group Field", .menu = {"PivotTable Analyze", "Group"}},
      {.id = "pivot.collapse", .title = "Expand/Collapse Field", .menu = {"PivotTable Analyze", "Active Field"}},
      {.id = "pivot.layout", .title = "PivotTable Layout", .menu = {"PivotTable Design", "Layout"}},
      {.id = "pivot.grandTotals", .title = "Grand Totals", .menu = {"PivotTable Design", "Layout"}},
      {.id = "pivot.subtotals", .title = "Subtotals", .menu = {"PivotTable Design", "Layout"}},
      {.id = "pivot.reportLayout", .title = "Report Layout", .menu = {"PivotTable Design", "Layout"}},
      {.id = "pivot.style", .title = "PivotTable Styles", .menu = {"PivotTable Design", "PivotTable Styles"}},
      {.id = "pivot.refresh", .title = "Refresh", .menu = {"PivotTable Analyze", "Data"}, .shortcut = "Alt+F5"},
      {.id = "data.refreshAll", .title = "Refresh All", .menu = {"Data", "Queries & Connections"}, .shortcut = "Cmd+Alt+F5"},
      {.id = "pivot.changeSource", .title = "Change Data Source", .menu = {"PivotTable Analyze", "Data"}},
      {.id = "pivot.delete", .title = "Delete PivotTable", .menu = {"PivotTable Analyze", "Actions"}},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::pivot
// clang-format on
