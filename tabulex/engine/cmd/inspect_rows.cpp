// The rows of the inspect command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd::inspect {

std::vector<CommandSpec> specs() {
  return {
      {std::nullopt, "document.inspect", "Inspect Workbook", {}, "{} → sheets, selection, names, tables, charts, dirty, history", has_doc, document_inspect, false, false},
      {std::nullopt, "sheet.read", "Read Range", {}, "{range?: \"A1:D10\" (default: used range), sheet?, formulas?: bool, formatted?: bool} → rows of values", has_doc, sheet_read, false, false},
      {std::nullopt, "cell.get", "Get Cell", {}, "{cell?, sheet?} → value, formula, display text, style, comment, link", has_doc, cell_get, false, false},
      {std::nullopt, "selection.stats", "Selection Statistics", {}, "{} → count, sum, average, min, max", has_doc, selection_stats, false, false},
      {std::nullopt, "history.list", "Undo History", {}, "{} → undo/redo labels", has_doc, history_list, false, false},
      {std::nullopt, "app.commands", "List Commands", {}, "{search?} → ids, labels, params", always, app_commands, false, false},
  };
}

}  // namespace tabulex_engine::cmd::inspect
