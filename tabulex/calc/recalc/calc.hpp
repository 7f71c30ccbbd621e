// The recalculation engine: keeps every formula's value up to date after each
// edit. It owns the dependency graph, takes the dirty closure of changed
// cells, computes it pass by pass (in dependency order, so chains of any
// length need no deep recursion), iterates circular references when asked,
// writes results back and keeps spilled arrays in step. It never fails.
#pragma once

#include <cstdint>
#include <vector>

#include "tabulex/calc/recalc/cell_key.hpp"
#include "tabulex/calc/recalc/graph.hpp"

namespace tabulex_model::workbook {
struct Workbook;
}

namespace tabulex_calc::recalc {

class PassHost;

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
  void register_cell(const tabulex_model::workbook::Workbook& workbook, const CellKey& key,
                     const tabulex_formula::ast::Expr& tree);
  std::vector<CellKey> dependency_order(const tabulex_model::workbook::Workbook& workbook,
                                        const std::vector<CellKey>& sorted, const KeySet& in_pass) const;
  void iterate(tabulex_model::workbook::Workbook& workbook, PassHost& host, const std::vector<CellKey>& sorted);
};

// The date-time serial of the clock: UTC milliseconds since 1970 / 86,400,000
// + 25,569; 46,302.5 when the clock gives no time.
double now_serial();

}  // namespace tabulex_calc::recalc
