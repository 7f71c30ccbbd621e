// The anchor of a floating object (chart, picture, shape, ink stroke, slicer):
// a cell, the offset of the object's top-left corner from that cell, its size
// in pixels at 100 % zoom, and how it follows structural edits. The four
// numbers are always finite. The cell is any unsigned 32-bit pair as read;
// every sum over it is taken in 64 bits or in double and clamped to the sheet.
#pragma once

#include <cstdint>
#include <string_view>

#include "support/finite.hpp"
#include "tabulex/core/addr.hpp"

namespace tabulex_model::sheet {
class Sheet;
}

namespace tabulex_model::features {

enum class AnchorMode : std::uint8_t { MoveAndSize, MoveOnly, Absolute };
inline constexpr std::string_view ANCHOR_MODE_NAMES[] = {"MoveAndSize", "MoveOnly", "Absolute"};

struct Anchor {
  tabulex_core::addr::CellRef cell;
  support::Finite<float> dx;
  support::Finite<float> dy;
  support::Finite<float> width;
  support::Finite<float> height;
  AnchorMode mode = AnchorMode::MoveAndSize;
  friend bool operator==(const Anchor&, const Anchor&) = default;
};

// The object's box on the sheet, in pixels at 100 % zoom.
struct AnchorBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  friend bool operator==(const AnchorBox&, const AnchorBox&) = default;
};

// A corner as a cell and the offset from that cell's top-left corner.
struct AnchorCorner {
  tabulex_core::addr::CellRef cell;
  double dx = 0;
  double dy = 0;
  friend bool operator==(const AnchorCorner&, const AnchorCorner&) = default;
};

// The anchor cell moved onto the sheet: a row or column beyond the last is
// taken as the last, so that no walk over rows or columns outgrows the sheet.
tabulex_core::addr::CellRef clamped_cell(const Anchor& anchor);

// From the anchor cell's current edges plus the offsets, to that point plus
// the size (negative sizes kept, as read).
AnchorBox box(const Anchor& anchor, const sheet::Sheet& sheet);

// The bottom-right corner as a cell and offset: the point at the offsets plus
// the size (a negative size counted as 0), in the cell that holds it.
AnchorCorner bottom_right(const Anchor& anchor, const sheet::Sheet& sheet);

}  // namespace tabulex_model::features
