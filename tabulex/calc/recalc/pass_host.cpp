// A formula cell of the pass always answers its new value, a cell covered by a
// spill of this pass answers the spilled element, and any other cell what the
// sheet holds. Nesting of on-demand computations is bounded; the engine feeds
// cells in dependency order so that only dynamic references nest at all.
#include "tabulex/calc/recalc/pass_host.hpp"

#include <algorithm>
#include <cassert>

#include "tabulex/calc/eval/evaluator.hpp"
#include "tabulex/calc/recalc/range_walk.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_calc::recalc {

using tabulex_core::addr::MAX_COL;
using tabulex_core::addr::MAX_ROW;
using tabulex_core::value::Array;
using tabulex_core::value::CellError;

RangeRef spill_area(const CellRef& anchor, std::uint64_t rows, std::uint64_t cols) {
  const std::uint64_t last_row = std::min<std::uint64_t>(anchor.row + rows - 1, 0xFFFFFFFFull);
  const std::uint64_t last_col = std::min<std::uint64_t>(anchor.col + cols - 1, 0xFFFFFFFFull);
  return RangeRef::as_written(anchor,
                              CellRef{static_cast<std::uint32_t>(last_row), static_cast<std::uint32_t>(last_col)});
}

void PassSlots::begin(std::size_t id_bound) {
  if (mark.size() < id_bound) {
    mark.resize(id_bound, 0);
    state.resize(id_bound, Pending);
    value.resize(id_bound);
    operands_mark.resize(id_bound, 0);
    operands_begin.resize(id_bound, 0);
  }
  if (++current == 0) {
    std::fill(mark.begin(), mark.end(), 0);
    std::fill(operands_mark.begin(), operands_mark.end(), 0);
    current = 1;
  }
  operands.clear();
}

PassHost::PassHost(const tabulex_model::workbook::Workbook& workbook, const Graph& graph, PassSlots& slots,
                   std::uint64_t& rng, double now)
    : wb(workbook), rng(rng), now(now), graph_(&graph), slots_(&slots) {}

PassHost::PassHost(const tabulex_model::workbook::Workbook& workbook, std::uint64_t& rng, double now)
    : wb(workbook), rng(rng), now(now) {}

NodeId PassHost::pass_id(const CellKey& cell) const {
  if (!graph_) return NO_NODE;
  const NodeId id = graph_->find(cell);
  return id != NO_NODE && slots_->in(id) ? id : NO_NODE;
}

const Value* PassHost::pass_value(const CellKey& cell) const {
  const NodeId id = pass_id(cell);
  return id != NO_NODE && slots_->state[id] == PassSlots::Done ? &slots_->value[id] : nullptr;
}

Value PassHost::stored_value(const CellKey& cell) const {
  if (cell.sheet >= wb.sheets.size()) return Value();
  return wb.sheets[cell.sheet]->value(cell.cell.row, cell.cell.col);
}

Value PassHost::circular(const CellKey& cell) {
  if (!iterative) {
    cycles.push_back(cell);
    return Value::error(CellError::Circ);
  }
  touched_loop = true;
  auto pos = std::find(stack.rbegin(), stack.rend(), cell);
  if (pos != stack.rend()) {
    for (auto it = pos.base() - 1; it != stack.end(); ++it) loop_members.insert(*it);
  } else {
    loop_members.insert(cell);
  }
  Value v;
  if (auto it = previous.find(cell); it != previous.end()) {
    v = it->second;
  } else {
    v = stored_value(cell);
  }
  if (v.is_empty() || (v.is_error() && v.as_error() == CellError::Circ)) return Value::number(0);
  return v;
}

Value PassHost::compute(const CellKey& cell) {
  const NodeId id = pass_id(cell);
  return id == NO_NODE ? stored_value(cell) : compute_id(id);
}

Value PassHost::compute_id(NodeId id) {
  // The graph is not changed during a pass, nor are the slots resized, so
  // these references stay valid across nested computations.
  const CellKey& cell = graph_->key(id);
  std::uint8_t& state = slots_->state[id];
  if (state == PassSlots::Done) {
    if (iterative && loop_dependent.contains(cell)) touched_loop = true;
    return slots_->value[id];
  }
  if (state == PassSlots::Active || depth > MAX_NESTED_COMPUTES) return circular(cell);

  state = PassSlots::Active;
  ++depth;
  const bool saved_touch = touched_loop;
  touched_loop = false;
  if (iterative) stack.push_back(cell);

  const Node& node = graph_->node(id);
  Value v;
  if (const auto program = graph_->program(id); !program.empty()) {
    const Operand* operands = slots_->operands_of(id);
    v = run_with(
        program,
        [&](std::size_t k, const Op& op) -> Value {
          if (operands) {
            const Operand& o = operands[k];
            if (o.kind == Operand::Kind::Node) return compute_id(o.node);
            if (o.kind == Operand::Kind::Stored) return *o.stored;
          }
          return cell_value(cell.sheet, op.row, op.col);
        },
        wb.date_system == tabulex_core::date::DateSystem::D1904);
  } else {
    tabulex_calc::eval::Evaluator ev(*this, cell.sheet, cell.cell.row, cell.cell.col);
    v = ev.deref(ev.eval_inner(*node.tree));
  }
  if (node.array) v = fit_to_range(v, *node.array);

  assert(depth > 0);
  --depth;
  if (iterative) {
    // Every nested computation has popped what it pushed.
    assert(!stack.empty() && stack.back() == cell);
    stack.pop_back();
    if (touched_loop) {
      loop_dependent.insert(cell);
    } else {
      loop_dependent.erase(cell);
    }
  }
  touched_loop = touched_loop || saved_touch;

  if (v.is_empty()) v = Value::number(0);
  if (v.is_array()) {
    const auto* call = node.tree ? node.tree->get<tabulex_formula::ast::Call>() : nullptr;
    const bool keep_empty = call && (call->name == "GROUPBY" || call->name == "PIVOTBY");
    const Array& a = v.as_array();
    if (!keep_empty && std::any_of(a.data().begin(), a.data().end(), [](const Value& e) { return e.is_empty(); })) {
      std::vector<Value> data(a.data());
      for (Value& e : data)
        if (e.is_empty()) e = Value::number(0);
      v = Value::array(*Array::make(a.rows(), a.cols(), std::move(data)));
    }
    const Array& arr = v.as_array();
    if (arr.rows() > 1 || arr.cols() > 1) spills.insert_or_assign(cell, v.shared_array());
    Value first = arr.data().empty() ? Value() : arr.data().front();
    auto sp = spills.find(cell);
    if (sp != spills.end() && cell.sheet < wb.sheets.size() && spill_blocked(cell, *sp->second)) {
      spills.erase(sp);
      first = Value::error(CellError::Spill);
    }
    v = std::move(first);
  }
  slots_->value[id] = v;
  state = PassSlots::Done;
  ++computed;
  return v;
}

bool PassHost::spill_blocked(const CellKey& anchor, const Array& array) const {
  const auto& sheet = *wb.sheets[anchor.sheet];
  const RangeRef range = spill_area(anchor.cell, array.rows(), array.cols());
  if (range.end.row > MAX_ROW || range.end.col > MAX_COL) return true;
  for (const RangeRef& m : sheet.merges)
    if (m.intersection(range)) return true;
  for (const auto& t : sheet.tables)
    if (t.range.contains(anchor.cell)) return true;
  for (const auto& item : sheet.cells.iter_range(range)) {
    if (item.at == anchor.cell) continue;
    if (!item.cell.value.is_empty() || item.cell.formula) return true;
  }
  // Another array's spilled values block this one unless that array belongs
  // to the pass and may yet move.
  bool refused = false;
  sheet.spills.for_each_meeting(range, [&](const CellRef& other, const tabulex_model::sheet::SpillArea& area) {
    if (refused || other == anchor.cell) return;
    const auto common = area.range.intersection(range);
    if (common->start == other && common->end == other) return;
    if (pass_id({anchor.sheet, other}) == NO_NODE) refused = true;
  });
  return refused;
}

Value PassHost::cell_value(std::size_t sheet, std::uint32_t row, std::uint32_t col) {
  const CellKey key{sheet, {row, col}};
  // Only a formula cell can belong to the pass, so the store answers first
  // and a constant costs no graph lookup.
  const tabulex_model::cell::Cell* stored = sheet < wb.sheets.size() ? wb.sheets[sheet]->cells.get(row, col) : nullptr;
  if (stored && stored->formula) {
    if (const NodeId id = pass_id(key); id != NO_NODE) return compute_id(id);
  } else if (stored && !stored->value.is_empty() && spills.empty()) {
    return stored->value;
  }
  for (const auto& [anchor, array] : spills) {
    if (anchor.sheet != sheet) continue;
    if (anchor.cell.row <= row && row - anchor.cell.row < array->rows() && anchor.cell.col <= col &&
        col - anchor.cell.col < array->cols()) {
      if (iterative && loop_dependent.contains(anchor)) touched_loop = true;
      return array->at(row - anchor.cell.row, col - anchor.cell.col);
    }
  }
  return stored_value(key);
}

std::optional<RangeRef> PassHost::spill_range(std::size_t sheet, std::uint32_t row, std::uint32_t col) {
  const CellKey key{sheet, {row, col}};
  if (sheet >= wb.sheets.size()) return std::nullopt;
  const auto& sh = *wb.sheets[sheet];
  if (const NodeId id = pass_id(key); id != NO_NODE) {
    compute_id(id);
    auto it = spills.find(key);
    if (it == spills.end()) return std::nullopt;
    const RangeRef range = spill_area(key.cell, it->second->rows(), it->second->cols());
    if (range.end.row > MAX_ROW || range.end.col > MAX_COL) return std::nullopt;
    for (const auto& item : sh.cells.iter_range(range))
      if (item.at != key.cell && (!item.cell.value.is_empty() || item.cell.formula)) return std::nullopt;
    for (const RangeRef& m : sh.merges)
      if (m.intersection(range)) return std::nullopt;
    return range;
  }
  const auto* area = sh.spills.area(key.cell);
  if (!area) return std::nullopt;
  return area->range;
}

std::vector<Value> PassHost::range_values(std::size_t sheet, const RangeRef& range) {
  const std::uint64_t cols = std::uint64_t{range.end.col} - range.start.col + 1;
  const std::uint64_t rows = std::uint64_t{range.end.row} - range.start.row + 1;
  std::vector<Value> out(rows * cols);
  if (sheet >= wb.sheets.size()) return out;
  const auto& sh = *wb.sheets[sheet];
  auto pos = [&](const CellRef& c) {
    return (std::uint64_t{c.row} - range.start.row) * cols + (c.col - range.start.col);
  };
  std::vector<CellRef> formula_cells;
  for_each_stored(sh.cells, range, [&](std::uint32_t row, std::uint32_t col, const tabulex_model::cell::Cell& cell) {
    if (cell.formula) {
      formula_cells.push_back({row, col});
    } else {
      out[pos({row, col})] = cell.value;
    }
  });
  sh.spills.for_each_value(range, [&](const CellRef& at, const Value& v) {
    if (out[pos(at)].is_empty()) out[pos(at)] = v;
  });
  for (const CellRef& c : formula_cells) out[pos(c)] = cell_value(sheet, c.row, c.col);
  if (!spills.empty()) {
    std::vector<std::pair<std::uint64_t, Value>> found;
    for (const auto& [anchor, array] : spills) {
      if (anchor.sheet != sheet) continue;
      const RangeRef area = spill_area(anchor.cell, array->rows(), array->cols());
      auto common = area.intersection(range);
      if (!common) continue;
      if (iterative && loop_dependent.contains(anchor)) touched_loop = true;
      for (std::uint64_t r = common->start.row; r <= common->end.row; ++r)
        for (std::uint64_t c = common->start.col; c <= common->end.col; ++c) {
          const CellRef at{static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c)};
          if (at == anchor.cell) continue;
          found.emplace_back(pos(at), array->at(r - anchor.cell.row, c - anchor.cell.col));
        }
    }
    for (auto& [p, v] : found) out[p] = std::move(v);
  }
  return out;
}

// Small ranges are cheaper to read again than to keep; past the budget the
// pass stops keeping copies.
constexpr std::uint64_t SHARE_FROM_CELLS = 256;
constexpr std::uint64_t SHARE_BUDGET_CELLS = 20'000'000;

std::shared_ptr<const tabulex_core::value::Array> PassHost::shared_range(std::size_t sheet, const RangeRef& range) {
  const std::uint64_t rows = std::uint64_t{range.end.row} - range.start.row + 1;
  const std::uint64_t cols = std::uint64_t{range.end.col} - range.start.col + 1;
  // Values may still change during iterative calculation.
  if (rows * cols < SHARE_FROM_CELLS || iterative) return nullptr;
  const auto key = std::make_tuple(sheet, range.start.row, range.start.col, range.end.row, range.end.col);
  if (auto it = shared_ranges_.find(key); it != shared_ranges_.end()) {
    if (it->second.spills_seen == spills.size()) return it->second.array;
    shared_cells_ -= rows * cols;
    shared_ranges_.erase(it);
  }
  if (shared_cells_ + rows * cols > SHARE_BUDGET_CELLS) return nullptr;
  const std::size_t cycles_before = cycles.size();
  auto made = tabulex_core::value::Array::make(rows, cols, range_values(sheet, range));
  if (!made) return nullptr;
  auto array = std::make_shared<const tabulex_core::value::Array>(std::move(*made));
  // A range that met a circular reference is not kept: its cells are not final.
  if (cycles.size() == cycles_before) {
    shared_ranges_[key] = SharedRange{array, spills.size()};
    shared_cells_ += rows * cols;
  }
  return array;
}

std::optional<RangeRef> PassHost::used_range(std::size_t sheet) {
  if (auto it = used_ranges.find(sheet); it != used_ranges.end()) return it->second;
  std::optional<RangeRef> r = sheet < wb.sheets.size() ? wb.sheets[sheet]->used_range() : std::nullopt;
  used_ranges.emplace(sheet, r);
  return r;
}

bool PassHost::sheet_has_spills(std::size_t sheet) const {
  for (const auto& [anchor, _] : spills)
    if (anchor.sheet == sheet) return true;
  return false;
}

// One walk: formula cells are computed as they are met (all of them, even
// past an error or a decline, so the pass computes the same cells in the same
// order whatever the outcome); spilled values make the walk decline.
bool PassHost::total_range(std::size_t sheet, const RangeRef& range, bool stop_at_error,
                           tabulex_calc::eval::RangeTotals& totals) {
  if (sheet >= wb.sheets.size()) return false;
  const auto& sh = *wb.sheets[sheet];
  bool declined = sh.spills.any_value_in(range);
  Tally tally{totals.sum, totals.count};
  std::optional<Value> error;
  Value computed;
  tally_stored(sh.cells, range, tally,
               [&](std::uint32_t row, std::uint32_t col, const tabulex_model::cell::Cell& cell) {
                 const Value* v = &cell.value;
                 if (cell.formula) {
                   computed = cell_value(sheet, row, col);
                   v = &computed;
                 }
                 if (error) return;
                 if (v->is_number()) {
                   tally.add(v->as_number());
                 } else if (stop_at_error && v->is_error()) {
                   error = *v;
                   tally.adding = false;
                 }
               });
  if (declined || sheet_has_spills(sheet)) return false;
  totals.sum = tally.sum;
  totals.count = tally.count;
  totals.error = std::move(error);
  return true;
}

double PassHost::random() {
  std::uint64_t x = rng;
  x ^= x >> 12;
  x ^= x << 25;
  x ^= x >> 27;
  rng = x;
  return static_cast<double>((x * 0x2545F4914F6CDD1Dull) >> 11) * 0x1.0p-53;
}

void PassHost::iterate_loops(const std::vector<CellKey>& loop_cells) {
  KeyMap<Value> prev;
  for (const CellKey& c : loop_cells) {
    const NodeId id = pass_id(c);
    if (id == NO_NODE) continue;
    if (slots_->state[id] == PassSlots::Done) {
      prev.insert_or_assign(c, std::move(slots_->value[id]));
      --computed;
    }
    slots_->state[id] = PassSlots::Pending;
  }
  previous = std::move(prev);
  for (auto it = spills.begin(); it != spills.end();) {
    if (std::binary_search(loop_cells.begin(), loop_cells.end(), it->first)) {
      it = spills.erase(it);
    } else {
      ++it;
    }
  }
  for (const CellKey& c : loop_cells) compute(c);
}

Value fit_to_range(const Value& value, const RangeRef& range) {
  const std::uint64_t rows = std::uint64_t{range.end.row} - range.start.row + 1;
  const std::uint64_t cols = std::uint64_t{range.end.col} - range.start.col + 1;
  if (rows * cols > tabulex_calc::eval::MAX_CELLS) return Value::error(CellError::Num);
  const bool single = rows == 1 && cols == 1;
  if (value.is_array()) {
    const Array& a = value.as_array();
    if (single) return a.data().empty() ? Value() : a.data().front();
    std::vector<Value> out;
    out.reserve(rows * cols);
    for (std::uint64_t i = 0; i < rows; ++i)
      for (std::uint64_t j = 0; j < cols; ++j) {
        const std::uint64_t si = a.rows() == 1 ? 0 : i;
        const std::uint64_t sj = a.cols() == 1 ? 0 : j;
        out.push_back(si < a.rows() && sj < a.cols() ? a.at(si, sj) : Value::error(CellError::NA));
      }
    return Value::array(*Array::make(rows, cols, std::move(out)));
  }
  if (single) return value;
  return Value::array(*Array::make(rows, cols, std::vector<Value>(rows * cols, value)));
}

}  // namespace tabulex_calc::recalc
