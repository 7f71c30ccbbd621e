// One-off evaluation of a formula text or tree against a workbook, outside any
// recalculation: cells answer their stored values, nothing is written back, and
// random numbers restart from a fixed state on every call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tabulex/core/value.hpp"
#include "tabulex/formula/ast.hpp"

namespace tabulex_model::workbook {
struct Workbook;
}

namespace tabulex_calc::recalc {

inline constexpr std::uint64_t ONE_OFF_SEED = 0x123456789ABCDEF0ull;

// "#NAME?" when the text does not parse; one leading "=" is dropped first.
tabulex_core::value::Value evaluate(const tabulex_model::workbook::Workbook& workbook, std::size_t sheet,
                                    std::uint32_t row, std::uint32_t col, std::string_view text);
tabulex_core::value::Value evaluate_expr(const tabulex_model::workbook::Workbook& workbook, std::size_t sheet,
                                         std::uint32_t row, std::uint32_t col, const tabulex_formula::ast::Expr& tree);

}  // namespace tabulex_calc::recalc
