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
      {.id = "range.setValues", .title = "Set Values", .params = "{range?: \"A1\", values: [[...]] (rows of numbers/strings/bools/null; strings starting with = are formulas)}", .handler = run<RangeSetValues>},
      {.id = "range.fill", .title = "Fill Range With Input", .shortcut = "Ctrl+Enter", .params = "{range?, input}: enters the same input in every selected cell (relative formulas adjust)", .handler = run<RangeFill>},
      {.id = "selection.set", .title = "Select", .params = "{range: \"A1:B2,D4\" | cell, active?: \"A1\", sheet?}", .handler = run<SelectionSet>, .undoable = false},
      {.id = "selection.move", .title = "Move Selection", .params = "{dr, dc, extend?: bool, jump?: bool (Ctrl+arrow), page?: bool}", .handler = run<SelectionMove>, .undoable = false},
      {.id = "selection.next", .title = "Next Cell in Selection", .params = "{forward?: true, byRow?: false} (Enter/Tab inside a selection)", .handler = run<SelectionNext>, .undoable = false},
      {.id = "edit.selectAll", .title = "Select All", .menu = {"Edit"}, .shortcut = "Cmd+A", .params = "{} (current region first, then the whole sheet)", .handler = run<SelectAll>, .undoable = false},
      {.id = "selection.currentRegion", .title = "Select Current Region", .shortcut = "Ctrl+Shift+8", .handler = run<SelectRegion>, .undoable = false},
      {.id = "selection.row", .title = "Select Entire Row", .shortcut = "Shift+Space", .handler = run<SelectRow>, .undoable = false},
      {.id = "selection.column", .title = "Select Entire Column", .shortcut = "Ctrl+Space", .handler = run<SelectCol>, .undoable = false},
      {.id = "edit.goTo", .title = "Go To…", .menu = {"Home", "Editing", "Find & Select"}, .shortcut = "Ctrl+G", .params = "{reference: \"B5\" | \"Sheet2!A1:C3\" | name}", .handler = run<GoTo>, .undoable = false},
      {.id = "edit.goToSpecial", .title = "Go To Special…", .menu = {"Home", "Editing", "Find & Select"}, .params = "{kind: blanks|constants|formulas|comments|lastCell|currentRegion|visible|conditionalFormats|dataValidation|errors|numbers|text}", .handler = run<GoToSpecial>, .undoable = false},
      {.id = "edit.undo", .title = "Undo", .menu = {"Edit"}, .shortcut = "Cmd+Z", .params = "{steps?: 1}", .enabled = can_undo, .handler = run<Undo>, .undoable = false},
      {.id = "edit.redo", .title = "Redo", .menu = {"Edit"}, .shortcut = "Cmd+Y", .params = "{steps?: 1}", .enabled = can_redo, .handler = run<Redo>, .undoable = false},
      {.id = "edit.copy", .title = "Copy", .menu = {"Home", "Clipboard"}, .shortcut = "Cmd+C", .undoable = false},
      {.id = "edit.cut", .title = "Cut", .menu = {"Home", "Clipboard"}, .shortcut = "Cmd+X", .undoable = false},
      {.id = "edit.paste", .title = "Paste", .menu = {"Home", "Clipboard"}, .shortcut = "Cmd+V"},
      {.id = "edit.pasteSpecial", .title = "Paste Special…", .menu = {"Home", "Clipboard"}, .shortcut = "Ctrl+Cmd+V", .enabled = has_clipboard},
      {.id = "edit.clearClipboard", .title = "Cancel Copy", .shortcut = "Escape", .undoable = false},
      {.id = "edit.clearAll", .title = "Clear All", .menu = {"Home", "Editing", "Clear"}, .params = "{range?}", .handler = run<ClearAs<ClearMode::All>>},
      {.id = "edit.clearFormats", .title = "Clear Formats", .menu = {"Home", "Editing", "Clear"}, .params = "{range?}", .handler = run<ClearAs<ClearMode::Formats>>},
      {.id = "edit.clearContents", .title = "Clear Contents", .menu = {"Home", "Editing", "Clear"}, .shortcut = "Delete", .params = "{range?}", .handler = run<ClearAs<ClearMode::Contents>>},
      {.id = "edit.clearComments", .title = "Clear Comments and Notes", .menu = {"Home", "Editing", "Clear"}, .params = "{range?}", .handler = run<ClearAs<ClearMode::Comments>>},
      {.id = "edit.clearHyperlinks", .title = "Clear Hyperlinks", .menu = {"Home", "Editing", "Clear"}, .params = "{range?}", .handler = run<ClearAs<ClearMode::Hyperlinks>>},
      {.id = "edit.fillDown", .title = "Fill Down", .menu = {"Home", "Editing", "Fill"}, .shortcut = "Cmd+D"},
      {.id = "edit.fillRight", .title = "Fill Right", .menu = {"Home", "Editing", "Fill"}, .shortcut = "Cmd+R"},
      {.id = "edit.fillUp", .title = "Fill Up", .menu = {"Home", "Editing", "Fill"}},
      {.id = "edit.fillLeft", .title = "Fill Left", .menu = {"Home", "Editing", "Fill"}},
      {.id = "edit.autoFill", .title = "AutoFill"},
      {.id = "edit.fillSeries", .title = "Series…", .menu = {"Home", "Editing", "Fill"}},
      {.id = "edit.flashFill", .title = "Flash Fill", .menu = {"Home", "Editing", "Fill"}, .shortcut = "Ctrl+E"},
      {.id = "edit.find", .title = "Find…", .menu = {"Home", "Editing", "Find & Select"}, .shortcut = "Cmd+F", .params = "{what, matchCase?, wholeCell?, lookIn?: formulas|values, byColumns?, all?: bool, within?: sheet|workbook}", .handler = run<Find>, .undoable = false},
      {.id = "edit.replace", .title = "Replace…", .menu = {"Home", "Editing", "Find & Select"}, .shortcut = "Ctrl+H", .params = "{what, with, matchCase?, wholeCell?, all?: true, within?: sheet|workbook}", .handler = run<Replace>},
      {.id = "edit.formatPainter", .title = "Format Painter", .menu = {"Home", "Clipboard"}, .params = "{sticky?: bool} — first call picks up the selection's formats; with {apply: \"C3:D4\"} pastes them", .handler = run<FormatPainterCmd>},
      {.id = "edit.beginEdit", .title = "Edit Cell", .shortcut = "F2", .handler = run<BeginEdit>, .undoable = false},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::edit
// clang-format on
