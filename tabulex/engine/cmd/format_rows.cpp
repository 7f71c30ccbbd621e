// The rows of the format command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd::format {

std::vector<CommandSpec> specs() {
  return {
      {"Cmd+B", "home.bold", "Bold", {"Home", "Font"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+I", "home.italic", "Italic", {"Home", "Font"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+U", "home.underline", "Underline", {"Home", "Font"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.doubleUnderline", "Double Underline", {"Home", "Font"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+Shift+X", "home.strikethrough", "Strikethrough", {"Home", "Font"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.superscript", "Superscript", {"Home", "Font"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.subscript", "Subscript", {"Home", "Font"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.fontName", "Font", {"Home", "Font"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.fontSize", "Font Size", {"Home", "Font"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+Shift+>", "home.increaseFontSize", "Increase Font Size", {"Home", "Font"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+Shift+<", "home.decreaseFontSize", "Decrease Font Size", {"Home", "Font"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.fontColor", "Font Color", {"Home", "Font"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.fillColor", "Fill Color", {"Home", "Font"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.borders", "Borders", {"Home", "Font"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+1", "home.formatCells", "Format Cells…", {"Home", "Cells", "Format"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+L", "home.alignLeft", "Align Left", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+E", "home.alignCenter", "Center", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.alignRight", "Align Right", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.justify", "Justify", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.alignTop", "Top Align", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.alignMiddle", "Middle Align", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.alignBottom", "Bottom Align", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.wrapText", "Wrap Text", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.shrinkToFit", "Shrink to Fit", {}, "{}", has_doc, nullptr, true, true},
      {"Ctrl+Alt+Tab", "home.increaseIndent", "Increase Indent", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {"Ctrl+Alt+Shift+Tab", "home.decreaseIndent", "Decrease Indent", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.orientation", "Orientation", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.mergeCenter", "Merge & Center", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.mergeAcross", "Merge Across", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.mergeCells", "Merge Cells", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.unmergeCells", "Unmerge Cells", {"Home", "Alignment"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.numberFormat", "Number Format", {"Home", "Number"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.accounting", "Accounting Number Format", {"Home", "Number"}, "{}", has_doc, nullptr, true, true},
      {"Ctrl+Shift+%", "home.percent", "Percent Style", {"Home", "Number"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.comma", "Comma Style", {"Home", "Number"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.increaseDecimal", "Increase Decimal", {"Home", "Number"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.decreaseDecimal", "Decrease Decimal", {"Home", "Number"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.cellStyle", "Cell Styles", {"Home", "Styles"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.rowHeight", "Row Height…", {"Home", "Cells", "Format"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.columnWidth", "Column Width…", {"Home", "Cells", "Format"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.autofitRowHeight", "AutoFit Row Height", {"Home", "Cells", "Format"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.autofitColumnWidth", "AutoFit Column Width", {"Home", "Cells", "Format"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.defaultWidth", "Default Width…", {"Home", "Cells", "Format"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+9", "home.hideRows", "Hide Rows", {"Home", "Cells", "Format", "Hide & Unhide"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+0", "home.hideColumns", "Hide Columns", {"Home", "Cells", "Format", "Hide & Unhide"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+Shift+9", "home.unhideRows", "Unhide Rows", {"Home", "Cells", "Format", "Hide & Unhide"}, "{}", has_doc, nullptr, true, true},
      {"Cmd+Shift+0", "home.unhideColumns", "Unhide Columns", {"Home", "Cells", "Format", "Hide & Unhide"}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "home.lockCell", "Lock Cell", {"Home", "Cells", "Format"}, "{}", has_doc, nullptr, true, true},
  };
}

}  // namespace tabulex_engine::cmd::format
