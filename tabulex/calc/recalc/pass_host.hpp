// One calculation pass: computes formula cells on demand in whatever order the
// evaluator reads them, each once per pass, detects circular references,
// keeps array results and whether they may spill, and holds the state that
// iterative calculation rests on. It never changes the workbook.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "tabulex/calc/eval/host.hpp"
#include "tabulex/calc/recalc/cell_key.hpp"

namespace tabulex_core::value {
class Array;
}

namespace tabulex_calc::recalc {

using tabulex_core::value::Value;
using Formulas = KeyMap<std::shared_ptr<const tabulex_formula::ast::Expr>>;

// On-demand computations nested deeper than this count as circular.
inline constexpr std::size_t MAX_NESTED_COMPUTES = 2'000;

class PassHost final : public tabulex_calc::eval::Host {
 public:
  PassHost(const tabulex_model::workbook::Workbook& workbook, const Formulas& formulas, std::uint64_t& rng,
           double now);

  std::vector<CellKey> cycles;
  std::vector<CellKey> stack;
  const tabulex_model::workbook::Workbook& wb;
  const Formulas& formulas;
  KeyMap<Value> values;
  KeySet pending;
  KeySet active;
  KeyMap<std::shared_ptr<const tabulex_core::value::Array>> spills;
  std::unordered_map<std::uint64_t, std::optional<RangeRef>, FxHasher> used_ranges;
  std::uint64_t& rng;
  KeyMap<Value> previous;
  KeySet loop_members;
  KeySet loop_dependent;
  double now;
  std::size_t depth = 0;
  bool iterative = false;
  bool touched_loop = false;

  Value compute(const CellKey& cell);
  void iterate_loops(const std::vector<CellKey>& loop_cells, const KeySet& loop_set);

  const tabulex_model::workbook::Workbook& workbook() const override { return wb; }
  Value cell_value(std::size_t sheet, std::uint32_t row, std::uint32_t col) override;
  double now_serial() override { return now; }
  double random() override;
  void note_volatile() override {}
  std::optional<RangeRef> spill_range(std::size_t sheet, std::uint32_t row, std::uint32_t col) override;
  std::vector<Value> range_values(std::size_t sheet, const RangeRef& range) override;
  std::optional<RangeRef> used_range(std::size_t sheet) override;
  bool total_range(std::size_t sheet, const RangeRef& range, bool stop_at_error,
                   tabulex_calc::eval::RangeTotals& totals) override;

 private:
  Value stored_value(const CellKey& cell) const;
  Value circular(const CellKey& cell);
  bool sheet_has_spills(std::size_t sheet) const;
  bool spill_blocked(const CellKey& anchor, const tabulex_core::value::Array& array) const;
  bool has_pass_value(const CellKey& cell) const { return pending.contains(cell) || values.contains(cell); }
};

// Fits an array formula's result to the block it was entered over.
Value fit_to_range(const Value& value, const RangeRef& range);

// The spill range of an array anchored at a cell, the sum saturating at 32 bits.
RangeRef spill_area(const CellRef& anchor, std::uint64_t rows, std::uint64_t cols);

}  // namespace tabulex_calc::recalc
