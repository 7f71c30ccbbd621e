// The rows of the print command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::print {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "file.exportPdf", .title = "Export as PDF", .menu = {"File", "Export"}, .undoable = false},
      {.id = "file.print", .title = "Print…", .menu = {"File"}, .shortcut = "Cmd+P", .undoable = false},
      {.id = "file.printPreview", .title = "Print Preview", .menu = {"File"}, .journaled = false, .undoable = false},
      {.id = "pageLayout.pageSetup", .title = "Page Setup…", .menu = {"Page Layout", "Page Setup"}},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::print
// clang-format on
