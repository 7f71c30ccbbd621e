// Format classes of number-format codes as CELL("format") reports them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tabulex_calc::eval {

// "G", "F2", ",0", "P2", "S2", "C2", "D1", "D9".
std::string cell_format_code(std::string_view code);
// The "0" characters right after the first "." of the code.
std::uint32_t decimals(std::string_view code);

}  // namespace tabulex_calc::eval
