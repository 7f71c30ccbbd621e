// The rows of the draw command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::draw {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "draw.pen", .title = "Pen", .menu = {"Draw", "Tools"}, .undoable = false},
      {.id = "draw.eraser", .title = "Eraser", .menu = {"Draw", "Tools"}, .undoable = false},
      {.id = "draw.lasso", .title = "Lasso Select", .menu = {"Draw", "Tools"}, .undoable = false},
      {.id = "draw.stroke", .title = "Ink Stroke"},
      {.id = "draw.inkToShape", .title = "Ink to Shape", .menu = {"Draw", "Convert"}},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::draw
// clang-format on
