// The rows of the format command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp); a row
// with a fixed argument runs a small adapter that passes it on.
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/areas.hpp"
#include "tabulex/engine/cmd/format/format.hpp"

namespace tabulex_engine::cmd::format {

namespace {

using nlohmann::json;
using tabulex_model::style::HAlign;
using tabulex_model::style::Style;
using tabulex_model::style::VAlign;
using tabulex_model::style::VertAlign;

// clang-format off
bool bold(const Style& s) { return s.font.bold; }
bool italic(const Style& s) { return s.font.italic; }
bool strike(const Style& s) { return s.font.strike; }
bool superscript(const Style& s) { return s.font.vert == VertAlign::Superscript; }
bool subscript(const Style& s) { return s.font.vert == VertAlign::Subscript; }
bool wrap(const Style& s) { return s.align.wrap; }
bool shrink(const Style& s) { return s.align.shrink; }
bool locked(const Style& s) { return s.protection.locked; }
void set_bold(Style& s, bool on) { s.font.bold = on; }
void set_italic(Style& s, bool on) { s.font.italic = on; }
void set_strike(Style& s, bool on) { s.font.strike = on; }
void set_superscript(Style& s, bool on) { s.font.vert = on ? VertAlign::Superscript : VertAlign::Baseline; }
void set_subscript(Style& s, bool on) { s.font.vert = on ? VertAlign::Subscript : VertAlign::Baseline; }
void set_wrap(Style& s, bool on) { s.align.wrap = on; }
void set_shrink(Style& s, bool on) { s.align.shrink = on; }
void set_locked(Style& s, bool on) { s.protection.locked = on; }
// clang-format on

constexpr std::string_view CENTER = "center";
constexpr std::string_view ACROSS = "across";
constexpr std::string_view CELLS = "cells";
constexpr std::string_view UNMERGE = "unmerge";
constexpr std::string_view PERCENT_CODE = "0%";

template <Getter G, Setter S>
JsonResult toggle_of(Session& s, const json& p) {
  return toggle(s, p, G, S);
}
template <bool Up>
JsonResult step_font_of(Session& s, const json& p) {
  return step_font(s, p, Up);
}
template <HAlign H>
JsonResult halign_of(Session& s, const json& p) {
  return halign(s, p, H);
}
template <VAlign V>
JsonResult valign_of(Session& s, const json& p) {
  return valign(s, p, V);
}
template <int Step>
JsonResult indent_of(Session& s, const json& p) {
  return indent(s, p, Step);
}
template <const std::string_view& Mode>
JsonResult merge_of(Session& s, const json& p) {
  return merge(s, p, Mode);
}
template <const std::string_view& Code>
JsonResult set_fmt_of(Session& s, const json& p) {
  return set_fmt(s, p, Code);
}
template <int Step>
JsonResult decimals_of(Session& s, const json& p) {
  return decimals(s, p, Step);
}
template <bool Rows, bool Hiding>
JsonResult hide_of(Session& s, const json& p) {
  return hide(s, p, Rows, Hiding);
}

}  // namespace

std::vector<CommandSpec> specs() {
  // One row per line, so that the table reads down the page.
  // clang-format off
  return {
      {.id = "home.bold", .title = "Bold", .menu = {"Home", "Font"}, .shortcut = "Cmd+B", .params = "{range?, on?: bool}", .handler = toggle_of<bold, set_bold>, .check = check_targets},
      {.id = "home.italic", .title = "Italic", .menu = {"Home", "Font"}, .shortcut = "Cmd+I", .params = "{range?, on?}", .handler = toggle_of<italic, set_italic>, .check = check_targets},
      {.id = "home.underline", .title = "Underline", .menu = {"Home", "Font"}, .shortcut = "Cmd+U", .params = "{range?, on?, style?: single|double|singleAccounting|doubleAccounting}", .handler = underline, .check = check_targets},
      {.id = "home.doubleUnderline", .title = "Double Underline", .menu = {"Home", "Font"}, .params = "{range?}", .handler = double_underline, .check = check_targets},
      {.id = "home.strikethrough", .title = "Strikethrough", .menu = {"Home", "Font"}, .shortcut = "Cmd+Shift+X", .params = "{range?, on?}", .handler = toggle_of<strike, set_strike>, .check = check_targets},
      {.id = "home.superscript", .title = "Superscript", .menu = {"Home", "Font"}, .params = "{range?, on?}", .handler = toggle_of<superscript, set_superscript>, .check = check_targets},
      {.id = "home.subscript", .title = "Subscript", .menu = {"Home", "Font"}, .params = "{range?, on?}", .handler = toggle_of<subscript, set_subscript>, .check = check_targets},
      {.id = "home.fontName", .title = "Font", .menu = {"Home", "Font"}, .params = R"({range?, name: "Calibri"})", .handler = font_name, .check = check_targets},
      {.id = "home.fontSize", .title = "Font Size", .menu = {"Home", "Font"}, .params = "{range?, size: 11}", .handler = font_size, .check = check_targets},
      {.id = "home.increaseFontSize", .title = "Increase Font Size", .menu = {"Home", "Font"}, .shortcut = "Cmd+Shift+>", .params = "{range?}", .handler = step_font_of<true>, .check = check_targets},
      {.id = "home.decreaseFontSize", .title = "Decrease Font Size", .menu = {"Home", "Font"}, .shortcut = "Cmd+Shift+<", .params = "{range?}", .handler = step_font_of<false>, .check = check_targets},
      {.id = "home.fontColor", .title = "Font Color", .menu = {"Home", "Font"}, .params = R"({range?, color: "#C00000" | "auto" | {theme: 4, tint: -0.25}})", .handler = font_color, .check = check_targets},
      {.id = "home.fillColor", .title = "Fill Color", .menu = {"Home", "Font"}, .params = R"({range?, color: "#FFFF00" | "none" | {theme, tint}})", .handler = fill_color, .check = check_targets},
      {.id = "home.borders", .title = "Borders", .menu = {"Home", "Font"}, .params = "{range?, preset: bottom|top|left|right|none|all|outside|thickOutside|thickBottom|doubleBottom|topBottom|topThickBottom|topDoubleBottom|insideHorizontal|insideVertical|inside|diagonalDown|diagonalUp, style?: thin|medium|thick|dashed|dotted|double|hair…, color?}", .handler = borders, .check = check_targets},
      {.id = "home.formatCells", .title = "Format Cells…", .menu = {"Home", "Cells", "Format"}, .shortcut = "Cmd+1", .params = "{range?, style: {font?, fill?, borders?, align?, numFmt?, protection?}} (partial Style JSON merged in)", .handler = format_cells},
      {.id = "home.alignLeft", .title = "Align Left", .menu = {"Home", "Alignment"}, .shortcut = "Cmd+L", .params = "{range?}", .handler = halign_of<HAlign::Left>, .check = check_targets},
      {.id = "home.alignCenter", .title = "Center", .menu = {"Home", "Alignment"}, .shortcut = "Cmd+E", .params = "{range?}", .handler = halign_of<HAlign::Center>, .check = check_targets},
      {.id = "home.alignRight", .title = "Align Right", .menu = {"Home", "Alignment"}, .params = "{range?}", .handler = halign_of<HAlign::Right>, .check = check_targets},
      {.id = "home.justify", .title = "Justify", .menu = {"Home", "Alignment"}, .params = "{range?}", .handler = halign_of<HAlign::Justify>, .check = check_targets},
      {.id = "home.alignTop", .title = "Top Align", .menu = {"Home", "Alignment"}, .params = "{range?}", .handler = valign_of<VAlign::Top>, .check = check_targets},
      {.id = "home.alignMiddle", .title = "Middle Align", .menu = {"Home", "Alignment"}, .params = "{range?}", .handler = valign_of<VAlign::Center>, .check = check_targets},
      {.id = "home.alignBottom", .title = "Bottom Align", .menu = {"Home", "Alignment"}, .params = "{range?}", .handler = valign_of<VAlign::Bottom>, .check = check_targets},
      {.id = "home.wrapText", .title = "Wrap Text", .menu = {"Home", "Alignment"}, .params = "{range?, on?}", .handler = toggle_of<wrap, set_wrap>, .check = check_targets},
      {.id = "home.shrinkToFit", .title = "Shrink to Fit", .params = "{range?, on?}", .handler = toggle_of<shrink, set_shrink>, .check = check_targets},
      {.id = "home.increaseIndent", .title = "Increase Indent", .menu = {"Home", "Alignment"}, .shortcut = "Ctrl+Alt+Tab", .params = "{range?}", .handler = indent_of<1>, .check = check_targets},
      {.id = "home.decreaseIndent", .title = "Decrease Indent", .menu = {"Home", "Alignment"}, .shortcut = "Ctrl+Alt+Shift+Tab", .params = "{range?}", .handler = indent_of<-1>, .check = check_targets},
      {.id = "home.orientation", .title = "Orientation", .menu = {"Home", "Alignment"}, .params = R"({range?, angle: -90..90 | "vertical" | "counterclockwise" | "clockwise" | "up" | "down" | 0})", .handler = orientation, .check = check_targets},
      {.id = "home.mergeCenter", .title = "Merge & Center", .menu = {"Home", "Alignment"}, .params = "{range?}", .handler = merge_of<CENTER>},
      {.id = "home.mergeAcross", .title = "Merge Across", .menu = {"Home", "Alignment"}, .params = "{range?}", .handler = merge_of<ACROSS>},
      {.id = "home.mergeCells", .title = "Merge Cells", .menu = {"Home", "Alignment"}, .params = "{range?}", .handler = merge_of<CELLS>},
      {.id = "home.unmergeCells", .title = "Unmerge Cells", .menu = {"Home", "Alignment"}, .params = "{range?}", .handler = merge_of<UNMERGE>},
      {.id = "home.numberFormat", .title = "Number Format", .menu = {"Home", "Number"}, .params = R"({range?, format: "General"|"Number"|"Currency"|"Accounting"|"Short Date"|"Long Date"|"Time"|"Percentage"|"Fraction"|"Scientific"|"Text" | code: "0.00"})", .handler = number_format, .check = check_targets},
      {.id = "home.accounting", .title = "Accounting Number Format", .menu = {"Home", "Number"}, .params = R"({range?, symbol?: "$"})", .handler = set_fmt_of<ACCOUNTING_CODE>, .check = check_targets},
      {.id = "home.percent", .title = "Percent Style", .menu = {"Home", "Number"}, .shortcut = "Ctrl+Shift+%", .params = "{range?}", .handler = set_fmt_of<PERCENT_CODE>, .check = check_targets},
      {.id = "home.comma", .title = "Comma Style", .menu = {"Home", "Number"}, .params = "{range?}", .handler = set_fmt_of<COMMA_CODE>, .check = check_targets},
      {.id = "home.increaseDecimal", .title = "Increase Decimal", .menu = {"Home", "Number"}, .params = "{range?}", .handler = decimals_of<1>, .check = check_targets},
      {.id = "home.decreaseDecimal", .title = "Decrease Decimal", .menu = {"Home", "Number"}, .params = "{range?}", .handler = decimals_of<-1>, .check = check_targets},
      {.id = "home.cellStyle", .title = "Cell Styles", .menu = {"Home", "Styles"}, .params = R"({range?, name: "Good"|"Bad"|"Neutral"|"Heading 1"|"Title"|"Total"|"Accent1"…|"Normal"})", .handler = cell_style, .check = check_targets},
      {.id = "home.rowHeight", .title = "Row Height…", .menu = {"Home", "Cells", "Format"}, .params = R"({rows?: "2:5" | "2:2,4:5", height: 20 (points on screen)})", .handler = row_height},
      {.id = "home.columnWidth", .title = "Column Width…", .menu = {"Home", "Cells", "Format"}, .params = R"({cols?: "B:D" | "B:B,D:F", width: 64 (points) | chars: 8.43})", .handler = col_width},
      {.id = "home.autofitRowHeight", .title = "AutoFit Row Height", .menu = {"Home", "Cells", "Format"}, .params = "{rows?}", .handler = autofit_rows},
      {.id = "home.autofitColumnWidth", .title = "AutoFit Column Width", .menu = {"Home", "Cells", "Format"}, .params = "{cols?}", .handler = autofit_cols},
      {.id = "home.defaultWidth", .title = "Default Width…", .menu = {"Home", "Cells", "Format"}, .params = "{width: 64}", .handler = default_width},
      {.id = "home.hideRows", .title = "Hide Rows", .menu = {"Home", "Cells", "Format", "Hide & Unhide"}, .shortcut = "Cmd+9", .params = "{rows?}", .handler = hide_of<true, true>},
      {.id = "home.hideColumns", .title = "Hide Columns", .menu = {"Home", "Cells", "Format", "Hide & Unhide"}, .shortcut = "Cmd+0", .params = "{cols?}", .handler = hide_of<false, true>},
      {.id = "home.unhideRows", .title = "Unhide Rows", .menu = {"Home", "Cells", "Format", "Hide & Unhide"}, .shortcut = "Cmd+Shift+9", .params = "{rows?}", .handler = hide_of<true, false>},
      {.id = "home.unhideColumns", .title = "Unhide Columns", .menu = {"Home", "Cells", "Format", "Hide & Unhide"}, .shortcut = "Cmd+Shift+0", .params = "{cols?}", .handler = hide_of<false, false>},
      {.id = "home.lockCell", .title = "Lock Cell", .menu = {"Home", "Cells", "Format"}, .params = "{range?, on?}", .handler = toggle_of<locked, set_locked>, .check = check_targets},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::format
