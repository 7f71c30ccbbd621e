// The rows of the data command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::data {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "data.sortAscending", .title = "Sort A to Z", .menu = {"Data", "Sort & Filter"}},
      {.id = "data.sortDescending", .title = "Sort Z to A", .menu = {"Data", "Sort & Filter"}},
      {.id = "data.sort", .title = "Sort…", .menu = {"Data", "Sort & Filter"}},
      {.id = "data.filter", .title = "Filter", .menu = {"Data", "Sort & Filter"}, .shortcut = "Ctrl+Shift+L"},
      {.id = "data.filterBy", .title = "Filter Column"},
      {.id = "data.clearFilter", .title = "Clear", .menu = {"Data", "Sort & Filter"}},
      {.id = "data.reapply", .title = "Reapply", .menu = {"Data", "Sort & Filter"}},
      {.id = "data.removeDuplicates", .title = "Remove Duplicates", .menu = {"Data", "Data Tools"}},
      {.id = "data.textToColumns", .title = "Text to Columns", .menu = {"Data", "Data Tools"}},
      {.id = "data.validation", .title = "Data Validation…", .menu = {"Data", "Data Tools"}},
      {.id = "data.validate", .title = "Check Value Against Validation", .journaled = false, .undoable = false},
      {.id = "data.circleInvalid", .title = "Circle Invalid Data", .menu = {"Data", "Data Tools", "Data Validation"}, .undoable = false},
      {.id = "data.group", .title = "Group", .menu = {"Data", "Outline"}, .shortcut = "Alt+Shift+Right"},
      {.id = "data.ungroup", .title = "Ungroup", .menu = {"Data", "Outline"}, .shortcut = "Alt+Shift+Left"},
      {.id = "data.hideDetail", .title = "Hide Detail", .menu = {"Data", "Outline"}},
      {.id = "data.showDetail", .title = "Show Detail", .menu = {"Data", "Outline"}},
      {.id = "data.showLevels", .title = "Show Outline Levels"},
      {.id = "data.subtotal", .title = "Subtotal", .menu = {"Data", "Outline"}},
      {.id = "data.flashFill", .title = "Flash Fill", .menu = {"Data", "Data Tools"}},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::data
// clang-format on
