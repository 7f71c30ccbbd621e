// Numbers in diagnostic texts: the shortest digits of the 32-bit value, with
// −0 written as 0 so that values equal by == print alike, and "NaN", "inf"
// and "-inf" for values no JSON text could hold.
#pragma once

#include <string>

namespace paginex_geom {

void append_diag_f32(std::string& out, float v);

}  // namespace paginex_geom
