// The rows of the edit command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"
#include "tabulex/engine/cmd/edit/edit.hpp"
#include "tabulex/engine/cmd/steps.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::edit {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "cell.set", .title = "Enter Cell", .params = "{cell?: \"B2\", input: \"text, number or =formula\", sheet?, array?: bool}", .handler = run<CellSet>, .check = check<CellSet>},
      {.id = "range.setValues", .title = "Set Values", .params = "{range?: \"A1\", values: [[1, \"x\", \"=A1*2\"], ...], sheet?} → cells", .handler = run<RangeSetValues>},
      {.id = "range.fill", .title = "Fill Range With Input", .shortcut = "Ctrl+Enter"},
      {.id = "selection.set", .title = "Select", .params = "{range?: \"A1:B2,D4\", cell?, active?: \"B2\", sheet?} → selection, active", .handler = run<SelectionSet>, .undoable = false},
      {.id = "selection.move", .title = "Move Selection", .undoable = false},
      {.id = "selection.next", .title = "Next Cell in Selection", .undoable = false},
      {.id = "edit.selectAll", .title = "Select All", .menu = {"Edit"}, .shortcut = "Cmd+A", .undoable = false},
      {.id = "selection.currentRegion", .title = "Select Current Region", .shortcut = "Ctrl+Shift+8", .undoable = false},
      {.id = "selection.row", .title = "Select Entire Row", .shortcut = "Shift+Space", .undoable = false},
      {.id = "selection.column", .title = "Select Entire Column", .shortcut = "Ctrl+Space", .undoable = false},
      {.id = "edit.goTo", .title = "Go To…", .menu = {"Home", "Editing", "Find & Select"}, .shortcut = "Ctrl+G", .undoable = false},
      {.id = "edit.goToSpecial", .title = "Go To Special…", .menu = {"Home", "Editing", "Find & Select"}, .undoable = false},
      {.id = "edit.undo", .title = "Undo", .menu = {"Edit"}, .shortcut = "Cmd+Z", .params = "{steps?: 1}", .enabled = can_undo, .handler = run<Undo>, .undoable = false},
      {.id = "edit.redo", .title = "Redo", .menu = {"Edit"}, .shortcut = "Cmd+Y", .params = "{steps?: 1}", .enabled = can_redo, .handler = run<Redo>, .undoable = false},
      {.id = "edit.copy", .title = "Copy", .menu = {"Home", "Clipboard"}, .shortcut = "Cmd+C", .undoable = false},
      {.id = "edit.cut", .title = "Cut", .menu = {"Home", "Clipboard"}, .shortcut = "Cmd+X", .undoable = false},
      {.id = "edit.paste", .title = "Paste", .menu = {"Home", "Clipboard"}, .shortcut = "Cmd+V"},
      {.id = "edit.pasteSpecial", .title = "Paste Special…", .menu = {"Home", "Clipboard"}, .shortcut = "Ctrl+Cmd+V", .enabled = has_clipboard},
      {.id = "edit.clearClipboard", .title = "Cancel Copy", .shortcut = "Escape", .undoable = false},
      {.id = "edit.clearAll", .title = "Clear All", .menu = {"Home", "Editing", "Clear"}},
      {.id = "edit.clearFormats", .title = "Clear Formats", .menu = {"Home", "Editing", "Clear"}},
      {.id = "edit.clearContents", .title = "Clear Contents", .menu = {"Home", "Editing", "Clear"}, .shortcut = "Delete"},
      {.id = "edit.clearComments", .title = "Clear Comments and Notes", .menu = {"Home", "Editing", "Clear"}},
      {.id = "edit.clearHyperlinks", .title = "Clear Hyperlinks", .menu = {"Home", "Editing", "Clear"}},
      {.id = "edit.fillDown", .title = "Fill Down", .menu = {"Home", "Editing", "Fill"}, .shortcut = "Cmd+D"},
      {.id = "edit.fillRight", .title = "Fill Right", .menu = {"Home", "Editing", "Fill"}, .shortcut = "Cmd+R"},
      {.id = "edit.fillUp", .title = "Fill Up", .menu = {"Home", "Editing", "Fill"}},
      {.id = "edit.fillLeft", .title = "Fill Left", .menu = {"Home", "Editing", "Fill"}},
      {.id = "edit.autoFill", .title = "AutoFill"},
      {.id = "edit.fillSeries", .title = "Series…", .menu = {"Home", "Editing", "Fill"}},
      {.id = "edit.flashFill", .title = "Flash Fill", .menu = {"Home", "Editing", "Fill"}, .shortcut = "Ctrl+E"},
      {.id = "edit.find", .title = "Find…", .menu = {"Home", "Editing", "Find & Select"}, .shortcut = "Cmd+F", .undoable = false},
      {.id = "edit.replace", .title = "Replace…", .menu = {"Home", "Editing", "Find & Select"}, .shortcut = "Ctrl+H"},
      {.id = "edit.formatPainter", .title = "Format Painter", .menu = {"Home", "Clipboard"}},
      {.id = "edit.beginEdit", .title = "Edit Cell", .shortcut = "F2", .undoable = false},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::edit
// clang-format on
