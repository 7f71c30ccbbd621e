// The rows of the insert command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd::insert {

std::vector<CommandSpec> specs() {
  return {
      {"Cmd+T", "insert.table", "Table", {"Insert", "Tables"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.formatAsTable", "Format as Table", {"Home", "Styles"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "table.totalRow", "Total Row", {"Table", "Table Style Options"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "table.bandedRows", "Banded Rows", {"Table", "Table Style Options"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "table.bandedColumns", "Banded Columns", {"Table", "Table Style Options"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "table.headerRow", "Header Row", {"Table", "Table Style Options"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "table.firstColumn", "First Column", {"Table", "Table Style Options"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "table.lastColumn", "Last Column", {"Table", "Table Style Options"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "table.style", "Table Styles", {"Table", "Table Styles"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "table.rename", "Table Name", {"Table", "Properties"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "table.convertToRange", "Convert to Range", {"Table", "Tools"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "table.totalFunction", "Totals Function", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "insert.chart", "Insert Chart", {"Insert", "Charts"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "insert.recommendedCharts", "Recommended Charts", {"Insert", "Charts"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "insert.chartRecommendations", "Chart Recommendations", {}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "chart.set", "Chart Properties", {"Chart Design"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "chart.switchRowColumn", "Switch Row/Column", {"Chart Design", "Data"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "chart.delete", "Delete Chart", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "insert.sparkline", "Sparklines", {"Insert", "Sparklines"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "insert.picture", "Picture", {"Insert", "Illustrations"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "insert.shape", "Shapes", {"Insert", "Illustrations"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "insert.icons", "Icons", {"Insert", "Illustrations"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "insert.textBox", "Text Box", {"Insert", "Text"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "shape.setText", "Edit Text Box", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "object.delete", "Delete Object", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "object.move", "Move Object", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "object.setAnchorMode", "Object Properties", {}, "{}", has_doc, nullptr, true, true},
      {"Cmd+K", "insert.link", "Link", {"Insert", "Links"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "link.open", "Open Hyperlink", {}, "{}", has_doc, nullptr, true, true},
      {"Shift+F2", "review.newNote", "New Note", {"Review", "Notes"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+Shift+F2", "review.newComment", "New Comment", {"Review", "Comments"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "review.replyComment", "Reply", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "review.resolveComment", "Resolve Thread", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "review.deleteComment", "Delete Comment", {"Review", "Comments"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "review.showNote", "Show/Hide Note", {"Review", "Notes"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "insert.symbol", "Symbol", {"Insert", "Symbols"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.conditionalFormat", "Conditional Formatting", {"Home", "Styles"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.clearRules", "Clear Rules", {"Home", "Styles", "Conditional Formatting"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.manageRules", "Manage Rules…", {"Home", "Styles", "Conditional Formatting"}, "{}", has_doc, nullptr, true, true},
  };
}

}  // namespace tabulex_engine::cmd::insert
