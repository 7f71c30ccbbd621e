// The per-sheet feature records not yet modelled: charts, pictures, shapes,
// sparklines, slicers and pivot tables. Each is kept as the JSON object it
// was read from (shared, immutable) and written back unchanged. Generic JSON
// keeps object keys sorted, so a round trip keeps every member and value but
// may reorder keys.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace tabulex_model::features {

// A record held as its JSON object.
struct Opaque {
  std::shared_ptr<const nlohmann::json> raw;
  friend bool operator==(const Opaque& a, const Opaque& b);
};

struct Chart : Opaque {};
struct Image : Opaque {};
struct Shape : Opaque {};
struct Sparkline : Opaque {};
struct Slicer : Opaque {};
struct PivotTable : Opaque {};

}  // namespace tabulex_model::features
