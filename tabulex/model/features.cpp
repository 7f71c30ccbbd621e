// Equality of feature records kept as JSON objects: by content.
#include "tabulex/model/features.hpp"

#include <nlohmann/json.hpp>

namespace tabulex_model::features {

bool operator==(const Opaque& a, const Opaque& b) {
  if (a.raw == b.raw) return true;
  if (!a.raw || !b.raw) return false;
  return *a.raw == *b.raw;
}

}  // namespace tabulex_model::features
