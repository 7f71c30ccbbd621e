// The rows of the view command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/areas.hpp"
#include "tabulex/engine/cmd/view/view.hpp"

namespace tabulex_engine::cmd::view {

namespace {

using nlohmann::json;

// Rows that pass a fixed argument to a shared handler.
JsonResult freeze_top_row(Session& s, const json&) { return set_freeze(s, std::pair{1u, 0u}); }
JsonResult freeze_first_column(Session& s, const json&) { return set_freeze(s, std::pair{0u, 1u}); }
JsonResult unfreeze_panes(Session& s, const json&) { return set_freeze(s, std::nullopt); }
JsonResult gridlines(Session& s, const json& p) { return sheet_flag(s, p, "gridlines"); }
JsonResult headings(Session& s, const json& p) { return sheet_flag(s, p, "headings"); }
JsonResult show_zeros(Session& s, const json& p) { return sheet_flag(s, p, "zeros"); }
JsonResult right_to_left(Session& s, const json& p) { return sheet_flag(s, p, "rtl"); }
JsonResult zoom100(Session& s, const json&) { return zoom(s, json{{"percent", 100}}); }
JsonResult print_gridlines(Session& s, const json& p) { return sheet_flag(s, p, "printGridlines"); }
JsonResult print_headings(Session& s, const json& p) { return sheet_flag(s, p, "printHeadings"); }

}  // namespace

std::vector<CommandSpec> specs() {
  // One row per line, so that the table reads down the page.
  // clang-format off
  return {
      {.id = "view.freezePanes", .title = "Freeze Panes", .menu = {"View", "Window", "Freeze Panes"}, .params = R"({cell?: "B2" (rows above and columns left of it freeze)})", .handler = freeze_panes},
      {.id = "view.freezeTopRow", .title = "Freeze Top Row", .menu = {"View", "Window", "Freeze Panes"}, .handler = freeze_top_row},
      {.id = "view.freezeFirstColumn", .title = "Freeze First Column", .menu = {"View", "Window", "Freeze Panes"}, .handler = freeze_first_column},
      {.id = "view.unfreezePanes", .title = "Unfreeze Panes", .menu = {"View", "Window", "Freeze Panes"}, .handler = unfreeze_panes},
      {.id = "view.gridlines", .title = "Gridlines", .menu = {"View", "Show"}, .params = "{on?}", .handler = gridlines},
      {.id = "view.headings", .title = "Headings", .menu = {"View", "Show"}, .params = "{on?}", .handler = headings},
      {.id = "view.showZeros", .title = "Show Zeros", .params = "{on?}", .handler = show_zeros},
      {.id = "view.rightToLeft", .title = "Sheet Right-to-Left", .menu = {"Page Layout", "Sheet Options"}, .params = "{on?}", .handler = right_to_left},
      {.id = "view.zoom", .title = "Zoom", .menu = {"View", "Zoom"}, .params = "{percent: 10..400}", .handler = zoom},
      {.id = "view.zoom100", .title = "100%", .menu = {"View", "Zoom"}, .handler = zoom100},
      {.id = "view.formulaBar", .title = "Formula Bar", .menu = {"View", "Show"}, .params = "{on?: bool}", .enabled = always, .handler = formula_bar, .journaled = false, .undoable = false},
      {.id = "view.zoomToSelection", .title = "Zoom to Selection", .menu = {"View", "Zoom"}, .params = "{viewWidth?, viewHeight?}", .handler = zoom_selection},
      {.id = "pageLayout.orientation", .title = "Orientation", .menu = {"Page Layout", "Page Setup"}, .params = "{orientation: portrait|landscape}", .handler = orientation},
      {.id = "pageLayout.size", .title = "Size", .menu = {"Page Layout", "Page Setup"}, .params = "{paper: Letter|Legal|A4|A3|A5|Tabloid|Executive}", .handler = paper},
      {.id = "pageLayout.margins", .title = "Margins", .menu = {"Page Layout", "Page Setup"}, .params = "{preset?: normal|wide|narrow, left?, right?, top?, bottom?, header?, footer? (inches)}", .handler = margins},
      {.id = "pageLayout.printArea", .title = "Set Print Area", .menu = {"Page Layout", "Page Setup", "Print Area"}, .params = "{range?, clear?: bool}", .handler = print_area},
      {.id = "pageLayout.printTitles", .title = "Print Titles", .menu = {"Page Layout", "Page Setup"}, .params = R"({rows?: "1:1", cols?: "A:A"})", .handler = print_titles},
      {.id = "pageLayout.scaleToFit", .title = "Scale to Fit", .menu = {"Page Layout", "Scale to Fit"}, .params = "{scale?: 100, width?: pages, height?: pages}", .handler = scale_fit},
      {.id = "pageLayout.printGridlines", .title = "Print Gridlines", .menu = {"Page Layout", "Sheet Options"}, .params = "{on?}", .handler = print_gridlines},
      {.id = "pageLayout.printHeadings", .title = "Print Headings", .menu = {"Page Layout", "Sheet Options"}, .params = "{on?}", .handler = print_headings},
      {.id = "pageLayout.breaks", .title = "Breaks", .menu = {"Page Layout", "Page Setup"}, .params = "{insert?: bool, remove?: bool, reset?: bool, cell?}", .handler = breaks},
      {.id = "pageLayout.headerFooter", .title = "Header & Footer", .menu = {"Insert", "Text"}, .params = R"({sheet?, header?: "&C&P", footer?: "&CPage &P of &N", differentFirst?: bool, differentOddEven?: bool, firstHeader?, firstFooter?, evenHeader?, evenFooter?} or one section: {sheet?, page?: odd|even|first, part: header|footer, section: left|center|right, text: "Page &[Page] of &[Pages]"} (field names or codes) → {header, footer, differentFirst, differentOddEven, firstHeader, firstFooter, evenHeader, evenFooter})", .handler = header_footer},
      {.id = "pageLayout.theme", .title = "Themes", .menu = {"Page Layout", "Themes"}, .params = "{name: Mirtel|Slate|Meadow|Ember|Ocean|Orchid|Graphite, colors?: [12 hex], majorFont?, minorFont?}", .handler = theme},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::view
