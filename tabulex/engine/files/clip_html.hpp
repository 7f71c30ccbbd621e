// Helpers of the paste command's HTML table reader: attribute values, the
// finishing of one table cell (entities decoded, white space collapsed, column
// spans expanded up to a row's 16,384 cells), text normalising, and the number
// format that reproduces how a pasted number was shown. None of them fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabulex_engine::clip_html {

struct HtmlCell {
  std::optional<double> number;
  std::string text;
  friend bool operator==(const HtmlCell&, const HtmlCell&) = default;
};

// The td or th being read; finish empties it.
struct OpenCell {
  std::optional<double> number;
  std::string raw;
  std::uint32_t colspan = 1;
};

using Rows = std::vector<std::vector<HtmlCell>>;

inline constexpr std::size_t MAX_ROW_CELLS = 16'384;

std::string normalized(std::string_view text);
// The value of attribute `name` (matched without ASCII case) in a tag's
// attribute text, a slice of `attrs`; none when absent or without "=".
std::optional<std::string_view> attr(std::string_view attrs, std::string_view name);
void finish(Rows& rows, std::optional<OpenCell>& open);
std::optional<std::string> format_for(std::string_view text, double number);

// The largest HTML a paste reads; a longer flavour is ignored.
inline constexpr std::size_t MAX_HTML_BYTES = 16'777'216;

// The first table of pasted HTML as rows of cells. Column spans make cells
// out of nothing, so the reader stops with `too_large` set once the rows
// would hold more than `max_cells` cells in all.
struct Table {
  Rows rows;
  bool too_large = false;
};
Table read_table(std::string_view html, std::uint64_t max_cells);

}  // namespace tabulex_engine::clip_html
