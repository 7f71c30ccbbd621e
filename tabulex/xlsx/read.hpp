// The workbook reader: package relationships, the workbook part, styles,
// theme, shared strings, sheets with their rows and cells, defined names and
// document properties. Tolerant: only a damaged package, a missing or foreign
// workbook part, or a size limit ends a read, and then nothing is returned;
// everything else becomes a warning and is left out.
#pragma once

#include <expected>
#include <optional>
#include <string_view>
#include <utility>

#include "tabulex/core/addr.hpp"
#include "tabulex/model/workbook.hpp"
#include "tabulex/xlsx/error.hpp"

namespace tabulex_xlsx::read {

// Cells a read may hold in all. Opening the 1,000,010-cell benchmark file
// peaks at about 190 bytes per cell (store, formulas, parse buffers and
// strings together), so 20 million cells keep a read under 4 GiB.
inline constexpr std::uint64_t CELL_BUDGET = 20'000'000;

std::expected<std::pair<tabulex_model::workbook::Workbook, ReadReport>, IoError> read_xlsx(std::string_view bytes);

std::optional<tabulex_core::addr::RangeRef> parse_print_area(std::string_view text);
std::pair<std::optional<std::pair<std::uint32_t, std::uint32_t>>,
          std::optional<std::pair<std::uint32_t, std::uint32_t>>>
parse_print_titles(std::string_view text);

}  // namespace tabulex_xlsx::read

namespace tabulex_xlsx {
std::expected<std::pair<tabulex_model::workbook::Workbook, ReadReport>, IoError> read_xlsx(std::string_view bytes);
std::expected<std::string, IoError> write_xlsx_as(const tabulex_model::workbook::Workbook& wb, XlsxKind kind);
}  // namespace tabulex_xlsx
