// The rows of the formulas command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd::formulas {

std::vector<CommandSpec> specs() {
  return {
      {"Cmd+Shift+T", "formulas.autoSum", "AutoSum", {"Formulas", "Function Library"}, "{}", has_doc, nullptr, true, true},
      {"Shift+F3", "formulas.insertFunction", "Insert Function…", {"Formulas", "Function Library"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "formulas.functions", "List Functions", {}, "{}", always, nullptr, false, false},
      {std::nullopt, "formulas.defineName", "Define Name…", {"Formulas", "Defined Names"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "formulas.deleteName", "Delete Name", {}, "{}", has_doc, nullptr, true, true},
      {"Cmd+F3", "formulas.nameManager", "Name Manager", {"Formulas", "Defined Names"}, "{}", has_doc, nullptr, false, false},
      {"Cmd+Shift+F3", "formulas.createFromSelection", "Create from Selection", {"Formulas", "Defined Names"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "formulas.tracePrecedents", "Trace Precedents", {"Formulas", "Formula Auditing"}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "formulas.traceDependents", "Trace Dependents", {"Formulas", "Formula Auditing"}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "formulas.removeArrows", "Remove Arrows", {"Formulas", "Formula Auditing"}, "{}", has_doc, nullptr, true, false},
      {"Ctrl+`", "formulas.showFormulas", "Show Formulas", {"Formulas", "Formula Auditing"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "formulas.errorChecking", "Error Checking", {"Formulas", "Formula Auditing"}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "formulas.evaluateFormula", "Evaluate Formula", {"Formulas", "Formula Auditing"}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "formulas.evaluate", "Evaluate", {}, "{}", has_doc, nullptr, false, false},
      {"F9", "formulas.calculateNow", "Calculate Now", {"Formulas", "Calculation"}, "{}", has_doc, nullptr, true, false},
      {"Shift+F9", "formulas.calculateSheet", "Calculate Sheet", {"Formulas", "Calculation"}, "{}", has_doc, nullptr, true, false},
      {std::nullopt, "formulas.calculationOptions", "Calculation Options", {"Formulas", "Calculation"}, "{}", has_doc, nullptr, true, true},
  };
}

}  // namespace tabulex_engine::cmd::formulas
