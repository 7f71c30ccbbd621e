// The rows of the insert command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::insert {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "insert.table", .title = "Table", .menu = {"Insert", "Tables"}, .shortcut = "Cmd+T"},
      {.id = "home.formatAsTable", .title = "Format as Table", .menu = {"Home", "Styles"}},
      {.id = "table.totalRow", .title = "Total Row", .menu = {"Table", "Table Style Options"}},
      {.id = "table.bandedRows", .title = "Banded Rows", .menu = {"Table", "Table Style Options"}},
      {.id = "table.bandedColumns", .title = "Banded Columns", .menu = {"Table", "Table Style Options"}},
      {.id = "table.headerRow", .title = "Header Row", .menu = {"Table", "Table Style Options"}},
      {.id = "table.firstColumn", .title = "First Column", .menu = {"Table", "Table Style Options"}},
      {.id = "table.lastColumn", .title = "Last Column", .menu = {"Table", "Table Style Options"}},
      {.id = "table.style", .title = "Table Styles", .menu = {"Table", "Table Styles"}},
      {.id = "table.rename", .title = "Table Name", .menu = {"Table", "Properties"}},
      {.id = "table.convertToRange", .title = "Convert to Range", .menu = {"Table", "Tools"}},
      {.id = "table.totalFunction", .title = "Totals Function"},
      {.id = "insert.chart", .title = "Insert Chart", .menu = {"Insert", "Charts"}},
      {.id = "insert.recommendedCharts", .title = "Recommended Charts", .menu = {"Insert", "Charts"}},
      {.id = "insert.chartRecommendations", .title = "Chart Recommendations", .journaled = false, .undoable = false},
      {.id = "chart.set", .title = "Chart Properties", .menu = {"Chart Design"}},
      {.id = "chart.switchRowColumn", .title = "Switch Row/Column", .menu = {"Chart Design", "Data"}},
      {.id = "chart.delete", .title = "Delete Chart"},
      {.id = "insert.sparkline", .title = "Sparklines", .menu = {"Insert", "Sparklines"}},
      {.id = "insert.picture", .title = "Picture", .menu = {"Insert", "Illustrations"}},
      {.id = "insert.shape", .title = "Shapes", .menu = {"Insert", "Illustrations"}},
      {.id = "insert.icons", .title = "Icons", .menu = {"Insert", "Illustrations"}},
      {.id = "insert.textBox", .title = "Text Box", .menu = {"Insert", "Text"}},
      {.id = "shape.setText", .title = "Edit Text Box"},
      {.id = "object.delete", .title = "Delete Object"},
      {.id = "object.move", .title = "Move Object"},
      {.id = "object.setAnchorMode", .title = "Object Properties"},
      {.id = "insert.link", .title = "Link", .menu = {"Insert", "Links"}, .shortcut = "Cmd+K"},
      {.id = "link.open", .title = "Open Hyperlink"},
      {.id = "review.newNote", .title = "New Note", .menu = {"Review", "Notes"}, .shortcut = "Shift+F2"},
      {.id = "review.newComment", .title = "New Comment", .menu = {"Review", "Comments"}, .shortcut = "Cmd+Shift+F2"},
      {.id = "review.replyComment", .title = "Reply"},
      {.id = "review.resolveComment", .title = "Resolve Thread"},
      {.id = "review.deleteComment", .title = "Delete Comment", .menu = {"Review", "Comments"}},
      {.id = "review.showNote", .title = "Show/Hide Note", .menu = {"Review", "Notes"}},
      {.id = "insert.symbol", .title = "Symbol", .menu = {"Insert", "Symbols"}},
      {.id = "home.conditionalFormat", .title = "Conditional Formatting", .menu = {"Home", "Styles"}},
      {.id = "home.clearRules", .title = "Clear Rules", .menu = {"Home", "Styles", "Conditional Formatting"}},
      {.id = "home.manageRules", .title = "Manage Rules…", .menu = {"Home", "Styles", "Conditional Formatting"}},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::insert
// clang-format on
