// Rebuild, full and incremental recalculation, the dirty closure and the run
// of passes. Within a pass the cells are fed to the pass host in dependency
// order, found with an explicit work stack, so a chain of any length in any
// address order computes without deep nesting; only a true cycle is circular.
// Formulas whose reads cannot be known from their tree (names, tables,
// INDIRECT, OFFSET, CELL, lambda names) are volatile and join every automatic
// incremental recalculation, so they never keep a stale value.
#include "tabulex/calc/recalc/calc.hpp"

#include <algorithm>
#include <map>
#include <tuple>
#include <cassert>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "support/log.hpp"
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

bool profiling() { return support::log::enabled(support::log::Level::Debug); }

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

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
                         const std::shared_ptr<const tabulex_model::cell::Formula>& formula) {
  // Formulas read from a file carry no tree: parse once, here.
  std::shared_ptr<const tabulex_formula::ast::Expr> parsed;
  const tabulex_formula::ast::Expr* tree = formula->parsed.get();
  if (!tree) {
    parsed = formula_tree(*formula);
    tree = parsed.get();
  }
  if (!tree) {
    graph.remove(key);
    return;
  }
  // A compiled formula reads exactly its cell operands, is never volatile and
  // never needs its tree again, so the tree is walked once.
  program_.clear();
  if (compile(*tree, program_)) {
    std::vector<Area> areas;
    for (const Op& op : program_)
      if (op.code == Op::Code::Cell) areas.push_back({RangeRef::cell({op.row, op.col}), key.sheet});
    Node node(std::move(areas), false, nullptr, formula->array);
    node.source = formula;
    graph.insert(key, std::move(node), program_);
    return;
  }
  if (!parsed) parsed = formula->parsed;
  auto p = tabulex_calc::eval::precedents(*tree, key.sheet, wb);
  graph.insert(key, Node(std::move(p.areas), p.volatile_, std::move(parsed), formula->array));
}

// A compiled node whose cell still holds the record it was compiled from is
// kept as it is: it reads only cells of its own sheet, named by the record,
// so nothing a workbook change can do alters it. Everything else is
// registered afresh, and nodes of cells no longer holding formulas go.
void Calc::rebuild(const tabulex_model::workbook::Workbook& wb) {
  std::vector<std::uint8_t> keep(graph.id_bound(), 0);
  auto mark = [&](NodeId id) {
    if (id == NO_NODE) return;
    if (id >= keep.size()) keep.resize(id + 1, 0);
    keep[id] = 1;
  };
  for (std::size_t s = 0; s < wb.sheets.size(); ++s)
    for (const auto& item : wb.sheets[s]->cells.iter()) {
      if (!item.cell.formula) continue;
      const CellKey key{s, item.at};
      if (const NodeId id = graph.find(key); id != NO_NODE && graph.node(id).source == item.cell.formula) {
        mark(id);
        continue;
      }
      register_cell(wb, key, item.cell.formula);
      mark(graph.find(key));
    }
  std::vector<CellKey> gone;
  graph.for_each([&](NodeId id, const CellKey& k) {
    if (id >= keep.size() || !keep[id]) gone.push_back(k);
  });
  for (const CellKey& k : gone) graph.remove(k);
  graph.settle();
}

void Calc::recalc_all(tabulex_model::workbook::Workbook& wb) {
  rebuild(wb);
  for (std::size_t s = 0; s < wb.sheets.size(); ++s) {
    if (wb.sheets[s]->spills.empty()) continue;
    wb.sheet_mut(s)->spills.clear();
  }
  std::vector<Seed> seeds;
  seeds.reserve(graph.size());
  graph.for_each([&](NodeId id, const CellKey& k) { seeds.push_back({k, id}); });
  run_seeds(wb, std::move(seeds));
}

void Calc::cells_changed(tabulex_model::workbook::Workbook& wb, const std::vector<CellKey>& changed) {
  std::vector<Vacated> cleared;
  for (const CellKey& k : changed) {
    const tabulex_model::cell::Cell* cell =
        k.sheet < wb.sheets.size() ? wb.sheets[k.sheet]->cell(k.cell.row, k.cell.col) : nullptr;
    if (cell && cell->formula) {
      register_cell(wb, k, cell->formula);
      if (graph.contains(k)) continue;
    } else {
      graph.remove(k);
    }
    if (k.sheet >= wb.sheets.size()) continue;
    if (wb.sheets[k.sheet]->spills.area(k.cell)) {
      if (auto old = clear_spill(*wb.sheet_mut(k.sheet), k.cell)) cleared.push_back({k.sheet, *old});
    }
    if (cell && cell->formula)
      if (auto* m = wb.sheet_mut(k.sheet)->cells.get_mut(k.cell.row, k.cell.col))
        m->value = Value::error(CellError::Name);
  }
  graph.settle();

  if (wb.calc.mode == tabulex_model::workbook::CalcMode::Manual) {
    std::vector<Seed> seeds;
    for (const CellKey& k : changed)
      if (const NodeId id = graph.find(k); id != NO_NODE) seeds.push_back({k, id});
    run_seeds(wb, std::move(seeds));
    return;
  }
  std::vector<CellKey> seeds(changed);
  spill_seeds(wb, graph, changed, cleared, seeds);
  // Volatile formulas may read anything (a name's target, an INDIRECT text):
  // they take part in every automatic recalculation.
  seeds.insert(seeds.end(), graph.volatiles().begin(), graph.volatiles().end());
  const auto start = Clock::now();
  std::vector<Seed> closure = seeds_of(closure_ids(seeds));
  const double closure_ms = ms_since(start);
  const auto run_start = Clock::now();
  const std::size_t closure_size = closure.size();
  run_seeds(wb, std::move(closure));
  if (profiling())
    support::log::debug("recalc", fmt::format("{} seeds, closure {} cells {:.1f} ms, run {:.1f} ms", seeds.size(),
                                              closure_size, closure_ms, ms_since(run_start)));
}

// Breadth-first over the reverse edges; `seen_` marks visited nodes with a
// number of this walk, so no set is built or cleared.
std::vector<NodeId> Calc::closure_ids(const std::vector<CellKey>& seeds) const {
  if (seen_.size() < graph.id_bound()) seen_.resize(graph.id_bound(), 0);
  if (++seen_mark_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    seen_mark_ = 1;
  }
  std::vector<NodeId> order;
  std::vector<NodeId> deps;
  auto visit = [&](NodeId id) {
    if (seen_[id] == seen_mark_) return;
    seen_[id] = seen_mark_;
    order.push_back(id);
  };
  auto reach = [&](const CellKey& from) {
    deps.clear();
    graph.dependent_ids(from, deps);
    for (NodeId d : deps) visit(d);
  };
  for (const CellKey& s : seeds) {
    if (const NodeId id = graph.find(s); id != NO_NODE) visit(id);
    reach(s);
  }
  for (std::size_t head = 0; head < order.size(); ++head) reach(graph.key(order[head]));
  return order;
}

std::vector<Calc::Seed> Calc::seeds_of(const std::vector<NodeId>& ids) const {
  std::vector<Seed> out;
  out.reserve(ids.size());
  for (NodeId id : ids) out.push_back({graph.key(id), id});
  return out;
}

std::vector<CellKey> Calc::dirty_closure(const std::vector<CellKey>& seeds) const {
  std::vector<CellKey> out;
  for (const Seed& s : seeds_of(closure_ids(seeds))) out.push_back(s.key);
  return out;
}

std::vector<NodeId> Calc::dependency_order(const tabulex_model::workbook::Workbook& wb,
                                           const std::vector<NodeId>& members) {
  // Iterative depth-first walk over the precedents that are cells of the
  // pass; a cell is emitted after everything it reads. Cells met again while
  // still on the walk close a cycle: they are left to the address-order loop
  // so the cycle is reported where the pass host meets it.
  enum : std::uint8_t { Unseen = 0, OnStack = 1, Done = 2, Cyclic = 3 };
  if (walk_.size() < graph.id_bound()) walk_.resize(graph.id_bound(), Unseen);
  for (NodeId id : members) walk_[id] = Unseen;
  std::vector<NodeId> order;
  order.reserve(members.size());
  // The reads of every frame on the walk sit in one buffer, each frame's
  // above its parent's, so a frame's reads go when it is popped.
  struct Frame {
    NodeId id;
    std::size_t begin;
    std::size_t next;
  };
  std::vector<Frame> stack;
  std::vector<NodeId> reads;
  // The pass's formula cells inside each large range already walked, up to a
  // budget of remembered cells.
  constexpr std::size_t MAX_REMEMBERED_READS = 4'000'000;
  std::map<std::tuple<std::size_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>, std::vector<NodeId>>
      range_reads;
  std::size_t remembered = 0;
  auto push = [&](NodeId id) {
    const std::size_t begin = reads.size();
    // A compiled formula's areas are its cell operands, in order: each is
    // settled here, while the store is being read anyway.
    const bool compiled = graph.node(id).code_len > 0;
    if (compiled) {
      slots_.operands_mark[id] = slots_.current;
      slots_.operands_begin[id] = static_cast<std::uint32_t>(slots_.operands.size());
    }
    for (const Area& a : graph.node(id).areas) {
      const RangeRef& r = a.range;
      const std::uint64_t cells =
          (std::uint64_t{r.end.row} - r.start.row + 1) * (std::uint64_t{r.end.col} - r.start.col + 1);
      if (cells <= 64) {
        // The store says which of them are formulas; only those are looked up.
        const auto* sheet = a.sheet < wb.sheets.size() ? wb.sheets[a.sheet].get() : nullptr;
        for (std::uint64_t row = r.start.row; row <= r.end.row; ++row)
          for (std::uint64_t col = r.start.col; col <= r.end.col; ++col) {
            const CellRef at{static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(col)};
            const auto* cell = sheet ? sheet->cells.get(at.row, at.col) : nullptr;
            Operand operand;
            if (cell && cell->formula) {
              const NodeId p = graph.find({a.sheet, at});
              if (p != NO_NODE && slots_.in(p)) {
                reads.push_back(p);
                operand = {Operand::Kind::Node, p, nullptr};
              }
            } else if (cell && !cell->value.is_empty()) {
              // A constant is never covered by a spill: one would be blocked.
              operand = {Operand::Kind::Stored, 0, &cell->value};
            }
            if (compiled) slots_.operands.push_back(operand);
          }
      } else if (a.sheet < wb.sheets.size()) {
        // Many formulas read the same large range (a lookup table): its
        // formula cells are found once per ordering, not once per reader.
        const auto key = std::make_tuple(a.sheet, r.start.row, r.start.col, r.end.row, r.end.col);
        if (auto hit = range_reads.find(key); hit != range_reads.end()) {
          reads.insert(reads.end(), hit->second.begin(), hit->second.end());
          continue;
        }
        const std::size_t first = reads.size();
        for (const auto& item : wb.sheets[a.sheet]->cells.iter_range(r)) {
          if (!item.cell.formula) continue;
          const NodeId p = graph.find({a.sheet, item.at});
          if (p != NO_NODE && slots_.in(p)) reads.push_back(p);
        }
        const std::size_t found = reads.size() - first;
        if (remembered + found <= MAX_REMEMBERED_READS) {
          remembered += found;
          range_reads.emplace(key,
                              std::vector<NodeId>(reads.begin() + static_cast<std::ptrdiff_t>(first), reads.end()));
        }
      }
    }
    walk_[id] = OnStack;
    stack.push_back({id, begin, begin});
  };
  for (NodeId root : members) {
    if (walk_[root] != Unseen) continue;
    push(root);
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.next < reads.size()) {
        const NodeId p = reads[f.next++];
        if (walk_[p] == Unseen) {
          push(p);
        } else if (walk_[p] == OnStack) {
          // Mark the cycle's cells, from p up to the top of the walk.
          for (auto s = stack.rbegin(); s != stack.rend(); ++s) {
            walk_[s->id] = Cyclic;
            if (s->id == p) break;
          }
        }
        continue;
      }
      const NodeId done = f.id;
      reads.resize(f.begin);
      stack.pop_back();
      // A cell of a cycle stays cyclic and is left to the address-order loop.
      if (walk_[done] == Cyclic) continue;
      walk_[done] = Done;
      order.push_back(done);
    }
    // Each frame took its reads with it when it was popped.
    assert(reads.empty());
  }
  return order;
}

void Calc::run(tabulex_model::workbook::Workbook& wb, std::vector<CellKey> seeds) {
  std::vector<Seed> s;
  s.reserve(seeds.size());
  for (const CellKey& k : seeds) s.push_back({k, graph.find(k)});
  run_seeds(wb, std::move(s));
}

void Calc::run_seeds(tabulex_model::workbook::Workbook& wb, std::vector<Seed> seeds) {
  bool volatile_refreshed = false;
  const bool had_volatile = !graph.volatiles().empty();
  for (int round = 1;; ++round) {
    if (seeds.empty()) return;
    if (!std::is_sorted(seeds.begin(), seeds.end())) std::sort(seeds.begin(), seeds.end());
    seeds.erase(std::unique(seeds.begin(), seeds.end(), [](const Seed& a, const Seed& b) { return a.key == b.key; }),
                seeds.end());
    slots_.begin(graph.id_bound());
    std::vector<NodeId> members;
    members.reserve(seeds.size());
    std::vector<CellKey> sorted;
    sorted.reserve(seeds.size());
    for (const Seed& s : seeds) {
      sorted.push_back(s.key);
      if (s.id == NO_NODE || s.key.sheet >= wb.sheets.size()) continue;
      slots_.join(s.id);
      members.push_back(s.id);
    }
    const double now = now_serial();
    const auto eval_start = Clock::now();
    std::uint64_t state = rng;
    PassHost host(wb, graph, slots_, state, now);
    host.iterative = wb.calc.iterative;
    for (NodeId id : dependency_order(wb, members)) host.compute_id(id);
    for (NodeId id : members) host.compute_id(id);
    if (host.iterative && !host.loop_members.empty()) iterate(wb, host, sorted);
    rng = state;
    auto spills = std::move(host.spills);
    evaluated = host.computed;
    cycles = std::move(host.cycles);
    if (profiling())
      support::log::debug("recalc", fmt::format("eval {} formulas {:.1f} ms", evaluated, ms_since(eval_start)));
    const auto write_start = Clock::now();
    // Members are in (sheet, row, column) order: changed values go to the
    // store sheet by sheet, each band made writable once; a sheet with no
    // change is not copied.
    std::vector<std::pair<CellRef, Value>> changed;
    for (std::size_t i = 0; i < members.size();) {
      const std::uint64_t s = graph.key(members[i]).sheet;
      const auto& current = *wb.sheets[s];
      changed.clear();
      for (; i < members.size() && graph.key(members[i]).sheet == s; ++i) {
        const NodeId id = members[i];
        if (slots_.state[id] != PassSlots::Done) continue;
        Value v = std::move(slots_.value[id]);
        const CellRef at = graph.key(id).cell;
        const auto* cur = current.cell(at.row, at.col);
        if (cur && !same_value(cur->value, v)) changed.emplace_back(at, std::move(v));
      }
      if (!changed.empty()) wb.sheet_mut(s)->cells.set_values(std::move(changed));
    }
    std::vector<CellKey> follow_up;
    std::vector<Vacated> vacated;
    place_spills(wb, graph, sorted, spills, follow_up, vacated);
    if (!volatile_refreshed && !spills.empty() && had_volatile) {
      volatile_refreshed = true;
      follow_up.insert(follow_up.end(), graph.volatiles().begin(), graph.volatiles().end());
    }
    recheck_vacated(wb, graph, vacated, follow_up);
    if (profiling()) support::log::debug("recalc", fmt::format("write-back {:.1f} ms", ms_since(write_start)));
    std::sort(follow_up.begin(), follow_up.end());
    follow_up.erase(std::unique(follow_up.begin(), follow_up.end()), follow_up.end());
    if (follow_up.empty() || round >= MAX_ROUNDS) return;
    seeds = seeds_of(closure_ids(follow_up));
  }
}

void Calc::iterate(tabulex_model::workbook::Workbook& wb, PassHost& host, const std::vector<CellKey>& sorted) {
  std::vector<CellKey> loop_cells;
  for (const CellKey& k : sorted)
    if (host.loop_dependent.contains(k)) loop_cells.push_back(k);
  loop_cells.erase(std::unique(loop_cells.begin(), loop_cells.end()), loop_cells.end());
  const std::uint64_t m = std::max<std::uint64_t>(loop_cells.size(), 1);
  const std::uint64_t q = m <= 10'000'000 ? 10'000'000 / m : 0;
  const std::uint64_t limit = std::min<std::uint64_t>(q >= 2 ? q : 1, wb.calc.max_iterations);
  std::uint64_t passes = 1;
  while (limit >= 2) {
    bool all_settled = true;
    for (const CellKey& k : host.loop_members) {
      const Value* cur = host.pass_value(k);
      if (!cur) continue;
      Value before;
      if (auto p = host.previous.find(k); p != host.previous.end()) {
        before = p->second;
      } else if (k.sheet < wb.sheets.size()) {
        before = wb.sheets[k.sheet]->value(k.cell.row, k.cell.col);
      }
      if (before.is_empty() || (before.is_error() && before.as_error() == CellError::Circ)) before = Value::number(0);
      if (!settled(*cur, before, wb.calc.max_change)) {
        all_settled = false;
        break;
      }
    }
    if (host.computed == 0 || all_settled) break;
    host.iterate_loops(loop_cells);
    if (++passes == limit) break;
  }
  if (profiling())
    support::log::debug(
        "recalc", fmt::format("iterative calculation: {} passes over {} formulas", passes, host.loop_dependent.size()));
}

}  // namespace tabulex_calc::recalc
