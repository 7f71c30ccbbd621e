// A carriage return outside quotes is dropped, so CR LF and LF line ends read
// the same. A quote opens only at the start of a cell; a quote that closes
// early lets the rest of the cell follow as plain text.
#include "tabulex/engine/files/clip_text.hpp"

#include <algorithm>

namespace tabulex_engine::clip_text {

Text read(std::string_view text, std::uint64_t max_cells) {
  Text out;
  std::vector<std::string> row;
  std::string cell;
  std::uint64_t cells = 0;
  bool quoted = false;
  bool at_start = true;
  const auto end_cell = [&] {
    row.push_back(std::move(cell));
    cell.clear();
    at_start = true;
    if (++cells > max_cells) out.too_large = true;
  };
  const auto end_row = [&] {
    end_cell();
    out.width = std::max(out.width, row.size());
    out.rows.push_back(std::move(row));
    row.clear();
  };
  for (std::size_t i = 0; i < text.size() && !out.too_large; ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        cell += c;
        continue;
      }
      if (i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
        continue;
      }
      quoted = false;
      continue;  // the next character is read as outside quotes
    }
    switch (c) {
      case '\r': break;
      case '\t': end_cell(); break;
      case '\n': end_row(); break;
      case '"':
        if (at_start) {
          quoted = true;
          at_start = false;
        } else {
          cell += c;
        }
        break;
      default:
        cell += c;
        at_start = false;
        break;
    }
  }
  if (out.too_large) {
    out.rows.clear();
    return out;
  }
  if (!cell.empty() || !row.empty()) end_row();
  if (out.too_large) out.rows.clear();
  return out;
}

}  // namespace tabulex_engine::clip_text
