// Row and column sums of the autofilter and the threshold position of its
// Top10 criterion, in 64-bit arithmetic clamped to the sheet.
#include "tabulex/model/features_autofilter.hpp"

#include <algorithm>

namespace tabulex_model::features {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::MAX_COL;
using tabulex_core::addr::MAX_ROW;
using tabulex_core::addr::RangeRef;

std::optional<RangeRef> AutoFilter::data_range() const {
  const std::uint64_t first = std::uint64_t{range.start.row} + 1;
  const std::uint64_t last = std::min<std::uint64_t>(range.end.row, MAX_ROW);
  if (first > last) return std::nullopt;
  return RangeRef::as_written(CellRef{static_cast<std::uint32_t>(first), range.start.col},
                              CellRef{static_cast<std::uint32_t>(last), range.end.col});
}

std::optional<std::uint32_t> AutoFilter::tested_column(std::uint32_t column) const {
  const std::uint64_t col = std::uint64_t{range.start.col} + column;
  if (col > MAX_COL) return std::nullopt;
  return static_cast<std::uint32_t>(col);
}

std::size_t filter_top10_position(const FilterCriterion::Top10& criterion, std::size_t n) {
  if (n == 0) return 0;
  std::uint64_t k = criterion.count;
  if (criterion.percent) {
    // count >= 100 reaches past n; below that count * n fits in 64 bits.
    k = criterion.count >= 100 ? n : (std::uint64_t{criterion.count} * n + 99) / 100;
  }
  return static_cast<std::size_t>(std::clamp<std::uint64_t>(k, 1, n));
}

}  // namespace tabulex_model::features
