// The rows of the data command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd::data {

std::vector<CommandSpec> specs() {
  return {
      {std::nullopt, "data.sortAscending", "Sort A to Z", {"Data", "Sort & Filter"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.sortDescending", "Sort Z to A", {"Data", "Sort & Filter"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.sort", "Sort…", {"Data", "Sort & Filter"}, "{}", has_doc, nullptr, true, true},
      {"Ctrl+Shift+L", "data.filter", "Filter", {"Data", "Sort & Filter"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.filterBy", "Filter Column", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.clearFilter", "Clear", {"Data", "Sort & Filter"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.reapply", "Reapply", {"Data", "Sort & Filter"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.removeDuplicates", "Remove Duplicates", {"Data", "Data Tools"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.textToColumns", "Text to Columns", {"Data", "Data Tools"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.validation", "Data Validation…", {"Data", "Data Tools"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.validate", "Check Value Against Validation", {}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "data.circleInvalid", "Circle Invalid Data", {"Data", "Data Tools", "Data Validation"}, "{}", has_doc, nullptr, true, false},
      {"Alt+Shift+Right", "data.group", "Group", {"Data", "Outline"}, "{}", has_doc, nullptr, true, true},
      {"Alt+Shift+Left", "data.ungroup", "Ungroup", {"Data", "Outline"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.hideDetail", "Hide Detail", {"Data", "Outline"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.showDetail", "Show Detail", {"Data", "Outline"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.showLevels", "Show Outline Levels", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.subtotal", "Subtotal", {"Data", "Outline"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "data.flashFill", "Flash Fill", {"Data", "Data Tools"}, "{}", has_doc, nullptr, true, true},
  };
}

}  // namespace tabulex_engine::cmd::data
