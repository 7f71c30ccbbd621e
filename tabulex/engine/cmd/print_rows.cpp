// The rows of the print command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd::print {

std::vector<CommandSpec> specs() {
  return {
      {std::nullopt, "file.exportPdf", "Export as PDF", {"File", "Export"}, "{}", has_doc, nullptr, true, false},
      {"Cmd+P", "file.print", "Print…", {"File"}, "{}", has_doc, nullptr, true, false},
      {std::nullopt, "file.printPreview", "Print Preview", {"File"}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "pageLayout.pageSetup", "Page Setup…", {"Page Layout", "Page Setup"}, "{}", has_doc, nullptr, true, true},
  };
}

}  // namespace tabulex_engine::cmd::print
