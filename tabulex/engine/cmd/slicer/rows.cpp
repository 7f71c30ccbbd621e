// The rows of the slicer command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::slicer {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "insert.slicer", .title = "Slicer", .menu = {"Insert", "Filters"}},
      {.id = "table.insertSlicer", .title = "Insert Slicer", .menu = {"Table", "Tools"}},
      {.id = "slicer.toggle", .title = "Toggle Slicer Value"},
      {.id = "slicer.selectAll", .title = "Clear Slicer Filter"},
      {.id = "slicer.clear", .title = "Clear Slicer Filter"},
      {.id = "slicer.delete", .title = "Delete Slicer"},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::slicer
// clang-format on
