// Spills are placed after each pass against the sheet as written back, in
// (sheet, row, column) order, so of two overlapping arrays the earlier anchor
// wins. A changed spill area sends its readers to the next round; a freed area
// re-tries the "#SPILL!" anchors above and to its left.
#include "tabulex/calc/recalc/spill.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "tabulex/calc/recalc/pass_host.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_calc::recalc {

using tabulex_core::addr::MAX_COL;
using tabulex_core::addr::MAX_ROW;
using tabulex_core::value::Array;
using tabulex_core::value::CellError;

namespace {

// Changed cells up to which each one's window of stored cells is walked.
constexpr std::size_t WINDOW_WALK_LIMIT = 256;

bool is_spill_error(const Value& v) { return v.is_error() && v.as_error() == CellError::Spill; }

bool blocked(const tabulex_model::sheet::Sheet& sh, const CellRef& anchor, const RangeRef& range) {
  if (range.end.row > MAX_ROW || range.end.col > MAX_COL) return true;
  for (const auto& item : sh.cells.iter_range(range))
    if (item.at != anchor && (!item.cell.value.is_empty() || item.cell.formula)) return true;
  if (sh.spills.any_value_in(range)) return true;
  for (const RangeRef& m : sh.merges)
    if (m.intersection(range)) return true;
  for (const auto& t : sh.tables)
    if (t.range.contains(anchor)) return true;
  return false;
}

void formula_cells_up_left(const tabulex_model::workbook::Workbook& wb, const Graph& graph, std::uint64_t sheet,
                           const CellRef& corner, std::vector<CellKey>& out) {
  if (sheet >= wb.sheets.size()) return;
  const auto& sh = *wb.sheets[sheet];
  graph.for_each([&](NodeId, const CellKey& key) {
    if (key.sheet == sheet && key.cell.row <= corner.row && key.cell.col <= corner.col &&
        is_spill_error(sh.value(key.cell.row, key.cell.col)))
      out.push_back(key);
  });
}

}  // namespace

std::optional<RangeRef> clear_spill(tabulex_model::sheet::Sheet& sheet, const CellRef& anchor) {
  return sheet.spills.remove(anchor);
}

void place_spills(tabulex_model::workbook::Workbook& wb, const Graph& graph, const std::vector<CellKey>& seeds,
                  const KeyMap<std::shared_ptr<const Array>>& spills, std::vector<CellKey>& follow_up,
                  std::vector<Vacated>& vacated) {
  for (const CellKey& seed : seeds) {
    if (seed.sheet >= wb.sheets.size()) continue;
    const auto found = spills.find(seed);
    const auto& current = *wb.sheets[seed.sheet];
    // Only sheets that hold or gain a spill are copied for writing.
    if (found == spills.end() && !current.spills.area(seed.cell)) continue;
    auto* sh = wb.sheet_mut(seed.sheet);
    const std::optional<RangeRef> old = clear_spill(*sh, seed.cell);
    std::optional<RangeRef> affected = old;
    if (found != spills.end()) {
      const Array& array = *found->second;
      const RangeRef range = spill_area(seed.cell, array.rows(), array.cols());
      if (!blocked(*sh, seed.cell, range)) {
        // The sheet keeps the pass's array itself: no copy per cell.
        sh->spills.place(seed.cell, range, found->second);
        affected = old ? old->union_with(range) : range;
      } else if (auto* cell = sh->cells.get_mut(seed.cell.row, seed.cell.col)) {
        cell->value = Value::error(CellError::Spill);
      }
    }
    if (!affected) continue;
    std::vector<CellKey> deps;
    graph.dependents_of_range(seed.sheet, *affected, deps);
    for (const CellKey& d : deps)
      if (d != seed) follow_up.push_back(d);
    if (old) {
      const auto* now = sh->spills.area(seed.cell);
      const bool covers = now && now->range.contains(affected->start) && now->range.contains(affected->end);
      if (!covers) vacated.push_back({seed.sheet, *affected});
    }
  }
}

void recheck_vacated(const tabulex_model::workbook::Workbook& wb, const Graph& graph,
                     const std::vector<Vacated>& vacated, std::vector<CellKey>& follow_up) {
  for (const Vacated& v : vacated) formula_cells_up_left(wb, graph, v.sheet, v.area.end, follow_up);
}

void spill_seeds(const tabulex_model::workbook::Workbook& wb, const Graph& graph, const std::vector<CellKey>& changed,
                 const std::vector<Vacated>& cleared, std::vector<CellKey>& seeds) {
  // Per sheet, the far corner of the emptied cells: one walk of the formulas covers them all.
  std::vector<std::pair<std::uint64_t, CellRef>> emptied;
  auto note_emptied = [&](std::uint64_t sheet, const CellRef& at) {
    auto it = std::find_if(emptied.begin(), emptied.end(), [&](const auto& e) { return e.first == sheet; });
    if (it == emptied.end()) {
      emptied.emplace_back(sheet, at);
    } else {
      it->second.row = std::max(it->second.row, at.row);
      it->second.col = std::max(it->second.col, at.col);
    }
  };
  // With many changed cells, the "#SPILL!" formulas are listed once and
  // looked up by row, rather than a 64 x 64 window of stored cells walked
  // above and left of every change (a 100,000-cell paste walked 64 million).
  std::optional<std::vector<CellKey>> blocked_anchors;
  if (changed.size() > WINDOW_WALK_LIMIT) {
    blocked_anchors.emplace();
    graph.for_each([&](NodeId, const CellKey& key) {
      if (key.sheet < wb.sheets.size()) {
        const auto* v = wb.sheets[key.sheet]->value_ref(key.cell.row, key.cell.col);
        if (v && is_spill_error(*v)) blocked_anchors->push_back(key);
      }
    });
    std::sort(blocked_anchors->begin(), blocked_anchors->end());
  }
  for (const CellKey& k : changed) {
    if (k.sheet >= wb.sheets.size()) continue;
    const auto& sh = *wb.sheets[k.sheet];
    if (const auto anchor = sh.spills.anchor_at(k.cell); anchor && *anchor != k.cell)
      seeds.push_back({k.sheet, *anchor});
    const RangeRef window = RangeRef::as_written(
        CellRef{k.cell.row >= 64 ? k.cell.row - 64 : 0, k.cell.col >= 64 ? k.cell.col - 64 : 0}, k.cell);
    if (blocked_anchors) {
      auto it = std::lower_bound(blocked_anchors->begin(), blocked_anchors->end(),
                                 CellKey{k.sheet, CellRef{window.start.row, 0}});
      for (; it != blocked_anchors->end() && it->sheet == k.sheet && it->cell.row <= window.end.row; ++it)
        if (window.contains(it->cell) && it->cell != k.cell) seeds.push_back(*it);
    } else {
      for (const auto& item : sh.cells.iter_range(window))
        if (item.at != k.cell && is_spill_error(item.cell.value)) seeds.push_back({k.sheet, item.at});
    }
    if (!sh.cells.has(k.cell.row, k.cell.col)) note_emptied(k.sheet, k.cell);
  }
  // An area freed by its anchor's edit lets the "#SPILL!" anchors above and
  // left of it spill again, as an emptied cell does.
  for (const Vacated& v : cleared) note_emptied(v.sheet, v.area.end);
  for (const auto& [sheet, corner] : emptied) formula_cells_up_left(wb, graph, sheet, corner, seeds);
  auto all_cells = [&](std::uint64_t sheet, const RangeRef& r) {
    for (std::uint64_t row = r.start.row; row <= r.end.row; ++row)
      for (std::uint64_t col = r.start.col; col <= r.end.col; ++col)
        seeds.push_back({sheet, {static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(col)}});
  };
  for (const CellKey& k : changed) {
    if (k.sheet >= wb.sheets.size()) continue;
    const auto& sh = *wb.sheets[k.sheet];
    if (const auto* area = sh.spills.area(k.cell)) all_cells(k.sheet, area->range);
  }
  for (const Vacated& v : cleared) all_cells(v.sheet, v.area);
}

}  // namespace tabulex_calc::recalc
