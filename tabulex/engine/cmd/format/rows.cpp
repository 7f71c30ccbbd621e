// The rows of the format command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::format {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "home.bold", .title = "Bold", .menu = {"Home", "Font"}, .shortcut = "Cmd+B"},
      {.id = "home.italic", .title = "Italic", .menu = {"Home", "Font"}, .shortcut = "Cmd+I"},
      {.id = "home.underline", .title = "Underline", .menu = {"Home", "Font"}, .shortcut = "Cmd+U"},
      {.id = "home.doubleUnderline", .title = "Double Underline", .menu = {"Home", "Font"}},
      {.id = "home.strikethrough", .title = "Strikethrough", .menu = {"Home", "Font"}, .shortcut = "Cmd+Shift+X"},
      {.id = "home.superscript", .title = "Superscript", .menu = {"Home", "Font"}},
      {.id = "home.subscript", .title = "Subscript", .menu = {"Home", "Font"}},
      {.id = "home.fontName", .title = "Font", .menu = {"Home", "Font"}},
      {.id = "home.fontSize", .title = "Font Size", .menu = {"Home", "Font"}},
      {.id = "home.increaseFontSize", .title = "Increase Font Size", .menu = {"Home", "Font"}, .shortcut = "Cmd+Shift+>"},
      {.id = "home.decreaseFontSize", .title = "Decrease Font Size", .menu = {"Home", "Font"}, .shortcut = "Cmd+Shift+<"},
      {.id = "home.fontColor", .title = "Font Color", .menu = {"Home", "Font"}},
      {.id = "home.fillColor", .title = "Fill Color", .menu = {"Home", "Font"}},
      {.id = "home.borders", .title = "Borders", .menu = {"Home", "Font"}},
      {.id = "home.formatCells", .title = "Format Cells…", .menu = {"Home", "Cells", "Format"}, .shortcut = "Cmd+1"},
      {.id = "home.alignLeft", .title = "Align Left", .menu = {"Home", "Alignment"}, .shortcut = "Cmd+L"},
      {.id = "home.alignCenter", .title = "Center", .menu = {"Home", "Alignment"}, .shortcut = "Cmd+E"},
      {.id = "home.alignRight", .title = "Align Right", .menu = {"Home", "Alignment"}},
      {.id = "home.justify", .title = "Justify", .menu = {"Home", "Alignment"}},
      {.id = "home.alignTop", .title = "Top Align", .menu = {"Home", "Alignment"}},
      {.id = "home.alignMiddle", .title = "Middle Align", .menu = {"Home", "Alignment"}},
      {.id = "home.alignBottom", .title = "Bottom Align", .menu = {"Home", "Alignment"}},
      {.id = "home.wrapText", .title = "Wrap Text", .menu = {"Home", "Alignment"}},
      {.id = "home.shrinkToFit", .title = "Shrink to Fit"},
      {.id = "home.increaseIndent", .title = "Increase Indent", .menu = {"Home", "Alignment"}, .shortcut = "Ctrl+Alt+Tab"},
      {.id = "home.decreaseIndent", .title = "Decrease Indent", .menu = {"Home", "Alignment"}, .shortcut = "Ctrl+Alt+Shift+Tab"},
      {.id = "home.orientation", .title = "Orientation", .menu = {"Home", "Alignment"}},
      {.id = "home.mergeCenter", .title = "Merge & Center", .menu = {"Home", "Alignment"}},
      {.id = "home.mergeAcross", .title = "Merge Across", .menu = {"Home", "Alignment"}},
      {.id = "home.mergeCells", .title = "Merge Cells", .menu = {"Home", "Alignment"}},
      {.id = "home.unmergeCells", .title = "Unmerge Cells", .menu = {"Home", "Alignment"}},
      {.id = "home.numberFormat", .title = "Number Format", .menu = {"Home", "Number"}},
      {.id = "home.accounting", .title = "Accounting Number Format", .menu = {"Home", "Number"}},
      {.id = "home.percent", .title = "Percent Style", .menu = {"Home", "Number"}, .shortcut = "Ctrl+Shift+%"},
      {.id = "home.comma", .title = "Comma Style", .menu = {"Home", "Number"}},
      {.id = "home.increaseDecimal", .title = "Increase Decimal", .menu = {"Home", "Number"}},
      {.id = "home.decreaseDecimal", .title = "Decrease Decimal", .menu = {"Home", "Number"}},
      {.id = "home.cellStyle", .title = "Cell Styles", .menu = {"Home", "Styles"}},
      {.id = "home.rowHeight", .title = "Row Height…", .menu = {"Home", "Cells", "Format"}},
      {.id = "home.columnWidth", .title = "Column Width…", .menu = {"Home", "Cells", "Format"}},
      {.id = "home.autofitRowHeight", .title = "AutoFit Row Height", .menu = {"Home", "Cells", "Format"}},
      {.id = "home.autofitColumnWidth", .title = "AutoFit Column Width", .menu = {"Home", "Cells", "Format"}},
      {.id = "home.defaultWidth", .title = "Default Width…", .menu = {"Home", "Cells", "Format"}},
      {.id = "home.hideRows", .title = "Hide Rows", .menu = {"Home", "Cells", "Format", "Hide & Unhide"}, .shortcut = "Cmd+9"},
      {.id = "home.hideColumns", .title = "Hide Columns", .menu = {"Home", "Cells", "Format", "Hide & Unhide"}, .shortcut = "Cmd+0"},
      {.id = "home.unhideRows", .title = "Unhide Rows", .menu = {"Home", "Cells", "Format", "Hide & Unhide"}, .shortcut = "Cmd+Shift+9"},
      {.id = "home.unhideColumns", .title = "Unhide Columns", .menu = {"Home", "Cells", "Format", "Hide & Unhide"}, .shortcut = "Cmd+Shift+0"},
      {.id = "home.lockCell", .title = "Lock Cell", .menu = {"Home", "Cells", "Format"}},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::format
// clang-format on
