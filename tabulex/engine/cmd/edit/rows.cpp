// The rows of the edit command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"
#include "tabulex/engine/cmd/edit/clip.hpp"
#include "tabulex/engine/cmd/edit/edit.hpp"
#include "tabulex/engine/cmd/edit/fill.hpp"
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
      {.id = "edit.copy", .title = "Copy", .menu = {"Home", "Clipboard"}, .shortcut = "Cmd+C", .params = "{range?: \"A1:B2\" | \"A1:A2,C1:C2\", html?: bool} → {range, text, html?}", .handler = run<CopyAs<false>>, .undoable = false},
      {.id = "edit.cut", .title = "Cut", .menu = {"Home", "Clipboard"}, .shortcut = "Cmd+X", .params = "{range?, html?: bool} (one range; the cells move when pasted whole)", .handler = run<CopyAs<true>>, .undoable = false},
      {.id = "edit.paste", .title = "Paste", .menu = {"Home", "Clipboard"}, .shortcut = "Cmd+V", .params = "{text?: \"system clipboard text\", html?, at?: \"A1\", sheet?}", .handler = run<Paste>},
      {.id = "edit.pasteSpecial", .title = "Paste Special…", .menu = {"Home", "Clipboard"}, .shortcut = "Ctrl+Cmd+V", .params = "{what?: all|formulas|values|formats|comments|notes|validation|allExceptBorders|columnWidths|formulasAndNumberFormats|valuesAndNumberFormats, operation?: none|add|subtract|multiply|divide, skipBlanks?, transpose?, link?, at?, sheet?}", .enabled = has_clipboard, .handler = run<PasteSpecial>},
      {.id = "edit.clearClipboard", .title = "Cancel Copy", .shortcut = "Escape", .handler = run<ClearClipboard>, .undoable = false},
      {.id = "edit.clearAll", .title = "Clear All", .menu = {"Home", "Editing", "Clear"}, .params = "{range?}", .handler = run<ClearAs<ClearMode::All>>},
      {.id = "edit.clearFormats", .title = "Clear Formats", .menu = {"Home", "Editing", "Clear"}, .params = "{range?}", .handler = run<ClearAs<ClearMode::Formats>>},
      {.id = "edit.clearContents", .title = "Clear Contents", .menu = {"Home", "Editing", "Clear"}, .shortcut = "Delete", .params = "{range?}", .handler = run<ClearAs<ClearMode::Contents>>},
      {.id = "edit.clearComments", .title = "Clear Comments and Notes", .menu = {"Home", "Editing", "Clear"}, .params = "{range?}", .handler = run<ClearAs<ClearMode::Comments>>},
      {.id = "edit.clearHyperlinks", .title = "Clear Hyperlinks", .menu = {"Home", "Editing", "Clear"}, .params = "{range?}", .handler = run<ClearAs<ClearMode::Hyperlinks>>},
      {.id = "edit.fillDown", .title = "Fill Down", .menu = {"Home", "Editing", "Fill"}, .shortcut = "Cmd+D", .params = "{range?}", .handler = run<FillAs<1, 0>>},
      {.id = "edit.fillRight", .title = "Fill Right", .menu = {"Home", "Editing", "Fill"}, .shortcut = "Cmd+R", .params = "{range?}", .handler = run<FillAs<0, 1>>},
      {.id = "edit.fillUp", .title = "Fill Up", .menu = {"Home", "Editing", "Fill"}, .params = "{range?}", .handler = run<FillAs<-1, 0>>},
      {.id = "edit.fillLeft", .title = "Fill Left", .menu = {"Home", "Editing", "Fill"}, .params = "{range?}", .handler = run<FillAs<0, -1>>},
      {.id = "edit.autoFill", .title = "AutoFill", .params = "{source: \"A1:A2\", target: \"A1:A10\", mode?: series|alternate|copy|formats|values}: the fill-handle drag (alternate = Ctrl+drag: a lone number counts up, any other series copies)", .handler = run<AutoFill>},
      {.id = "edit.fillSeries", .title = "Series…", .menu = {"Home", "Editing", "Fill"}, .params = "{range?, direction?: columns|rows, type?: linear|growth|date|autofill, step?: 1, stop?, dateUnit?: day|weekday|month|year}", .handler = run<FillSeries>},
      {.id = "edit.flashFill", .title = "Flash Fill", .menu = {"Home", "Editing", "Fill"}, .shortcut = "Ctrl+E", .params = "{range?}", .handler = run<FlashFill>},
      {.id = "edit.find", .title = "Find…", .menu = {"Home", "Editing", "Find & Select"}, .shortcut = "Cmd+F", .params = "{what, matchCase?, wholeCell?, lookIn?: formulas|values, byColumns?, all?: bool, within?: sheet|workbook}", .handler = run<Find>, .undoable = false},
      {.id = "edit.replace", .title = "Replace…", .menu = {"Home", "Editing", "Find & Select"}, .shortcut = "Ctrl+H", .params = "{what, with, matchCase?, wholeCell?, all?: true, within?: sheet|workbook}", .handler = run<Replace>},
      {.id = "edit.formatPainter", .title = "Format Painter", .menu = {"Home", "Clipboard"}, .params = "{sticky?: bool} — first call picks up the selection's formats; with {apply: \"C3:D4\"} pastes them", .handler = run<FormatPainterCmd>},
      {.id = "edit.beginEdit", .title = "Edit Cell", .shortcut = "F2", .handler = run<BeginEdit>, .undoable = false},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::edit
// clang-format on
