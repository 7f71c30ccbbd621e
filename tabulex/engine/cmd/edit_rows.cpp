// The rows of the edit command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd::edit {

std::vector<CommandSpec> specs() {
  return {
      {std::nullopt, "cell.set", "Enter Cell", {}, "{cell?: \"B2\", input: \"text, number or =formula\", sheet?, array?: bool}", has_doc, cell_set, true, true},
      {std::nullopt, "range.setValues", "Set Values", {}, "{range?: \"A1\", values: [[1, \"x\", \"=A1*2\"], ...], sheet?} → cells", has_doc, range_set_values, true, true},
      {"Ctrl+Enter", "range.fill", "Fill Range With Input", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "selection.set", "Select", {}, "{range?: \"A1:B2,D4\", cell?, active?: \"B2\", sheet?} → selection, active", has_doc, selection_set, true, false},
      {std::nullopt, "selection.move", "Move Selection", {}, "{}", has_doc, nullptr, true, false},
      {std::nullopt, "selection.next", "Next Cell in Selection", {}, "{}", has_doc, nullptr, true, false},
      {"Cmd+A", "edit.selectAll", "Select All", {"Edit"}, "{}", has_doc, nullptr, true, false},
      {"Ctrl+Shift+8", "selection.currentRegion", "Select Current Region", {}, "{}", has_doc, nullptr, true, false},
      {"Shift+Space", "selection.row", "Select Entire Row", {}, "{}", has_doc, nullptr, true, false},
      {"Ctrl+Space", "selection.column", "Select Entire Column", {}, "{}", has_doc, nullptr, true, false},
      {"Ctrl+G", "edit.goTo", "Go To…", {"Home", "Editing", "Find & Select"}, "{}", has_doc, nullptr, true, false},
      {std::nullopt, "edit.goToSpecial", "Go To Special…", {"Home", "Editing", "Find & Select"}, "{}", has_doc, nullptr, true, false},
      {"Cmd+Z", "edit.undo", "Undo", {"Edit"}, "{steps?: 1}", can_undo, undo, true, false},
      {"Cmd+Y", "edit.redo", "Redo", {"Edit"}, "{steps?: 1}", can_redo, redo, true, false},
      {"Cmd+C", "edit.copy", "Copy", {"Home", "Clipboard"}, "{}", has_doc, nullptr, true, false},
      {"Cmd+X", "edit.cut", "Cut", {"Home", "Clipboard"}, "{}", has_doc, nullptr, true, false},
      {"Cmd+V", "edit.paste", "Paste", {"Home", "Clipboard"}, "{}", has_doc, nullptr, true, true},
      {"Ctrl+Cmd+V", "edit.pasteSpecial", "Paste Special…", {"Home", "Clipboard"}, "{}", has_clipboard, nullptr, true, true},
      {"Escape", "edit.clearClipboard", "Cancel Copy", {}, "{}", has_doc, nullptr, true, false},
      {std::nullopt, "edit.clearAll", "Clear All", {"Home", "Editing", "Clear"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "edit.clearFormats", "Clear Formats", {"Home", "Editing", "Clear"}, "{}", has_doc, nullptr, true, true},
      {"Delete", "edit.clearContents", "Clear Contents", {"Home", "Editing", "Clear"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "edit.clearComments", "Clear Comments and Notes", {"Home", "Editing", "Clear"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "edit.clearHyperlinks", "Clear Hyperlinks", {"Home", "Editing", "Clear"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+D", "edit.fillDown", "Fill Down", {"Home", "Editing", "Fill"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+R", "edit.fillRight", "Fill Right", {"Home", "Editing", "Fill"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "edit.fillUp", "Fill Up", {"Home", "Editing", "Fill"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "edit.fillLeft", "Fill Left", {"Home", "Editing", "Fill"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "edit.autoFill", "AutoFill", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "edit.fillSeries", "Series…", {"Home", "Editing", "Fill"}, "{}", has_doc, nullptr, true, true},
      {"Ctrl+E", "edit.flashFill", "Flash Fill", {"Home", "Editing", "Fill"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+F", "edit.find", "Find…", {"Home", "Editing", "Find & Select"}, "{}", has_doc, nullptr, true, false},
      {"Ctrl+H", "edit.replace", "Replace…", {"Home", "Editing", "Find & Select"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "edit.formatPainter", "Format Painter", {"Home", "Clipboard"}, "{}", has_doc, nullptr, true, true},
      {"F2", "edit.beginEdit", "Edit Cell", {}, "{}", has_doc, nullptr, true, false},
  };
}

}  // namespace tabulex_engine::cmd::edit
