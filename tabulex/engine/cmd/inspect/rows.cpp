// The rows of the inspect command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"
#include "tabulex/engine/cmd/inspect/inspect.hpp"

namespace tabulex_engine::cmd::inspect {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "document.inspect", .title = "Inspect Workbook", .params = "{} → sheets, selection, names, tables, charts, dirty, history", .handler = document_inspect, .journaled = false, .undoable = false},
      {.id = "sheet.read", .title = "Read Range", .params = "{range?: \"A1:D10\" (default: used range), sheet?, formulas?: bool, formatted?: bool} → rows of values", .handler = sheet_read, .journaled = false, .undoable = false},
      {.id = "cell.get", .title = "Get Cell", .params = "{cell?, sheet?} → value, formula, display text, style, comment, link", .handler = cell_get, .journaled = false, .undoable = false},
      {.id = "selection.stats", .title = "Selection Statistics", .params = "{} → count, sum, average, min, max", .handler = selection_stats, .journaled = false, .undoable = false},
      {.id = "history.list", .title = "Undo History", .params = "{} → undo/redo labels", .handler = history_list, .journaled = false, .undoable = false},
      {.id = "app.commands", .title = "List Commands", .params = "{search?} → ids, labels, params", .enabled = always, .handler = app_commands, .journaled = false, .undoable = false},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::inspect
