// The selection of a document (active cell, ranges with the last one current,
// and the anchor a Shift-extension starts from) and the navigation built on a
// sheet's contents: widening over merged areas, the current region around a
// cell and the Ctrl+arrow jump. Nothing here edits a workbook.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tabulex/core/addr.hpp"

namespace tabulex_model::sheet {
class Sheet;
}

namespace tabulex_engine::selection {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;

struct Selection {
  CellRef active;
  std::vector<RangeRef> ranges{RangeRef::cell(CellRef{})};
  CellRef anchor;

  static Selection at(std::uint32_t row, std::uint32_t col);
  // The ranges' A1 texts joined by ","; empty for an empty list.
  std::string a1() const;
  // Widens every range over the merged areas it touches, to a fixed point.
  void expand_merges(const tabulex_model::sheet::Sheet& sheet);

  friend bool operator==(const Selection&, const Selection&) = default;
};

// The block of data around (row, col), joined eight-way.
RangeRef current_region(const tabulex_model::sheet::Sheet& sheet, std::uint32_t row, std::uint32_t col);
// Where a Ctrl+arrow move from (row, col) lands; steps are -1, 0 or +1.
CellRef jump(const tabulex_model::sheet::Sheet& sheet, std::uint32_t row, std::uint32_t col, std::int64_t d_row,
             std::int64_t d_col);

}  // namespace tabulex_engine::selection
