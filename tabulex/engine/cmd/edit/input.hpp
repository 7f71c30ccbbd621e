// Typed cell input: text as a user typed it turned into a stored cell (or
// into "no cell", removing the stored one), and JSON parameter values turned
// into such text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/engine/error.hpp"
#include "tabulex/model/cell.hpp"

namespace tabulex_model::workbook {
struct Workbook;
}

namespace tabulex_engine::cmd::edit {

// None: the cell is to be removed. Styles derived on the way are interned in
// `wb`'s style table.
[[nodiscard]] Result<std::optional<tabulex_model::cell::Cell>> input_to_cell(tabulex_model::workbook::Workbook& wb,
                                                                             std::size_t sheet, std::uint32_t row,
                                                                             std::uint32_t col, std::string_view text);
std::string json_to_input(const nlohmann::json& value);

}  // namespace tabulex_engine::cmd::edit
