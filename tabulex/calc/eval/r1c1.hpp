// R1C1 reference text to A1 text, relative parts taken from the current cell.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "tabulex/core/cell_error.hpp"

namespace tabulex_calc::eval {

// A1 text; none when the text is not R1C1 notation; #REF! when it points
// outside the sheet. Row and column are 0-based.
[[nodiscard]] std::expected<std::optional<std::string>, tabulex_core::value::CellError> r1c1_to_a1(
    std::string_view text, std::uint32_t row, std::uint32_t col);

}  // namespace tabulex_calc::eval
