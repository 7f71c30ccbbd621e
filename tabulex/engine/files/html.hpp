// HTML output of cells: the web page of one sheet and the table fragment a
// copy puts on the clipboard. Every text written is escaped. The page is
// bounded in rows, cells and bytes; the clipboard table is bounded before it
// is built (cells, plain-text size) and while it is built (4 MiB).
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "tabulex/core/addr.hpp"
#include "tabulex/engine/files/cell_texts.hpp"
#include "tabulex/engine/files/file_error.hpp"

namespace tabulex_engine::io {

inline constexpr std::uint64_t PAGE_MAX_ROWS = 100'001;
inline constexpr std::uint64_t PAGE_MAX_CELLS = 10'000'000;
inline constexpr std::size_t PAGE_MAX_BYTES = 536'870'912;
inline constexpr std::size_t CLIPBOARD_HTML_CAP = 4'194'304;
inline constexpr std::uint64_t CLIPBOARD_MAX_CELLS = 10'000;

// A text that never grows past its cap: an append that would is refused
// whole and reported, and the text stays as it was.
class ClipboardHtml {
 public:
  explicit ClipboardHtml(std::size_t cap = CLIPBOARD_HTML_CAP) : cap_(cap) {}
  bool append(std::string_view text);
  bool append(char c) { return append(std::string_view(&c, 1)); }
  const std::string& text() const { return text_; }
  std::string take() { return std::move(text_); }

 private:
  std::size_t cap_;
  std::string text_;
};

// & < > and the double quote as entities; apostrophes and line breaks stay.
std::string esc(std::string_view text);
// The cell's font, fill and alignment as CSS declarations without spaces.
std::string html_cell_css(const Workbook& wb, const Sheet& sheet, std::uint32_t row, std::uint32_t col);
// The page of one sheet; empty for an index naming no sheet.
[[nodiscard]] std::expected<std::string, FileError> to_html(const Workbook& wb, std::size_t sheet,
                                                            const CellTexts& texts = plain_texts());
// The clipboard table of a range, or none when it would be too large.
std::optional<std::string> range_html(const Workbook& wb, std::size_t sheet, tabulex_core::addr::RangeRef range,
                                      std::string_view plain_text, const CellTexts& texts = plain_texts());

}  // namespace tabulex_engine::io
