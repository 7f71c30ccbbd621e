// The rows of the inspect command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"
#include "tabulex/engine/cmd/inspect/inspect.hpp"
#include "tabulex/engine/cmd/steps.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::inspect {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "document.inspect", .title = "Inspect Workbook", .params = "{} → sheets, selection, names, tables, charts, dirty, history", .handler = run<DocumentInspect>, .journaled = false, .undoable = false},
      {.id = "sheet.read", .title = "Read Range", .params = "{range?: \"A1:D10\" (default: used range), sheet?, formulas?: bool, formatted?: bool} → rows of values", .handler = run<SheetRead>, .journaled = false, .undoable = false},
      {.id = "cell.get", .title = "Get Cell", .params = "{cell?, sheet?} → value, formula, display text, style, comment, link", .handler = run<CellGet>, .journaled = false, .undoable = false},
      {.id = "selection.stats", .title = "Selection Statistics", .params = "{} → count, sum, average, min, max", .handler = run<SelectionStats>, .journaled = false, .undoable = false},
      {.id = "history.list", .title = "Undo History", .params = "{} → undo/redo labels", .handler = run<HistoryList>, .journaled = false, .undoable = false},
      {.id = "app.commands", .title = "List Commands", .params = "{search?} → ids, labels, params", .enabled = always, .handler = run<AppCommands>, .journaled = false, .undoable = false},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::inspect
// clang-format on
