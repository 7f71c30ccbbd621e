// The rows of the view command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::view {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "view.freezePanes", .title = "Freeze Panes", .menu = {"View", "Window", "Freeze Panes"}},
      {.id = "view.freezeTopRow", .title = "Freeze Top Row", .menu = {"View", "Window", "Freeze Panes"}},
      {.id = "view.freezeFirstColumn", .title = "Freeze First Column", .menu = {"View", "Window", "Freeze Panes"}},
      {.id = "view.unfreezePanes", .title = "Unfreeze Panes", .menu = {"View", "Window", "Freeze Panes"}},
      {.id = "view.gridlines", .title = "Gridlines", .menu = {"View", "Show"}},
      {.id = "view.headings", .title = "Headings", .menu = {"View", "Show"}},
      {.id = "view.showZeros", .title = "Show Zeros"},
      {.id = "view.rightToLeft", .title = "Sheet Right-to-Left", .menu = {"Page Layout", "Sheet Options"}},
      {.id = "view.zoom", .title = "Zoom", .menu = {"View", "Zoom"}},
      {.id = "view.zoom100", .title = "100%", .menu = {"View", "Zoom"}},
      {.id = "view.formulaBar", .title = "Formula Bar", .menu = {"View", "Show"}, .enabled = always, .journaled = false, .undoable = false},
      {.id = "view.zoomToSelection", .title = "Zoom to Selection", .menu = {"View", "Zoom"}},
      {.id = "pageLayout.orientation", .title = "Orientation", .menu = {"Page Layout", "Page Setup"}},
      {.id = "pageLayout.size", .title = "Size", .menu = {"Page Layout", "Page Setup"}},
      {.id = "pageLayout.margins", .title = "Margins", .menu = {"Page Layout", "Page Setup"}},
      {.id = "pageLayout.printArea", .title = "Set Print Area", .menu = {"Page Layout", "Page Setup", "Print Area"}},
      {.id = "pageLayout.printTitles", .title = "Print Titles", .menu = {"Page Layout", "Page Setup"}},
      {.id = "pageLayout.scaleToFit", .title = "Scale to Fit", .menu = {"Page Layout", "Scale to Fit"}},
      {.id = "pageLayout.printGridlines", .title = "Print Gridlines", .menu = {"Page Layout", "Sheet Options"}},
      {.id = "pageLayout.printHeadings", .title = "Print Headings", .menu = {"Page Layout", "Sheet Options"}},
      {.id = "pageLayout.breaks", .title = "Breaks", .menu = {"Page Layout", "Page Setup"}},
      {.id = "pageLayout.headerFooter", .title = "Header & Footer", .menu = {"Insert", "Text"}},
      {.id = "pageLayout.theme", .title = "Themes", .menu = {"Page Layout", "Themes"}},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::view
// clang-format on
