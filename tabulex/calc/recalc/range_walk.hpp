// Visits the stored cells of a range in row-major order with an inlined
// callback. Ranges spanning many rows walk the store's bands directly (a
// tight loop over each band's arrays); short ranges use the store's walk, so
// a small range on a large sheet never pays for listing the sheet's bands.
#pragma once

#include <algorithm>
#include <cstdint>

#include "tabulex/model/store.hpp"

namespace tabulex_calc::recalc {

// `visit(row, col, cell)` for each stored cell of `range`.
template <class Visit>
void for_each_stored(const tabulex_model::store::CellStore& store, const tabulex_core::addr::RangeRef& range,
                     Visit&& visit) {
  using tabulex_model::store::Band;
  // Listing the bands costs at most one entry per 64 rows of the sheet; only
  // worth it when the range's rows outnumber them by far.
  const std::uint64_t span = std::uint64_t{range.end.row} - range.start.row + 1;
  const std::uint64_t most_bands = std::min<std::uint64_t>(store.len(), (tabulex_core::addr::MAX_ROW + 1) / 64);
  if (span < 8 * most_bands) {
    for (const auto& item : store.iter_range(range)) visit(item.at.row, item.at.col, item.cell);
    return;
  }
  const auto bands = store.bands();
  const std::uint32_t first_band = range.start.row / 64;
  const std::uint32_t last_band = range.end.row / 64;
  auto it = std::lower_bound(bands.begin(), bands.end(), first_band,
                             [](const auto& entry, std::uint32_t v) { return entry.first < v; });
  const bool all_cols = range.is_whole_rows();
  for (; it != bands.end() && it->first <= last_band; ++it) {
    const Band& band = *it->second;
    const auto& rows = band.rows();
    const auto& cols = band.cols();
    const auto& cells = band.cells();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::uint32_t row = rows[i].row;
      if (row < range.start.row) continue;
      if (row > range.end.row) break;
      std::size_t b = band.row_begin(i);
      std::size_t e = rows[i].end;
      if (!all_cols) {
        while (b < e && cols[b] < range.start.col) ++b;
        while (e > b && cols[e - 1] > range.end.col) --e;
      }
      for (; b < e; ++b) visit(row, cols[b], cells[b]);
    }
  }
}

}  // namespace tabulex_calc::recalc
