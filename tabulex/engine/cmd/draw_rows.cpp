// The rows of the draw command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd::draw {

std::vector<CommandSpec> specs() {
  return {
      {std::nullopt, "draw.pen", "Pen", {"Draw", "Tools"}, "{}", has_doc, nullptr, true, false},
      {std::nullopt, "draw.eraser", "Eraser", {"Draw", "Tools"}, "{}", has_doc, nullptr, true, false},
      {std::nullopt, "draw.lasso", "Lasso Select", {"Draw", "Tools"}, "{}", has_doc, nullptr, true, false},
      {std::nullopt, "draw.stroke", "Ink Stroke", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "draw.inkToShape", "Ink to Shape", {"Draw", "Convert"}, "{}", has_doc, nullptr, true, true},
  };
}

}  // namespace tabulex_engine::cmd::draw
