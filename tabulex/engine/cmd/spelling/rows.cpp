// The rows of the spelling command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::spelling {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "review.spelling", .title = "Spelling", .menu = {"Review", "Proofing"}, .shortcut = "F7", .journaled = false, .undoable = false},
      {.id = "review.addToDictionary", .title = "Add to Dictionary", .undoable = false},
      {.id = "review.changeSpelling", .title = "Change"},
      {.id = "review.thesaurus", .title = "Thesaurus", .menu = {"Review", "Proofing"}, .journaled = false, .undoable = false},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::spelling
// clang-format on
