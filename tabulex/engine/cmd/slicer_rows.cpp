// The rows of the slicer command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd::slicer {

std::vector<CommandSpec> specs() {
  return {
      {std::nullopt, "insert.slicer", "Slicer", {"Insert", "Filters"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "table.insertSlicer", "Insert Slicer", {"Table", "Tools"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "slicer.toggle", "Toggle Slicer Value", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "slicer.selectAll", "Clear Slicer Filter", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "slicer.clear", "Clear Slicer Filter", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "slicer.delete", "Delete Slicer", {}, "{}", has_doc, nullptr, true, true},
  };
}

}  // namespace tabulex_engine::cmd::slicer
