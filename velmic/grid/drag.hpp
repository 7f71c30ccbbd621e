// The pointer drag in progress on a sheet, one variant at a time, and the test
// whether the formula being typed waits for a cell reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "tabulex/core/addr.hpp"
#include "velmic/grid/draw_ops.hpp"

namespace Velmic {

namespace drag {
using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
struct Idle {};
struct Select {
  std::string sheet;
};
struct PickRef {
  std::string sheet;
  CellRef anchor;
  std::size_t pos = 0;  // byte position in the edit text
};
struct Fill {
  std::string sheet;
  RangeRef source;
  CellRef over;
};
struct Move {
  std::string sheet;
  RangeRef source;
  CellRef grabbed;
  CellRef dest;
};
struct Object {
  std::string sheet;
  std::string kind;
  grid::Rect start;
  grid::Vec pointer;
  std::uint32_t id = 0;
  bool resize = false;
};
struct ColumnWidth {};
struct RowHeight {};
}  // namespace drag

using Drag = std::variant<drag::Idle, drag::Select, drag::PickRef, drag::Fill, drag::Move, drag::Object,
                          drag::ColumnWidth, drag::RowHeight>;

// Whether a click on a cell should write a reference into the formula being
// edited: the last non-blank character is an operator, or a reference is
// being dragged out.
bool wants_reference(bool editing, std::string_view edit_buf, const Drag& drag);

}  // namespace Velmic
