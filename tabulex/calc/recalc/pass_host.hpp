// One calculation pass: computes formula cells on demand in whatever order the
// evaluator reads them, each once per pass, detects circular references,
// keeps array results and whether they may spill, and holds the state that
// iterative calculation rests on. It never changes the workbook.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "tabulex/calc/eval/host.hpp"
#include "tabulex/calc/recalc/cell_key.hpp"
#include "tabulex/calc/recalc/graph.hpp"

namespace tabulex_core::value {
class Array;
}

namespace tabulex_calc::recalc {

using tabulex_core::value::Value;

// On-demand computations nested deeper than this count as circular.
inline constexpr std::size_t MAX_NESTED_COMPUTES = 2'000;

// The per-node state of a pass, kept in flat arrays indexed by node id. The
// engine owns one and reuses it pass after pass: a cell belongs to the pass
// when its mark equals the pass's, so starting a pass costs nothing per node.
struct PassSlots {
  enum State : std::uint8_t { Pending = 0, Active = 1, Done = 2 };
  std::vector<std::uint32_t> mark;
  std::vector<std::uint8_t> state;
  std::vector<Value> value;
  // The settled cell operands of compiled formulas of the pass.
  std::vector<std::uint32_t> operands_mark;
  std::vector<std::uint32_t> operands_begin;
  std::vector<Operand> operands;
  std::uint32_t current = 0;

  const Operand* operands_of(NodeId id) const {
    return operands_mark[id] == current ? operands.data() + operands_begin[id] : nullptr;
  }

  void begin(std::size_t id_bound);
  bool in(NodeId id) const { return id < mark.size() && mark[id] == current; }
  void join(NodeId id) {
    mark[id] = current;
    state[id] = Pending;
  }
};

class PassHost final : public tabulex_calc::eval::Host {
 public:
  // A pass computing the cells `slots` marks, whose formulas `graph` holds.
  PassHost(const tabulex_model::workbook::Workbook& workbook, const Graph& graph, PassSlots& slots, std::uint64_t& rng,
           double now);
  // A pass without formula cells: everything reads as stored.
  PassHost(const tabulex_model::workbook::Workbook& workbook, std::uint64_t& rng, double now);

  std::vector<CellKey> cycles;
  std::vector<CellKey> stack;
  const tabulex_model::workbook::Workbook& wb;
  KeyMap<std::shared_ptr<const tabulex_core::value::Array>> spills;
  std::unordered_map<std::uint64_t, std::optional<RangeRef>, FxHasher> used_ranges;
  std::uint64_t& rng;
  KeyMap<Value> previous;
  KeySet loop_members;
  KeySet loop_dependent;
  double now;
  std::size_t depth = 0;
  // Cells of the pass holding their new value.
  std::size_t computed = 0;
  bool iterative = false;
  bool touched_loop = false;

  Value compute(const CellKey& cell);
  Value compute_id(NodeId id);
  // The new value of a cell of the pass, once computed.
  const Value* pass_value(const CellKey& cell) const;
  void iterate_loops(const std::vector<CellKey>& loop_cells);

  const tabulex_model::workbook::Workbook& workbook() const override { return wb; }
  Value cell_value(std::size_t sheet, std::uint32_t row, std::uint32_t col) override;
  double now_serial() override { return now; }
  double random() override;
  void note_volatile() override {}
  std::optional<RangeRef> spill_range(std::size_t sheet, std::uint32_t row, std::uint32_t col) override;
  std::vector<Value> range_values(std::size_t sheet, const RangeRef& range) override;
  std::shared_ptr<const tabulex_core::value::Array> shared_range(std::size_t sheet, const RangeRef& range) override;
  std::optional<RangeRef> used_range(std::size_t sheet) override;
  bool total_range(std::size_t sheet, const RangeRef& range, bool stop_at_error,
                   tabulex_calc::eval::RangeTotals& totals) override;

 private:
  NodeId pass_id(const CellKey& cell) const;
  Value stored_value(const CellKey& cell) const;
  Value circular(const CellKey& cell);
  bool sheet_has_spills(std::size_t sheet) const;
  bool spill_blocked(const CellKey& anchor, const tabulex_core::value::Array& array) const;

  // Ranges read this pass, each with the number of spilled arrays known when
  // it was read: a later spill may land in it, so the copy then goes stale.
  struct SharedRange {
    std::shared_ptr<const tabulex_core::value::Array> array;
    std::size_t spills_seen = 0;
  };
  std::map<std::tuple<std::size_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>, SharedRange>
      shared_ranges_;
  std::uint64_t shared_cells_ = 0;
  const Graph* graph_ = nullptr;
  PassSlots* slots_ = nullptr;
};

// Fits an array formula's result to the block it was entered over.
Value fit_to_range(const Value& value, const RangeRef& range);

// The spill range of an array anchored at a cell, the sum saturating at 32 bits.
RangeRef spill_area(const CellRef& anchor, std::uint64_t rows, std::uint64_t cols);

}  // namespace tabulex_calc::recalc
