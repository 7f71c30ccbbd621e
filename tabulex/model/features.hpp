// The per-sheet feature records a sheet holds and copies with itself. Until
// each record gets its own model, it is kept as the JSON object it was read
// from (shared, immutable), written back unchanged, with the few fields the
// sheet itself consults (table and autofilter ranges and filter state) taken
// out on reading. Generic JSON keeps object keys sorted, so a round trip keeps
// every member and value but may reorder keys.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/core/addr.hpp"
#include "tabulex/model/features_print.hpp"
#include "tabulex/model/line_info.hpp"

namespace tabulex_model::features {

// A record held as its JSON object.
struct Opaque {
  std::shared_ptr<const nlohmann::json> raw;
  friend bool operator==(const Opaque& a, const Opaque& b);
};

struct CondFormat : Opaque {};
struct Validation : Opaque {};
struct Chart : Opaque {};
struct Image : Opaque {};
struct Shape : Opaque {};
struct Sparkline : Opaque {};
struct Slicer : Opaque {};
struct PivotTable : Opaque {};
struct SheetProtection : Opaque {};
struct EditRange : Opaque {};
struct Comment : Opaque {};
struct Hyperlink : Opaque {};

// A filter criterion of a table or autofilter column, kept as JSON.
struct FilterCriterion : Opaque {};

struct Table : Opaque {
  tabulex_core::addr::RangeRef range;  // the whole table
  bool header_row = true;
  bool totals_row = false;
  bool filter_button = true;
  std::vector<FilterCriterion> filter;  // per-column criteria
  friend bool operator==(const Table&, const Table&) = default;
};

struct AutoFilter : Opaque {
  tabulex_core::addr::RangeRef range;  // first row: the header with the buttons
  std::vector<FilterCriterion> criteria;
  friend bool operator==(const AutoFilter&, const AutoFilter&) = default;
};

}  // namespace tabulex_model::features
