// Rebuild, full and incremental recalculation, the dirty closure and the run
// of passes. Within a pass the cells are fed to the pass host in dependency
// order, found with an explicit work stack, so a chain of any length in any
// address order computes without deep nesting; only a true cycle is circular.
// Formulas whose reads cannot be known from their tree (names, tables,
// INDIRECT, OFFSET, CELL, lambda names) are volatile and join every automatic
// incremental recalculation, so they never keep a stale value.
#include "tabulex/calc/recalc/calc.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>

#include <fmt/format.h>

#include "tabulex/calc/eval/precedents.hpp"
#include "tabulex/calc/recalc/formula_tree.hpp"
#include "tabulex/calc/recalc/pass_host.hpp"
#include "tabulex/calc/recalc/spill.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/core/date.hpp"
#include "tabulex/formula/ast.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_calc::recalc {

using tabulex_core::value::CellError;
using Clock = std::chrono::steady_clock;

namespace {

bool profiling() { return std::getenv("TABULEX_PROFILE") != nullptr; }

double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

bool same_value(const Value& a, const Value& b) {
  if (a.is_number() && b.is_number()) return a.as_number() == b.as_number();
  return a == b;
}

bool settled(const Value& now, const Value& before, double max_change) {
  if (now.is_number() && before.is_number()) {
    const double d = now.as_number() - before.as_number();
    return std::fabs(d) < max_change || d == 0;
  }
  return now.kind() == before.kind() && same_value(now, before);
}

}  // namespace

double now_serial() {
  if (auto ms = tabulex_core::date::unix_now_ms()) return *ms / 86'400'000.0 + 25'569.0;
  return 46'302.5;
}

void Calc::register_cell(const tabulex_model::workbook::Workbook& wb, const CellKey& key,
                         const tabulex_formula::ast::Expr& tree) {
  auto p = tabulex_calc::eval::precedents(tree, key.sheet, wb);
  graph.insert(key, Node{std::move(p.areas), p.volatile_});
}

void Calc::rebuild(const tabulex_model::workbook::Workbook& wb) {
  graph = Graph();
  for (std::size_t s = 0; s < wb.sheets.size(); ++s) {
    for (const auto& item : wb.sheets[s]->cells.iter()) {
      if (!item.cell.formula) continue;
      auto tree = formula_tree(*item.cell.formula);
      if (!tree) continue;
      register_cell(wb, {s, item.at}, *tree);
    }
  }
  graph.settle();
}

void Calc::recalc_all(tabulex_model::workbook::Workbook& wb) {
  rebuild(wb);
  for (std::size_t s = 0; s < wb.sheets.size(); ++s) {
    if (wb.sheets[s]->spill_values.empty() && wb.sheets[s]->spill_ranges.empty()) continue;
    auto* sh = wb.sheet_mut(s);
    sh->spill_values.clear();
    sh->spill_ranges.clear();
  }
  std::vector<CellKey> seeds;
  seeds.reserve(graph.nodes.size());
  for (const auto& [k, _] : graph.nodes) seeds.push_back(k);
  run(wb, std::move(seeds));
}

void Calc::cells_changed(tabulex_model::workbook::Workbook& wb, const std::vector<CellKey>& changed) {
  std::vector<Vacated> cleared;
  for (const CellKey& k : changed) {
    const tabulex_model::cell::Cell* cell =
        k.sheet < wb.sheets.size() ? wb.sheets[k.sheet]->cell(k.cell.row, k.cell.col) : nullptr;
    std::shared_ptr<const tabulex_formula::ast::Expr> tree;
    if (cell && cell->formula) tree = formula_tree(*cell->formula);
    if (tree) {
      register_cell(wb, k, *tree);
      continue;
    }
    graph.remove(k);
    if (k.sheet >= wb.sheets.size()) continue;
    if (wb.sheets[k.sheet]->spill_ranges.contains(k.cell)) {
      if (auto old = clear_spill(*wb.sheet_mut(k.sheet), k.cell)) cleared.push_back({k.sheet, *old});
    }
    if (cell && cell->formula)
      if (auto* m = wb.sheet_mut(k.sheet)->cells.get_mut(k.cell.row, k.cell.col)) m->value = Value::error(CellError::Name);
  }
  graph.settle();

  if (wb.calc.mode == tabulex_model::workbook::CalcMode::Manual) {
    std::vector<CellKey> seeds;
    for (const CellKey& k : changed)
      if (graph.nodes.contains(k)) seeds.push_back(k);
    run(wb, std::move(seeds));
    return;
  }
  std::vector<CellKey> seeds(changed);
  spill_seeds(wb, graph, changed, cleared, seeds);
  // Volatile formulas may read anything (a name's target, an INDIRECT text):
  // they take part in every automatic recalculation.
  seeds.insert(seeds.end(), graph.volatile_.begin(), graph.volatile_.end());
  const auto start = Clock::now();
  std::vector<CellKey> closure = dirty_closure(seeds);
  const double closure_ms = ms_since(start);
  const auto run_start = Clock::now();
  const std::size_t closure_size = closure.size();
  run(wb, std::move(closure));
  if (profiling())
    fmt::print(stderr, "recalc: {} seeds, closure {} cells {:.1f} ms, run {:.1f} ms\n", seeds.size(), closure_size,
               closure_ms, ms_since(run_start));
}

std::vector<CellKey> Calc::dirty_closure(const std::vector<CellKey>& seeds) const {
  KeySet visited;
  std::deque<CellKey> queue;
  std::vector<CellKey> deps;
  auto reach = [&](const CellKey& from) {
    deps.clear();
    graph.dependents(from, deps);
    for (const CellKey& d : deps)
      if (visited.insert(d).second) queue.push_back(d);
  };
  for (const CellKey& s : seeds) {
    if (graph.nodes.contains(s) && visited.insert(s).second) queue.push_back(s);
    reach(s);
  }
  while (!queue.empty()) {
    const CellKey k = queue.front();
    queue.pop_front();
    reach(k);
  }
  return {visited.begin(), visited.end()};
}

std::vector<CellKey> Calc::dependency_order(const tabulex_model::workbook::Workbook& wb,
                                            const std::vector<CellKey>& sorted, const KeySet& in_pass) const {
  // Iterative depth-first walk over the precedents that are cells of the
  // pass; a cell is emitted after everything it reads. Cells met again while
  // still on the walk close a cycle: they are left to the address-order loop
  // so the cycle is reported where the pass host meets it.
  enum : std::uint8_t { OnStack = 1, Done = 2, Cyclic = 3 };
  KeyMap<std::uint8_t> state;
  state.reserve(in_pass.size());
  std::vector<CellKey> order;
  order.reserve(in_pass.size());
  struct Frame {
    CellKey key;
    std::vector<CellKey> reads;
    std::size_t next = 0;
  };
  std::vector<Frame> stack;
  auto reads_of = [&](const CellKey& k) {
    std::vector<CellKey> out;
    auto node = graph.nodes.find(k);
    if (node == graph.nodes.end()) return out;
    for (const Area& a : node->second.areas) {
      const RangeRef& r = a.range;
      const std::uint64_t cells = (std::uint64_t{r.end.row} - r.start.row + 1) * (std::uint64_t{r.end.col} - r.start.col + 1);
      if (cells <= 64) {
        for (std::uint64_t row = r.start.row; row <= r.end.row; ++row)
          for (std::uint64_t col = r.start.col; col <= r.end.col; ++col) {
            const CellKey p{a.sheet, {static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(col)}};
            if (in_pass.contains(p)) out.push_back(p);
          }
      } else if (a.sheet < wb.sheets.size()) {
        for (const auto& item : wb.sheets[a.sheet]->cells.iter_range(r))
          if (item.cell.formula && in_pass.contains({a.sheet, item.at})) out.push_back({a.sheet, item.at});
      }
    }
    return out;
  };
  for (const CellKey& root : sorted) {
    if (state.contains(root)) continue;
    state[root] = OnStack;
    stack.push_back({root, reads_of(root)});
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.next < f.reads.size()) {
        const CellKey p = f.reads[f.next++];
        auto [it, fresh] = state.try_emplace(p, OnStack);
        if (fresh) {
          stack.push_back({p, reads_of(p)});
        } else if (it->second == OnStack) {
          // Mark the cycle's cells, from p up to the top of the walk.
          for (auto s = stack.rbegin(); s != stack.rend(); ++s) {
            state[s->key] = Cyclic;
            if (s->key == p) break;
          }
        }
        continue;
      }
      const CellKey done = f.key;
      stack.pop_back();
      auto& st = state[done];
      if (st == Cyclic) {
        // A cell of a cycle stays cyclic; so does anything on the walk above it
        // only if it is itself on that cycle (already marked).
        continue;
      }
      st = Done;
      order.push_back(done);
    }
  }
  return order;
}

void Calc::run(tabulex_model::workbook::Workbook& wb, std::vector<CellKey> seeds) {
  bool volatile_refreshed = false;
  const bool had_volatile = !graph.volatile_.empty();
  for (int round = 1;; ++round) {
    if (seeds.empty()) return;
    std::sort(seeds.begin(), seeds.end());
    Formulas formulas;
    formulas.reserve(seeds.size());
    KeySet in_pass;
    in_pass.reserve(seeds.size());
    for (const CellKey& k : seeds) {
      if (k.sheet >= wb.sheets.size()) continue;
      const auto* cell = wb.sheets[k.sheet]->cell(k.cell.row, k.cell.col);
      if (!cell || !cell->formula) continue;
      auto tree = formula_tree(*cell->formula);
      if (!tree) continue;
      formulas.insert_or_assign(k, std::move(tree));
      in_pass.insert(k);
    }
    const double now = now_serial();
    const auto eval_start = Clock::now();
    std::uint64_t state = rng;
    PassHost host(wb, formulas, state, now);
    host.iterative = wb.calc.iterative;
    for (const CellKey& k : dependency_order(wb, seeds, in_pass)) host.compute(k);
    for (const CellKey& k : seeds) host.compute(k);
    if (host.iterative && !host.loop_members.empty()) iterate(wb, host, seeds);
    rng = state;
    KeyMap<Value> values = std::move(host.values);
    auto spills = std::move(host.spills);
    evaluated = values.size();
    cycles = std::move(host.cycles);
    if (profiling()) fmt::print(stderr, "  eval {} formulas {:.1f} ms\n", values.size(), ms_since(eval_start));
    const auto write_start = Clock::now();
    for (auto& [k, v] : values) {
      if (k.sheet >= wb.sheets.size()) continue;
      const auto* cur = wb.sheets[k.sheet]->cell(k.cell.row, k.cell.col);
      if (!cur || same_value(cur->value, v)) continue;
      if (auto* cell = wb.sheet_mut(k.sheet)->cells.get_mut(k.cell.row, k.cell.col)) cell->value = std::move(v);
    }
    std::vector<CellKey> follow_up;
    std::vector<Vacated> vacated;
    place_spills(wb, graph, seeds, spills, follow_up, vacated);
    if (!volatile_refreshed && !spills.empty() && had_volatile) {
      volatile_refreshed = true;
      follow_up.insert(follow_up.end(), graph.volatile_.begin(), graph.volatile_.end());
    }
    recheck_vacated(wb, graph, vacated, follow_up);
    if (profiling()) fmt::print(stderr, "  write-back {:.1f} ms\n", ms_since(write_start));
    std::sort(follow_up.begin(), follow_up.end());
    follow_up.erase(std::unique(follow_up.begin(), follow_up.end()), follow_up.end());
    if (follow_up.empty() || round >= MAX_ROUNDS) return;
    seeds = dirty_closure(follow_up);
  }
}

void Calc::iterate(tabulex_model::workbook::Workbook& wb, PassHost& host, const std::vector<CellKey>& sorted) {
  std::vector<CellKey> loop_cells;
  for (const CellKey& k : sorted)
    if (host.loop_dependent.contains(k)) loop_cells.push_back(k);
  loop_cells.erase(std::unique(loop_cells.begin(), loop_cells.end()), loop_cells.end());
  const KeySet loop_set(loop_cells.begin(), loop_cells.end());
  const std::uint64_t m = std::max<std::uint64_t>(loop_cells.size(), 1);
  const std::uint64_t q = m <= 10'000'000 ? 10'000'000 / m : 0;
  const std::uint64_t limit = std::min<std::uint64_t>(q >= 2 ? q : 1, wb.calc.max_iterations);
  std::uint64_t passes = 1;
  while (limit >= 2) {
    bool all_settled = true;
    for (const CellKey& k : host.loop_members) {
      auto cur = host.values.find(k);
      if (cur == host.values.end()) continue;
      Value before;
      if (auto p = host.previous.find(k); p != host.previous.end()) {
        before = p->second;
      } else if (k.sheet < wb.sheets.size()) {
        before = wb.sheets[k.sheet]->value(k.cell.row, k.cell.col);
      }
      if (before.is_empty() || (before.is_error() && before.as_error() == CellError::Circ)) before = Value::number(0);
      if (!settled(cur->second, before, wb.calc.max_change)) {
        all_settled = false;
        break;
      }
    }
    if (host.values.empty() || all_settled) break;
    host.iterate_loops(loop_cells, loop_set);
    if (++passes == limit) break;
  }
  if (profiling())
    fmt::print(stderr, "  iterative calculation: {} passes over {} formulas\n", passes, host.loop_dependent.size());
}

}  // namespace tabulex_calc::recalc
