// The checks an edit transaction runs on the difference between the
// document's workbook and the working copy: locked cells of protected
// sheets, parts of fixed-range array formulas, and automatic row heights.
// They look only at sheets that are no longer shared and at positions of the
// cell-store difference, so an edit costs nothing on the sheets it left alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tabulex/engine/error.hpp"

namespace tabulex_model::cell {
struct Cell;
}
namespace tabulex_model::sheet {
class Sheet;
}
namespace tabulex_model::workbook {
struct Workbook;
}

namespace tabulex_engine::cmd {

using tabulex_model::sheet::Sheet;
using tabulex_model::workbook::Workbook;
using UnlockedRanges = std::vector<std::pair<std::string, std::string>>;
// For each sheet a transaction copied for writing: the sheet it was copied
// from. Old and new sheets are paired by this lineage, never by name, so a
// rename in the same edit cannot hide a change.
using SheetOrigins = std::unordered_map<const Sheet*, const Sheet*>;

bool same_content(const tabulex_model::cell::Cell* a, const tabulex_model::cell::Cell* b);

// The sheet of `now` that descends from `old`, if any.
const Sheet* paired_sheet(const Sheet* old, std::size_t old_index, const Workbook& before, const Workbook& now,
                          const SheetOrigins& origins);

[[nodiscard]] Result<void> check_protection(const Workbook& old_wb, const Workbook& new_wb,
                                            const UnlockedRanges& unlocked, const SheetOrigins& origins = {});
std::optional<std::string> locked_cell_error(const Sheet& sheet, std::uint32_t row, std::uint32_t col,
                                             const UnlockedRanges& unlocked);
[[nodiscard]] Result<void> check_arrays(const Workbook& old_wb, const Workbook& new_wb,
                                        const SheetOrigins& origins = {});
void auto_row_height(Workbook& wb, std::size_t sheet, std::uint32_t row);

}  // namespace tabulex_engine::cmd
