// The cell selection: a sheet by name, the anchor where it started and the
// active cell; the selected range is the normalised range between the two.
#pragma once

#include <string>

#include "tabulex/core/addr.hpp"

namespace Velmic {

struct Sel {
  std::string sheet;
  tabulex_core::addr::CellRef anchor;
  tabulex_core::addr::CellRef active;

  tabulex_core::addr::RangeRef range() const { return tabulex_core::addr::RangeRef(anchor, active); }
  friend bool operator==(const Sel&, const Sel&) = default;
};

}  // namespace Velmic
