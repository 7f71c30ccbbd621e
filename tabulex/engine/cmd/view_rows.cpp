// The rows of the view command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd::view {

std::vector<CommandSpec> specs() {
  return {
      {std::nullopt, "view.freezePanes", "Freeze Panes", {"View", "Window", "Freeze Panes"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "view.freezeTopRow", "Freeze Top Row", {"View", "Window", "Freeze Panes"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "view.freezeFirstColumn", "Freeze First Column", {"View", "Window", "Freeze Panes"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "view.unfreezePanes", "Unfreeze Panes", {"View", "Window", "Freeze Panes"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "view.gridlines", "Gridlines", {"View", "Show"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "view.headings", "Headings", {"View", "Show"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "view.showZeros", "Show Zeros", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "view.rightToLeft", "Sheet Right-to-Left", {"Page Layout", "Sheet Options"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "view.zoom", "Zoom", {"View", "Zoom"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "view.zoom100", "100%", {"View", "Zoom"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "view.formulaBar", "Formula Bar", {"View", "Show"}, "{}", always, nullptr, false, false},
      {std::nullopt, "view.zoomToSelection", "Zoom to Selection", {"View", "Zoom"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pageLayout.orientation", "Orientation", {"Page Layout", "Page Setup"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pageLayout.size", "Size", {"Page Layout", "Page Setup"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pageLayout.margins", "Margins", {"Page Layout", "Page Setup"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pageLayout.printArea", "Set Print Area", {"Page Layout", "Page Setup", "Print Area"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pageLayout.printTitles", "Print Titles", {"Page Layout", "Page Setup"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pageLayout.scaleToFit", "Scale to Fit", {"Page Layout", "Scale to Fit"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pageLayout.printGridlines", "Print Gridlines", {"Page Layout", "Sheet Options"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pageLayout.printHeadings", "Print Headings", {"Page Layout", "Sheet Options"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pageLayout.breaks", "Breaks", {"Page Layout", "Page Setup"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pageLayout.headerFooter", "Header & Footer", {"Insert", "Text"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "pageLayout.theme", "Themes", {"Page Layout", "Themes"}, "{}", has_doc, nullptr, true, true},
  };
}

}  // namespace tabulex_engine::cmd::view
