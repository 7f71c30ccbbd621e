// Decimal text of numbers as the JSON files carry them: the shortest digits
// that read back to the same value, fixed notation with ".0" on whole floats
// for decimal exponents -5 < e < 16 and "1e+16" style otherwise, which is also
// how Python's json module prints floats. 32-bit floats get the shortest
// digits of the 32-bit value, so 0.1f prints "0.1".
#pragma once

#include <cstdint>
#include <string>

namespace support::json {

// The callers guarantee a finite value; the writer checks before calling.
void append_f64(std::string& out, double v);
void append_f32(std::string& out, float v);
void append_u64(std::string& out, std::uint64_t v);
void append_i64(std::string& out, std::int64_t v);

}  // namespace support::json
