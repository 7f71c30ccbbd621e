// Adapter over table records while the model keeps them as JSON objects: the
// name, the column names and the data range, which structured references and
// spills need. Replace with the record's own members once they exist.
#pragma once

#include <optional>
#include <string_view>

#include "tabulex/core/addr.hpp"

namespace tabulex_model::features {
struct Table;
}

namespace tabulex_calc::eval {

std::string_view table_name(const tabulex_model::features::Table& table);
// 0-based index of the first column so named, ignoring ASCII case.
std::optional<std::uint32_t> table_column_index(const tabulex_model::features::Table& table,
                                                std::string_view name);
// The rows between the header and totals rows; none when no row is left.
std::optional<tabulex_core::addr::RangeRef> table_data_range(const tabulex_model::features::Table& table);

}  // namespace tabulex_calc::eval
