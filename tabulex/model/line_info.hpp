// The record of one row or column that differs from the sheet's defaults. A
// line without a record has the default size, is visible, ungrouped and has no
// style of its own; a record equal to the default means the same as none.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "tabulex/model/style.hpp"

namespace tabulex_model::features {

struct LineInfo {
  std::optional<float> size;  // in 1/96 inch; absent: the sheet's default
  bool hidden = false;
  std::uint8_t outline = 0;
  bool collapsed = false;
  std::optional<style::StyleId> style;
  bool custom = false;  // the size was set explicitly; the geometry ignores it

  // A NaN size equals nothing, as floats do.
  friend bool operator==(const LineInfo&, const LineInfo&) = default;
};

// Line number (row or column) to its record, ascending.
using LineMap = std::map<std::uint32_t, LineInfo>;

}  // namespace tabulex_model::features
