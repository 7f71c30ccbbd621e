// The plain-text clipboard form read back: rows of tab-separated cells, with
// double quotes around cells that hold tabs, line breaks or quotes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabulex_engine::clip_text {

using Rows = std::vector<std::vector<std::string>>;

// One pass, no backtracking. Reading stops with `too_large` set once the
// rows hold more than `max_cells` cells.
struct Text {
  Rows rows;
  std::size_t width = 0;  // the longest row's length
  bool too_large = false;
};
Text read(std::string_view text, std::uint64_t max_cells);

}  // namespace tabulex_engine::clip_text
