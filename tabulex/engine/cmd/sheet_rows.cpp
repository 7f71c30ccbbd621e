// The rows of the sheet command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"
#include "tabulex/engine/cmd/sheet_switch.hpp"

namespace tabulex_engine::cmd::sheet {

std::vector<CommandSpec> specs() {
  return {
      {"Ctrl+Shift+=", "home.insertRows", "Insert Sheet Rows", {"Home", "Cells", "Insert"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.insertColumns", "Insert Sheet Columns", {"Home", "Cells", "Insert"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+-", "home.deleteRows", "Delete Sheet Rows", {"Home", "Cells", "Delete"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.deleteColumns", "Delete Sheet Columns", {"Home", "Cells", "Delete"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "sheet.moveColumns", "Move Columns", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.insertCells", "Insert Cells…", {"Home", "Cells", "Insert"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.insertCopiedCells", "Insert Copied Cells", {"Home", "Cells", "Insert"}, "{}", has_clipboard, nullptr, true, true},
      {std::nullopt, "home.deleteCells", "Delete Cells…", {"Home", "Cells", "Delete"}, "{}", has_doc, nullptr, true, true},
      {"Shift+F11", "home.insertSheet", "Insert Sheet", {"Home", "Cells", "Insert"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.deleteSheet", "Delete Sheet", {"Home", "Cells", "Delete"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "sheet.rename", "Rename Sheet", {"Home", "Cells", "Format"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "sheet.move", "Move or Copy Sheet…", {"Home", "Cells", "Format"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "sheet.tabColor", "Tab Color", {"Home", "Cells", "Format"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "sheet.hide", "Hide Sheet", {"Home", "Cells", "Format", "Hide & Unhide"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "sheet.unhide", "Unhide Sheet…", {"Home", "Cells", "Format", "Hide & Unhide"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "sheet.activate", "Activate Sheet", {}, "{}", has_doc, activate, true, false},
      {"Ctrl+PageDown", "sheet.next", "Next Sheet", {}, "{}", has_doc, next, true, false},
      {"Ctrl+PageUp", "sheet.previous", "Previous Sheet", {}, "{}", has_doc, previous, true, false},
  };
}

}  // namespace tabulex_engine::cmd::sheet
