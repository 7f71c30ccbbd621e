// The page and the clipboard table. Merged ranges are written once, from
// their top-left cell (the page) or from the first visible cell of their
// part inside the copied range (the clipboard).
#include "tabulex/engine/files/html.hpp"

#include <fmt/format.h>

#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::io {
namespace {

using tabulex_core::addr::RangeRef;
using tabulex_model::style::HAlign;
using tabulex_model::style::PatternType;

constexpr std::string_view PAGE_HEAD_OPEN = "<!doctype html><html><head><meta charset=\"utf-8\"><title>";
constexpr std::string_view PAGE_HEAD_CLOSE =
    "</title><style>table{border-collapse:collapse;font-family:Calibri,Carlito,Arial,sans-serif;font-size:11pt}"
    "td{border:1px solid #d4d4d4;padding:2px 4px;white-space:nowrap}</style></head><body><table>";
constexpr std::string_view PAGE_TAIL = "</table></body></html>";

std::string text_of(const Workbook& wb, const Sheet& sheet, std::uint32_t row, std::uint32_t col,
                    const CellTexts& texts) {
  if (sheet.show_formulas) {
    const auto* cell = sheet.cell(row, col);
    if (cell && cell->formula && !texts.formula_hidden(wb, sheet, row, col)) return "=" + cell->formula->text;
  }
  return texts.value_text(wb, sheet, row, col);
}

bool contains(const RangeRef& r, std::uint32_t row, std::uint32_t col) {
  return row >= r.start.row && row <= r.end.row && col >= r.start.col && col <= r.end.col;
}

const RangeRef* merge_containing(const Sheet& sheet, std::uint32_t row, std::uint32_t col) {
  for (const auto& m : sheet.merges) {
    if (contains(m, row, col)) return &m;
  }
  return nullptr;
}

std::string span_text(std::uint64_t rows, std::uint64_t cols) {
  return fmt::format(" rowspan=\"{}\" colspan=\"{}\"", rows, cols);
}

// The clipboard's escaping: line breaks (CR LF, CR, LF) become <br>.
bool append_clip_text(ClipboardHtml& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    bool ok = true;
    switch (c) {
      case '\r':
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        ok = out.append("<br>");
        break;
      case '\n': ok = out.append("<br>"); break;
      case '"': ok = out.append("&quot;"); break;
      case '&': ok = out.append("&amp;"); break;
      case '<': ok = out.append("&lt;"); break;
      case '>': ok = out.append("&gt;"); break;
      default: ok = out.append(c);
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool ClipboardHtml::append(std::string_view text) {
  if (text.size() > cap_ - text_.size()) return false;
  text_ += text;
  return true;
}

std::string esc(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string html_cell_css(const Workbook& wb, const Sheet& sheet, std::uint32_t row, std::uint32_t col) {
  const auto& style = wb.styles.get(sheet.style_id(row, col));
  std::string css;
  if (style.font.bold) css += "font-weight:bold;";
  if (style.font.italic) css += "font-style:italic;";
  if (auto hex = style.font.color.hex(wb.theme)) css += fmt::format("color:{};", *hex);
  if (style.fill.pattern != PatternType::None) {
    if (auto hex = style.fill.fg.hex(wb.theme)) css += fmt::format("background:{};", *hex);
  }
  std::string_view align;
  switch (style.align.h) {
    case HAlign::Left: align = "left"; break;
    case HAlign::Center: align = "center"; break;
    case HAlign::Right: align = "right"; break;
    default: align = sheet.value(row, col).is_number() ? "right" : "left";
  }
  css += fmt::format("text-align:{};", align);
  return css;
}

std::expected<std::string, FileError> to_html(const Workbook& wb, std::size_t index, const CellTexts& texts) {
  if (index >= wb.sheets.size() || !wb.sheets[index]) return std::string();
  const Sheet& sheet = *wb.sheets[index];
  std::string out;
  out += PAGE_HEAD_OPEN;
  out += esc(sheet.name);
  out += PAGE_HEAD_CLOSE;
  if (const auto used = sheet.used_range()) {
    const std::uint64_t rows = std::uint64_t(used->end.row) - used->start.row + 1;
    const std::uint64_t cols = std::uint64_t(used->end.col) - used->start.col + 1;
    if (rows > PAGE_MAX_ROWS) {
      return std::unexpected(FileError{.kind = FileError::Kind::PageTooTall, .count = rows, .limit = PAGE_MAX_ROWS});
    }
    if (rows * cols > PAGE_MAX_CELLS) {
      return std::unexpected(
          FileError{.kind = FileError::Kind::PageTooManyCells, .count = rows * cols, .limit = PAGE_MAX_CELLS});
    }
    for (std::uint32_t r = used->start.row; r <= used->end.row; ++r) {
      if (sheet.is_row_hidden(r)) continue;
      out += "<tr>";
      for (std::uint32_t c = used->start.col; c <= used->end.col; ++c) {
        const RangeRef* merge = merge_containing(sheet, r, c);
        if (merge && (merge->start.row != r || merge->start.col != c)) continue;
        const std::string span =
            merge ? span_text(std::uint64_t(merge->end.row) - r + 1, std::uint64_t(merge->end.col) - c + 1) : "";
        out += fmt::format("<td style=\"{}\"{}>{}</td>", html_cell_css(wb, sheet, r, c), span,
                           esc(text_of(wb, sheet, r, c, texts)));
      }
      out += "</tr>";
      if (out.size() > PAGE_MAX_BYTES) {
        return std::unexpected(FileError{.kind = FileError::Kind::PageTooManyBytes, .limit = PAGE_MAX_BYTES});
      }
    }
  }
  out += PAGE_TAIL;
  return out;
}

std::optional<std::string> range_html(const Workbook& wb, std::size_t index, RangeRef range,
                                      std::string_view plain_text, const CellTexts& texts) {
  std::uint64_t rows = std::uint64_t(range.end.row) - range.start.row + 1;
  std::uint64_t cols = std::uint64_t(range.end.col) - range.start.col + 1;
  if (rows * cols > 2'000'000) {
    rows = std::min<std::uint64_t>(rows, 2000);
    cols = std::min<std::uint64_t>(cols, 1000);
    range.end.row = range.start.row + static_cast<std::uint32_t>(rows - 1);
    range.end.col = range.start.col + static_cast<std::uint32_t>(cols - 1);
  }
  if (plain_text.size() > CLIPBOARD_HTML_CAP || rows * cols > CLIPBOARD_MAX_CELLS) return std::nullopt;
  if (index >= wb.sheets.size() || !wb.sheets[index]) return std::nullopt;
  const Sheet& sheet = *wb.sheets[index];
  ClipboardHtml out;
  if (!out.append("<table style=\"border-collapse:collapse;font-family:Calibri,Carlito,Arial,sans-serif;"
                  "font-size:11pt\">")) {
    return std::nullopt;
  }
  for (std::uint32_t r = range.start.row; r <= range.end.row; ++r) {
    if (sheet.is_row_hidden(r)) continue;
    if (!out.append("<tr>")) return std::nullopt;
    for (std::uint32_t c = range.start.col; c <= range.end.col; ++c) {
      std::string span;
      if (const RangeRef* merge = merge_containing(sheet, r, c)) {
        const RangeRef part = RangeRef::as_written(
            {std::max(merge->start.row, range.start.row), std::max(merge->start.col, range.start.col)},
            {std::min(merge->end.row, range.end.row), std::min(merge->end.col, range.end.col)});
        std::uint32_t first_visible = part.start.row;
        while (first_visible < part.end.row && sheet.is_row_hidden(first_visible)) ++first_visible;
        if (c != part.start.col || r != first_visible) continue;
        std::uint64_t visible = 0;
        for (std::uint32_t k = r; k <= part.end.row; ++k) visible += !sheet.is_row_hidden(k);
        span = span_text(visible, std::uint64_t(part.end.col) - c + 1);
      }
      if (!out.append(fmt::format("<td style=\"border:1px solid #d4d4d4;padding:2px 4px;white-space:pre-wrap;{}\"{}>",
                                  html_cell_css(wb, sheet, r, c), span)) ||
          !append_clip_text(out, text_of(wb, sheet, r, c, texts)) || !out.append("</td>")) {
        return std::nullopt;
      }
    }
    if (!out.append("</tr>")) return std::nullopt;
  }
  if (!out.append("</table>")) return std::nullopt;
  return out.take();
}

}  // namespace tabulex_engine::io
