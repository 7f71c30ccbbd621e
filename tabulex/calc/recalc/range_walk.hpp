// Visits the stored cells of a range in row-major order with an inlined
// callback. Ranges spanning many rows walk the store's bands directly (a
// tight loop over each band's arrays); short ranges use the store's walk, so
// a small range on a large sheet never pays for listing the sheet's bands.
// Totals read the bands' number columns instead of the cells where they can.
// Callbacks must not change the store: bands are held by plain reference.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "tabulex/model/store.hpp"
#include "tabulex/model/store_numbers.hpp"

namespace tabulex_calc::recalc {

// A running total of numbers; `count` saturates. Numbers are added only
// while `adding`: a total that stops at the first error clears it there.
struct Tally {
  double sum = 0;
  std::uint64_t count = 0;
  bool adding = true;

  void add(double x) {
    if (!adding) return;
    sum += x;
    if (count != UINT64_MAX) ++count;
  }
};

namespace range_walk_detail {

using tabulex_core::addr::RangeRef;
using tabulex_model::store::Band;
using tabulex_model::store::CellStore;

// Listing the bands costs at most one entry per 64 rows of the sheet; only
// worth it when the range's rows outnumber them by far.
inline bool walks_bands(const CellStore& store, const RangeRef& range) {
  const std::uint64_t span = std::uint64_t{range.end.row} - range.start.row + 1;
  const std::uint64_t most_bands = std::min<std::uint64_t>(store.len(), (tabulex_core::addr::MAX_ROW + 1) / 64);
  return span >= 8 * most_bands;
}

// `visit(row, col, position)` for each cell of `band` within `range`, where
// position indexes the band's arrays.
template <class Visit>
void each_position(const Band& band, const RangeRef& range, Visit&& visit) {
  const bool all_cols = range.is_whole_rows();
  const auto& rows = band.rows();
  const auto& cols = band.cols();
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
    for (; b < e; ++b) visit(row, cols[b], b);
  }
}

// Every cell of the band lies within the range.
inline bool covers(const Band& band, const RangeRef& range) {
  const Band::Bounds& b = band.bounds();
  return band.size() == 0 || (b.first_row >= range.start.row && b.last_row <= range.end.row &&
                              b.first_col >= range.start.col && b.last_col <= range.end.col);
}

// One cell met by a total, by its number-column code.
template <class Look>
void tally_code(double code, std::uint32_t row, std::uint32_t col, const tabulex_model::cell::Cell& cell, Tally& tally,
                Look& look) {
  namespace numbers = tabulex_model::store::numbers;
  if (numbers::is_number(code)) {
    tally.add(code);
  } else if (!numbers::is_skip(code)) {
    look(row, col, cell);
  }
}

// The whole band from its number column. The running total lives in locals
// (registers) between looks: the sum is a chain of dependent additions, and
// a round trip through memory at each would double its length.
template <class Look>
void tally_whole_band(const Band& band, Tally& tally, Look& look) {
  namespace numbers = tabulex_model::store::numbers;
  const double* codes = band.numbers().data();
  const auto& rows = band.rows();
  double sum = tally.sum;
  std::uint64_t count = tally.count;
  bool adding = tally.adding;
  std::size_t ri = 0;  // rows are found only for the cells looked at; `ri` only moves on
  for (std::size_t p = 0, n = band.size(); p < n; ++p) {
    const double code = codes[p];
    if (numbers::is_number(code)) [[likely]] {
      if (adding) {
        sum += code;
        count += count != UINT64_MAX;
      }
      continue;
    }
    if (numbers::is_skip(code)) continue;
    while (rows[ri].end <= p) ++ri;
    tally.sum = sum;
    tally.count = count;
    look(rows[ri].row, band.cols()[p], band.cells()[p]);
    sum = tally.sum;
    count = tally.count;
    adding = tally.adding;
  }
  tally.sum = sum;
  tally.count = count;
}

// The band's header: its first 64 bytes hold what a whole-band total reads.
inline void prefetch_header(const Band& band) {
  const char* at = reinterpret_cast<const char*>(&band);
  __builtin_prefetch(at);
  __builtin_prefetch(at + 63);
}

// The first lines of the number column; the processor streams the rest once
// it sees the reads advance.
inline void prefetch_arrays(const Band& band) {
  if (!band.has_numbers()) return;
  const char* at = reinterpret_cast<const char*>(band.numbers().data());
  const std::size_t bytes = std::min<std::size_t>(band.size() * sizeof(double), 512);
  for (std::size_t b = 0; b < bytes; b += 64) __builtin_prefetch(at + b);
}

}  // namespace range_walk_detail

// `visit(row, col, cell)` for each stored cell of `range`.
template <class Visit>
void for_each_stored(const tabulex_model::store::CellStore& store, const tabulex_core::addr::RangeRef& range,
                     Visit&& visit) {
  namespace d = range_walk_detail;
  if (!d::walks_bands(store, range)) {
    for (const auto& item : store.iter_range(range)) visit(item.at.row, item.at.col, item.cell);
    return;
  }
  store.for_each_band(range.start.row / 64, range.end.row / 64, [&](std::uint32_t, const d::Band& band) {
    const auto& cells = band.cells();
    d::each_position(band, range,
                     [&](std::uint32_t row, std::uint32_t col, std::size_t p) { visit(row, col, cells[p]); });
  });
}

// Adds the plain numbers of `range`'s stored cells to `tally` in row-major
// order and calls `look(row, col, cell)` at its place in that order for each
// formula, error or NaN cell; cells holding text, a logical, an array or
// nothing are passed over. `tally` is up to date when `look` is called, and
// `look` adds what it finds to it itself (clearing `adding` stops the adding
// of numbers; the walk goes on for the looks). Bands wholly inside the range
// are read from their number columns without touching the cells they pass.
template <class Look>
void tally_stored(const tabulex_model::store::CellStore& store, const tabulex_core::addr::RangeRef& range, Tally& tally,
                  Look&& look) {
  namespace d = range_walk_detail;
  namespace numbers = tabulex_model::store::numbers;
  if (!d::walks_bands(store, range)) {
    for (const auto& item : store.iter_range(range))
      d::tally_code(numbers::code_of(item.cell), item.at.row, item.at.col, item.cell, tally, look);
    return;
  }
  const auto& lent = store.unsettled();
  const auto one_band = [&](std::uint32_t index, const d::Band& band) {
    const auto& cells = band.cells();
    // The cell get_mut lent out may differ from its code: read that band's cells.
    if (!band.has_numbers() || (lent && lent->row / 64 == index)) {
      d::each_position(band, range, [&](std::uint32_t row, std::uint32_t col, std::size_t p) {
        d::tally_code(numbers::code_of(cells[p]), row, col, cells[p], tally, look);
      });
    } else if (!d::covers(band, range)) {
      const double* codes = band.numbers().data();
      d::each_position(band, range, [&](std::uint32_t row, std::uint32_t col, std::size_t p) {
        d::tally_code(codes[p], row, col, cells[p], tally, look);
      });
    } else {
      d::tally_whole_band(band, tally, look);
    }
  };
  // Bands go in batches of pointers. Memory is asked for ahead of the adding
  // (a band's header four bands ahead, its number column two ahead, once
  // the header is there), so that the adding does not wait on it at each band.
  constexpr std::size_t HEADER_AHEAD = 4, ARRAYS_AHEAD = 2;
  std::array<std::pair<std::uint32_t, const d::Band*>, 256> batch;
  std::size_t n = 0;
  const auto run = [&] {
    for (std::size_t k = 0; k < n; ++k) {
      if (k + HEADER_AHEAD < n) d::prefetch_header(*batch[k + HEADER_AHEAD].second);
      if (k + ARRAYS_AHEAD < n) d::prefetch_arrays(*batch[k + ARRAYS_AHEAD].second);
      one_band(batch[k].first, *batch[k].second);
    }
    n = 0;
  };
  store.for_each_band(range.start.row / 64, range.end.row / 64, [&](std::uint32_t index, const d::Band& band) {
    if (n < HEADER_AHEAD) d::prefetch_header(band);
    batch[n++] = {index, &band};
    if (n == batch.size()) run();
  });
  run();
}

}  // namespace tabulex_calc::recalc
