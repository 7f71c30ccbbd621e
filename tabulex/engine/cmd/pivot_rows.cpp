// The rows of the pivot command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd::pivot {

std::vector<CommandSpec> specs() {
  return {
      {std::nullopt, "insert.pivotTable", "PivotTable", {"Insert", "Tables"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "insert.recommendedPivotTables", "Recommended PivotTables", {"Insert", "Tables"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "table.summarizePivot", "Summarize with PivotTable", {"Table Design", "Tools"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.calculatedField", "Calculated Field", {"PivotTable Analyze", "Calculations"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "insert.pivotChart", "PivotChart", {"Insert", "Charts"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.fields", "PivotTable Fields", {}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "pivot.fieldList", "Field List", {"PivotTable Analyze", "Show"}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "pivot.list", "PivotTables", {}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "pivot.addField", "Add Field", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.removeField", "Remove Field", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.moveField", "Move Field", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.valueSettings", "Value Field Settings", {"PivotTable Analyze", "Active Field"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.filter", "Filter Items", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.sort", "Sort Field", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.group", "Group Field", {"PivotTable Analyze", "Group"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.collapse", "Expand/Collapse Field", {"PivotTable Analyze", "Active Field"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.layout", "PivotTable Layout", {"PivotTable Design", "Layout"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.grandTotals", "Grand Totals", {"PivotTable Design", "Layout"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.subtotals", "Subtotals", {"PivotTable Design", "Layout"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.reportLayout", "Report Layout", {"PivotTable Design", "Layout"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.style", "PivotTable Styles", {"PivotTable Design", "PivotTable Styles"}, "{}", has_doc, nullptr, true, true},
      {"Alt+F5", "pivot.refresh", "Refresh", {"PivotTable Analyze", "Data"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+Alt+F5", "data.refreshAll", "Refresh All", {"Data", "Queries & Connections"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.changeSource", "Change Data Source", {"PivotTable Analyze", "Data"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pivot.delete", "Delete PivotTable", {"PivotTable Analyze", "Actions"}, "{}", has_doc, nullptr, true, true},
  };
}

}  // namespace tabulex_engine::cmd::pivot
