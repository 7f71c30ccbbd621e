// The rows of the review command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd::review {

std::vector<CommandSpec> specs() {
  return {
      {std::nullopt, "review.protectSheet", "Protect Sheet…", {"Review", "Protect"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "review.unprotectSheet", "Unprotect Sheet", {"Review", "Protect"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "review.protectWorkbook", "Protect Workbook", {"Review", "Protect"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "review.workbookStatistics", "Workbook Statistics", {"Review", "Proofing"}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "review.allowEditRanges", "Allow Edit Ranges…", {"Review", "Protect"}, "{}", has_doc, nullptr, false, true},
      {std::nullopt, "review.checkAccessibility", "Check Accessibility", {"Review", "Accessibility"}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "review.previousComment", "Previous Comment", {"Review", "Comments"}, "{}", has_comments, nullptr, true, false},
      {std::nullopt, "review.nextComment", "Next Comment", {"Review", "Comments"}, "{}", has_comments, nullptr, true, false},
      {std::nullopt, "review.showComments", "Show Comments", {"Review", "Comments"}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "review.showAllNotes", "Show All Notes", {"Review", "Notes"}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "review.convertToComments", "Convert to Comments", {"Review", "Notes"}, "{}", has_doc, nullptr, true, true},
  };
}

}  // namespace tabulex_engine::cmd::review
