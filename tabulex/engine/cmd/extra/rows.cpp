// The rows of the extra command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::extra {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "chart.addElement", .title = "Add Chart Element", .menu = {"Chart Design", "Chart Layouts"}},
      {.id = "chart.quickLayout", .title = "Quick Layout", .menu = {"Chart Design", "Chart Layouts"}},
      {.id = "chart.changeColors", .title = "Change Colors", .menu = {"Chart Design", "Chart Styles"}},
      {.id = "chart.selectData", .title = "Select Data…", .menu = {"Chart Design", "Data"}},
      {.id = "chart.changeType", .title = "Change Chart Type…", .menu = {"Chart Design", "Type"}},
      {.id = "chart.move", .title = "Move Chart…", .menu = {"Chart Design", "Location"}},
      {.id = "chart.formatSelection", .title = "Format Selection", .menu = {"Format", "Current Selection"}},
      {.id = "chart.shapeFill", .title = "Shape Fill", .menu = {"Format", "Shape Styles"}},
      {.id = "chart.shapeOutline", .title = "Shape Outline", .menu = {"Format", "Shape Styles"}},
      {.id = "arrange.bringForward", .title = "Bring Forward", .menu = {"Page Layout", "Arrange"}},
      {.id = "arrange.sendBackward", .title = "Send Backward", .menu = {"Page Layout", "Arrange"}},
      {.id = "arrange.selectionPane", .title = "Selection Pane", .menu = {"Page Layout", "Arrange"}, .journaled = false, .undoable = false},
      {.id = "arrange.align", .title = "Align", .menu = {"Page Layout", "Arrange"}},
      {.id = "arrange.group", .title = "Group", .menu = {"Page Layout", "Arrange"}},
      {.id = "arrange.rotate", .title = "Rotate", .menu = {"Page Layout", "Arrange"}},
      {.id = "view.normal", .title = "Normal", .menu = {"View", "Workbook Views"}, .undoable = false},
      {.id = "view.pageLayout", .title = "Page Layout", .menu = {"View", "Workbook Views"}, .undoable = false},
      {.id = "view.pageBreakPreview", .title = "Page Break Preview", .menu = {"View", "Workbook Views"}, .undoable = false},
      {.id = "view.customViews", .title = "Custom Views…", .menu = {"View", "Workbook Views"}, .undoable = false},
      {.id = "view.split", .title = "Split", .menu = {"View", "Window"}, .undoable = false},
      {.id = "view.newWindow", .title = "New Window", .menu = {"View", "Window"}, .undoable = false},
      {.id = "view.arrangeAll", .title = "Arrange All", .menu = {"View", "Window"}, .undoable = false},
      {.id = "view.hideWindow", .title = "Hide", .menu = {"View", "Window"}, .undoable = false},
      {.id = "view.unhideWindow", .title = "Unhide…", .menu = {"View", "Window"}, .undoable = false},
      {.id = "view.switchWindows", .title = "Switch Windows", .menu = {"View", "Window"}, .enabled = always, .journaled = false, .undoable = false},
      {.id = "view.ruler", .title = "Ruler", .menu = {"View", "Show"}, .undoable = false},
      {.id = "view.macros", .title = "Macros", .menu = {"View", "Macros"}, .journaled = false, .undoable = false},
      {.id = "table.resize", .title = "Resize Table", .menu = {"Table Design", "Properties"}},
      {.id = "table.removeDuplicates", .title = "Remove Duplicates", .menu = {"Table Design", "Tools"}},
      {.id = "data.fromTextCsv", .title = "From Text/CSV", .menu = {"Data", "Get & Transform Data"}},
      {.id = "data.getData", .title = "Get Data", .menu = {"Data", "Get & Transform Data"}},
      {.id = "data.fromTableRange", .title = "From Table/Range", .menu = {"Data", "Get & Transform Data"}},
      {.id = "data.queriesConnections", .title = "Queries & Connections", .menu = {"Data", "Queries & Connections"}, .journaled = false, .undoable = false},
      {.id = "automate.recordActions", .title = "Record Actions", .menu = {"Automate", "Scripting Tools"}, .undoable = false},
      {.id = "automate.newScript", .title = "New Script", .menu = {"Automate", "Scripting Tools"}},
      {.id = "automate.allScripts", .title = "All Scripts", .menu = {"Automate", "Scripting Tools"}, .journaled = false, .undoable = false},
      {.id = "automate.runScript", .title = "Run Script"},
      {.id = "automate.deleteScript", .title = "Delete Script"},
      {.id = "insert.checkbox", .title = "Checkbox", .menu = {"Insert", "Cell Controls"}},
      {.id = "cell.toggleCheckbox", .title = "Toggle Checkbox", .shortcut = "Space"},
      {.id = "pageLayout.themeColors", .title = "Colors", .menu = {"Page Layout", "Themes"}},
      {.id = "pageLayout.themeFonts", .title = "Fonts", .menu = {"Page Layout", "Themes"}},
      {.id = "pageLayout.themeEffects", .title = "Effects", .menu = {"Page Layout", "Themes"}},
      {.id = "pageLayout.background", .title = "Background", .menu = {"Page Layout", "Page Setup"}},
      {.id = "home.drawBorder", .title = "Draw Border", .menu = {"Home", "Font"}},
      {.id = "home.newCellStyle", .title = "New Cell Style…", .menu = {"Home", "Styles"}},
      {.id = "home.addIns", .title = "Add-ins", .menu = {"Home", "Add-ins"}, .enabled = always, .journaled = false, .undoable = false},
      {.id = "formulas.recentlyUsed", .title = "Recently Used", .menu = {"Formulas", "Function Library"}, .journaled = false, .undoable = false},
      {.id = "formulas.financial", .title = "Financial", .menu = {"Formulas", "Function Library"}, .enabled = always, .journaled = false, .undoable = false},
      {.id = "formulas.logical", .title = "Logical", .menu = {"Formulas", "Function Library"}, .enabled = always, .journaled = false, .undoable = false},
      {.id = "formulas.text", .title = "Text", .menu = {"Formulas", "Function Library"}, .enabled = always, .journaled = false, .undoable = false},
      {.id = "formulas.dateTime", .title = "Date & Time", .menu = {"Formulas", "Function Library"}, .enabled = always, .journaled = false, .undoable = false},
      {.id = "formulas.lookupReference", .title = "Lookup & Reference", .menu = {"Formulas", "Function Library"}, .enabled = always, .journaled = false, .undoable = false},
      {.id = "formulas.mathTrig", .title = "Math & Trig", .menu = {"Formulas", "Function Library"}, .enabled = always, .journaled = false, .undoable = false},
      {.id = "formulas.moreFunctions", .title = "More Functions", .menu = {"Formulas", "Function Library"}, .enabled = always, .journaled = false, .undoable = false},
      {.id = "formulas.useInFormula", .title = "Use in Formula", .menu = {"Formulas", "Defined Names"}},
      {.id = "formulas.watchWindow", .title = "Watch Window", .menu = {"Formulas", "Formula Auditing"}, .journaled = false, .undoable = false},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::extra
// clang-format on
