// The recalculation engine: keeps every formula's value up to date after each
// edit. It owns the dependency graph, takes the dirty closure of changed
// cells, computes it pass by pass (in dependency order, so chains of any
// length need no deep recursion), iterates circular references when asked,
// writes results back and keeps spilled arrays in step. It never fails.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tabulex/calc/recalc/cell_key.hpp"
#include "tabulex/calc/recalc/graph.hpp"
#include "tabulex/calc/recalc/pass_host.hpp"

namespace tabulex_model::workbook {
struct Workbook;
}
namespace tabulex_model::cell {
struct Formula;
}

namespace tabulex_calc::recalc {

// Passes (rounds) one run may take while spills settle.
inline constexpr int MAX_ROUNDS = 8;
inline constexpr std::uint64_t RNG_SEED = 0x9E3779B97F4A7C15ull;

class Calc {
 public:
  Calc() = default;

  std::vector<CellKey> cycles;
  Graph graph;
  std::uint64_t rng = RNG_SEED;
  std::uint64_t evaluated = 0;

  void rebuild(const tabulex_model::workbook::Workbook& workbook);
  void recalc_all(tabulex_model::workbook::Workbook& workbook);
  void cells_changed(tabulex_model::workbook::Workbook& workbook, const std::vector<CellKey>& changed);
  std::vector<CellKey> dirty_closure(const std::vector<CellKey>& seeds) const;
  void run(tabulex_model::workbook::Workbook& workbook, std::vector<CellKey> seeds);

  // After sheets were inserted, deleted, moved or renamed: the graph keys
  // cells by sheet position and resolves sheet names at registration, so it
  // is registered afresh against the workbook as it now is.
  void sheets_changed(const tabulex_model::workbook::Workbook& workbook) { rebuild(workbook); }

 private:
  struct Seed {
    CellKey key;
    NodeId id = NO_NODE;
    friend bool operator<(const Seed& a, const Seed& b) { return a.key < b.key; }
  };

  void register_cell(const tabulex_model::workbook::Workbook& workbook, const CellKey& key,
                     const std::shared_ptr<const tabulex_model::cell::Formula>& formula);
  std::vector<NodeId> closure_ids(const std::vector<CellKey>& seeds) const;
  std::vector<Seed> seeds_of(const std::vector<NodeId>& ids) const;
  void run_seeds(tabulex_model::workbook::Workbook& workbook, std::vector<Seed> seeds);
  std::vector<NodeId> dependency_order(const tabulex_model::workbook::Workbook& workbook,
                                       const std::vector<NodeId>& members);
  void iterate(tabulex_model::workbook::Workbook& workbook, PassHost& host, const std::vector<CellKey>& sorted);

  // Scratch reused from pass to pass (never part of the engine's state).
  PassSlots slots_;
  std::vector<Op> program_;
  mutable std::vector<std::uint32_t> seen_;
  mutable std::uint32_t seen_mark_ = 0;
  mutable std::vector<std::uint8_t> walk_;
};

// The date-time serial of the clock: UTC milliseconds since 1970 / 86,400,000
// + 25,569; 46,302.5 when the clock gives no time.
double now_serial();

}  // namespace tabulex_calc::recalc
