// Slicers: a floating object filtering one column of a table of its sheet by a
// set of that column's item texts. The table and column are kept as the names
// given and never resolved here; no field is range-checked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tabulex/model/features_anchor.hpp"

namespace tabulex_model::features {

struct Slicer {
  std::uint32_t id = 0;  // shared id space with tables, charts, pictures, shapes
  std::string table;
  std::string column;
  std::string caption;
  Anchor anchor;
  std::optional<std::vector<std::string>> selected;  // absent: everything selected
  std::uint32_t columns = 1;                         // columns of items
  friend bool operator==(const Slicer&, const Slicer&) = default;
};

}  // namespace tabulex_model::features
