// Geometry of anchors: every sum in double over clamped cells, so a hostile
// anchor cell (row 4,294,967,295) costs no more than one on the sheet's last row.
#include "tabulex/model/features_anchor.hpp"

#include <algorithm>

#include "tabulex/model/sheet.hpp"

namespace tabulex_model::features {

using tabulex_core::addr::CellRef;

CellRef clamped_cell(const Anchor& anchor) {
  return CellRef{std::min(anchor.cell.row, sheet::ROW_COUNT - 1), std::min(anchor.cell.col, sheet::COL_COUNT - 1)};
}

AnchorBox box(const Anchor& anchor, const sheet::Sheet& sheet) {
  const CellRef at = clamped_cell(anchor);
  const double left = sheet.col_left(at.col) + double(anchor.dx.value());
  const double top = sheet.row_top(at.row) + double(anchor.dy.value());
  return AnchorBox{left, top, left + double(anchor.width.value()), top + double(anchor.height.value())};
}

AnchorCorner bottom_right(const Anchor& anchor, const sheet::Sheet& sheet) {
  const CellRef at = clamped_cell(anchor);
  const double x = sheet.col_left(at.col) + double(anchor.dx.value()) + std::max(0.0, double(anchor.width.value()));
  const double y = sheet.row_top(at.row) + double(anchor.dy.value()) + std::max(0.0, double(anchor.height.value()));
  // row_at and col_at never answer past the sheet's last row and column.
  const CellRef corner{sheet.row_at(y), sheet.col_at(x)};
  return AnchorCorner{corner, x - sheet.col_left(corner.col), y - sheet.row_top(corner.row)};
}

}  // namespace tabulex_model::features
