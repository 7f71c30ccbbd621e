// The rows of the review command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::review {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "review.protectSheet", .title = "Protect Sheet…", .menu = {"Review", "Protect"}},
      {.id = "review.unprotectSheet", .title = "Unprotect Sheet", .menu = {"Review", "Protect"}},
      {.id = "review.protectWorkbook", .title = "Protect Workbook", .menu = {"Review", "Protect"}},
      {.id = "review.workbookStatistics", .title = "Workbook Statistics", .menu = {"Review", "Proofing"}, .journaled = false, .undoable = false},
      {.id = "review.allowEditRanges", .title = "Allow Edit Ranges…", .menu = {"Review", "Protect"}, .journaled = false},
      {.id = "review.checkAccessibility", .title = "Check Accessibility", .menu = {"Review", "Accessibility"}, .journaled = false, .undoable = false},
      {.id = "review.previousComment", .title = "Previous Comment", .menu = {"Review", "Comments"}, .enabled = has_comments, .undoable = false},
      {.id = "review.nextComment", .title = "Next Comment", .menu = {"Review", "Comments"}, .enabled = has_comments, .undoable = false},
      {.id = "review.showComments", .title = "Show Comments", .menu = {"Review", "Comments"}, .journaled = false, .undoable = false},
      {.id = "review.showAllNotes", .title = "Show All Notes", .menu = {"Review", "Notes"}, .journaled = false, .undoable = false},
      {.id = "review.convertToComments", .title = "Convert to Comments", .menu = {"Review", "Notes"}},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::review
// clang-format on
