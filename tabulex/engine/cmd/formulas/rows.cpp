// The rows of the formulas command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::formulas {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "formulas.autoSum", .title = "AutoSum", .menu = {"Formulas", "Function Library"}, .shortcut = "Cmd+Shift+T"},
      {.id = "formulas.insertFunction", .title = "Insert Function…", .menu = {"Formulas", "Function Library"}, .shortcut = "Shift+F3"},
      {.id = "formulas.functions", .title = "List Functions", .enabled = always, .journaled = false, .undoable = false},
      {.id = "formulas.defineName", .title = "Define Name…", .menu = {"Formulas", "Defined Names"}},
      {.id = "formulas.deleteName", .title = "Delete Name"},
      {.id = "formulas.nameManager", .title = "Name Manager", .menu = {"Formulas", "Defined Names"}, .shortcut = "Cmd+F3", .journaled = false, .undoable = false},
      {.id = "formulas.createFromSelection", .title = "Create from Selection", .menu = {"Formulas", "Defined Names"}, .shortcut = "Cmd+Shift+F3"},
      {.id = "formulas.tracePrecedents", .title = "Trace Precedents", .menu = {"Formulas", "Formula Auditing"}, .journaled = false, .undoable = false},
      {.id = "formulas.traceDependents", .title = "Trace Dependents", .menu = {"Formulas", "Formula Auditing"}, .journaled = false, .undoable = false},
      {.id = "formulas.removeArrows", .title = "Remove Arrows", .menu = {"Formulas", "Formula Auditing"}, .undoable = false},
      {.id = "formulas.showFormulas", .title = "Show Formulas", .menu = {"Formulas", "Formula Auditing"}, .shortcut = "Ctrl+`"},
      {.id = "formulas.errorChecking", .title = "Error Checking", .menu = {"Formulas", "Formula Auditing"}, .journaled = false, .undoable = false},
      {.id = "formulas.evaluateFormula", .title = "Evaluate Formula", .menu = {"Formulas", "Formula Auditing"}, .journaled = false, .undoable = false},
      {.id = "formulas.evaluate", .title = "Evaluate", .journaled = false, .undoable = false},
      {.id = "formulas.calculateNow", .title = "Calculate Now", .menu = {"Formulas", "Calculation"}, .shortcut = "F9", .undoable = false},
      {.id = "formulas.calculateSheet", .title = "Calculate Sheet", .menu = {"Formulas", "Calculation"}, .shortcut = "Shift+F9", .undoable = false},
      {.id = "formulas.calculationOptions", .title = "Calculation Options", .menu = {"Formulas", "Calculation"}},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::formulas
// clang-format on
