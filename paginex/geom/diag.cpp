// Diagnostic number text shared by the geometry types and the formatting
// records: the shortest round-trip digits, so two floats print alike exactly
// when they are equal (or both NaN).
#include "paginex/geom/diag.hpp"

#include <charconv>
#include <cmath>

namespace paginex_geom {

void append_diag_f32(std::string& out, float v) {
  if (std::isnan(v)) {
    out += "NaN";
    return;
  }
  if (v == 0) v = 0;  // −0 equals 0, so it prints as 0
  char buf[48];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

}  // namespace paginex_geom
