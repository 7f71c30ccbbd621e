// The rows of the sheet command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"
#include "tabulex/engine/cmd/sheet/sheet.hpp"
#include "tabulex/engine/cmd/steps.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::sheet {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "home.insertRows", .title = "Insert Sheet Rows", .menu = {"Home", "Cells", "Insert"}, .shortcut = "Ctrl+Shift+="},
      {.id = "home.insertColumns", .title = "Insert Sheet Columns", .menu = {"Home", "Cells", "Insert"}},
      {.id = "home.deleteRows", .title = "Delete Sheet Rows", .menu = {"Home", "Cells", "Delete"}, .shortcut = "Cmd+-"},
      {.id = "home.deleteColumns", .title = "Delete Sheet Columns", .menu = {"Home", "Cells", "Delete"}},
      {.id = "sheet.moveColumns", .title = "Move Columns"},
      {.id = "home.insertCells", .title = "Insert Cells…", .menu = {"Home", "Cells", "Insert"}},
      {.id = "home.insertCopiedCells", .title = "Insert Copied Cells", .menu = {"Home", "Cells", "Insert"}, .enabled = has_clipboard},
      {.id = "home.deleteCells", .title = "Delete Cells…", .menu = {"Home", "Cells", "Delete"}},
      {.id = "home.insertSheet", .title = "Insert Sheet", .menu = {"Home", "Cells", "Insert"}, .shortcut = "Shift+F11"},
      {.id = "home.deleteSheet", .title = "Delete Sheet", .menu = {"Home", "Cells", "Delete"}},
      {.id = "sheet.rename", .title = "Rename Sheet", .menu = {"Home", "Cells", "Format"}},
      {.id = "sheet.move", .title = "Move or Copy Sheet…", .menu = {"Home", "Cells", "Format"}},
      {.id = "sheet.tabColor", .title = "Tab Color", .menu = {"Home", "Cells", "Format"}},
      {.id = "sheet.hide", .title = "Hide Sheet", .menu = {"Home", "Cells", "Format", "Hide & Unhide"}},
      {.id = "sheet.unhide", .title = "Unhide Sheet…", .menu = {"Home", "Cells", "Format", "Hide & Unhide"}},
      {.id = "sheet.activate", .title = "Activate Sheet", .handler = run<SheetActivate>, .undoable = false},
      {.id = "sheet.next", .title = "Next Sheet", .shortcut = "Ctrl+PageDown", .handler = run<NextSheet>, .undoable = false},
      {.id = "sheet.previous", .title = "Previous Sheet", .shortcut = "Ctrl+PageUp", .handler = run<PreviousSheet>, .undoable = false},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::sheet
// clang-format on
