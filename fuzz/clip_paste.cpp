// The paste command's readers of outside text: the HTML table reader and the
// tab-separated text reader. The first byte picks the reader. Neither fails:
// the table keeps its rows within their cell limit and stops at its bound,
// its numbers are finite; read text rows written back in the clipboard's
// text form read back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/check.hpp"
#include "tabulex/engine/files/clip_html.hpp"
#include "tabulex/engine/files/clip_text.hpp"

namespace {

constexpr std::uint64_t LIMIT = 50'000;

std::string written(const tabulex_engine::clip_text::Rows& rows) {
  std::string out;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i) out += '\t';
      const std::string& cell = row[i];
      if (cell.find_first_of("\t\n\r\"") == std::string::npos) {
        out += cell;
        continue;
      }
      out += '"';
      for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
      }
      out += '"';
    }
    out += '\n';
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text = fuzz::as_text(data + 1, size - 1);
  if (data[0] & 1) {
    const auto table = tabulex_engine::clip_html::read_table(text, LIMIT);
    std::uint64_t cells = 0;
    for (const auto& row : table.rows) {
      FUZZ_CHECK(row.size() <= tabulex_engine::clip_html::MAX_ROW_CELLS, "a row of {} cells", row.size());
      cells += row.size();
      for (const auto& cell : row) FUZZ_CHECK(!cell.number || std::isfinite(*cell.number), "a number not finite");
    }
    FUZZ_CHECK(cells <= LIMIT + tabulex_engine::clip_html::MAX_ROW_CELLS, "{} cells past the bound", cells);
    return 0;
  }
  const auto read = tabulex_engine::clip_text::read(text, LIMIT);
  if (read.too_large) {
    FUZZ_CHECK(read.rows.empty(), "a refused text kept {} rows", read.rows.size());
    return 0;
  }
  std::size_t width = 0;
  for (const auto& row : read.rows) width = std::max(width, row.size());
  FUZZ_CHECK(width == read.width, "width {} for rows {} wide", read.width, width);
  const std::string again = written(read.rows);
  const auto back = tabulex_engine::clip_text::read(again, LIMIT);
  FUZZ_CHECK(back.rows == read.rows, "`{}` reads back differently", again);
  return 0;
}
