// Insertion and removal classify a node's areas the same way, so removing a
// node takes away exactly the edges inserting it added. Re-registering an
// unchanged formula revives its settled interval items instead of adding more.
#include "tabulex/calc/recalc/graph.hpp"

#include <algorithm>

namespace tabulex_calc::recalc {

namespace {

bool wide_less(const WideArea& a, const WideArea& b) {
  return std::tie(a.sheet, a.range.start.row, a.range.start.col, a.range.end.row, a.range.end.col) <
         std::tie(b.sheet, b.range.start.row, b.range.start.col, b.range.end.row, b.range.end.col);
}

bool wide_equal(const WideArea& a, const WideArea& b) { return a.sheet == b.sheet && a.range == b.range; }

}  // namespace

Entries Graph::entries(const std::vector<Area>& areas) {
  Entries e;
  for (const Area& a : areas) {
    const RangeRef& r = a.range;
    if (r.start == r.end) {
      e.cells.push_back({a.sheet, r.start});
    } else if (r.end.col - r.start.col <= 63) {
      for (std::uint32_t c = r.start.col; c <= r.end.col; ++c) e.bands.push_back({a.sheet, c, r.start.row, r.end.row});
    } else {
      e.wide.push_back({a.sheet, r});
    }
  }
  if (e.cells.size() > 1) {
    std::sort(e.cells.begin(), e.cells.end());
    e.cells.erase(std::unique(e.cells.begin(), e.cells.end()), e.cells.end());
  }
  if (e.bands.size() > 1) {
    std::sort(e.bands.begin(), e.bands.end());
    e.bands.erase(std::unique(e.bands.begin(), e.bands.end()), e.bands.end());
  }
  if (e.wide.size() > 1) {
    std::sort(e.wide.begin(), e.wide.end(), wide_less);
    e.wide.erase(std::unique(e.wide.begin(), e.wide.end(), wide_equal), e.wide.end());
  }
  return e;
}

void Graph::insert(const CellKey& cell, Node node) {
  remove(cell);
  const Entries e = entries(node.areas);
  for (const CellKey& p : e.cells) cell_dependents[p].insert(cell);
  for (const Band& b : e.bands) {
    const BandKey key{b.sheet, b.col};
    column_bands[key].add({b.first_row, b.last_row, cell});
    dirty_bands.insert(key);
  }
  for (const WideArea& w : e.wide) {
    wide_ranges[w.sheet].add({w.range.start.row, w.range.end.row, {w.range.start.col, w.range.end.col, cell}});
    dirty_wide.insert(w.sheet);
  }
  if (node.volatile_) volatile_.insert(cell);
  nodes.insert_or_assign(cell, std::move(node));
}

void Graph::remove(const CellKey& cell) {
  auto found = nodes.find(cell);
  if (found == nodes.end()) return;
  const Node node = std::move(found->second);
  nodes.erase(found);
  const Entries e = entries(node.areas);
  for (const CellKey& p : e.cells) {
    auto it = cell_dependents.find(p);
    if (it == cell_dependents.end()) continue;
    it->second.erase(cell);
    if (it->second.empty()) cell_dependents.erase(it);
  }
  for (const Band& b : e.bands) {
    const BandKey key{b.sheet, b.col};
    auto it = column_bands.find(key);
    if (it == column_bands.end()) continue;
    it->second.remove({b.first_row, b.last_row, cell});
    dirty_bands.insert(key);
  }
  for (const WideArea& w : e.wide) {
    auto it = wide_ranges.find(w.sheet);
    if (it == wide_ranges.end()) continue;
    it->second.remove({w.range.start.row, w.range.end.row, {w.range.start.col, w.range.end.col, cell}});
    dirty_wide.insert(w.sheet);
  }
  volatile_.erase(cell);
}

void Graph::settle() {
  auto bands = std::move(dirty_bands);
  dirty_bands.clear();
  for (const BandKey& k : bands) {
    auto it = column_bands.find(k);
    if (it != column_bands.end() && it->second.settle()) column_bands.erase(it);
  }
  auto wide = std::move(dirty_wide);
  dirty_wide.clear();
  for (std::uint64_t s : wide) {
    auto it = wide_ranges.find(s);
    if (it != wide_ranges.end() && it->second.settle()) wide_ranges.erase(it);
  }
}

void Graph::dependents(const CellKey& cell, std::vector<CellKey>& out) const {
  if (auto it = cell_dependents.find(cell); it != cell_dependents.end())
    out.insert(out.end(), it->second.begin(), it->second.end());
  if (auto it = column_bands.find({cell.sheet, cell.cell.col}); it != column_bands.end())
    it->second.query(cell.cell.row, cell.cell.row, [&](const CellKey& k) { out.push_back(k); });
  if (auto it = wide_ranges.find(cell.sheet); it != wide_ranges.end())
    it->second.query(cell.cell.row, cell.cell.row, [&](const WidePayload& p) {
      if (p.first_col <= cell.cell.col && cell.cell.col <= p.last_col) out.push_back(p.dependent);
    });
}

void Graph::dependents_of_range(std::uint64_t sheet, const RangeRef& range, std::vector<CellKey>& out) const {
  const std::uint64_t rows = std::uint64_t{range.end.row} - range.start.row + 1;
  const std::uint64_t cols = std::uint64_t{range.end.col} - range.start.col + 1;
  if (rows * cols > 4096) {
    for (const auto& [p, deps] : cell_dependents)
      if (p.sheet == sheet && range.contains(p.cell)) out.insert(out.end(), deps.begin(), deps.end());
  } else {
    for (std::uint64_t r = range.start.row; r <= range.end.row; ++r)
      for (std::uint64_t c = range.start.col; c <= range.end.col; ++c)
        if (auto it = cell_dependents.find({sheet, {static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c)}});
            it != cell_dependents.end())
          out.insert(out.end(), it->second.begin(), it->second.end());
  }
  auto take = [&](const CellKey& k) { out.push_back(k); };
  if (column_bands.size() < cols) {
    for (const auto& [key, index] : column_bands)
      if (key.sheet == sheet && key.col >= range.start.col && key.col <= range.end.col)
        index.query(range.start.row, range.end.row, take);
  } else {
    for (std::uint64_t c = range.start.col; c <= range.end.col; ++c)
      if (auto it = column_bands.find({sheet, static_cast<std::uint32_t>(c)}); it != column_bands.end())
        it->second.query(range.start.row, range.end.row, take);
  }
  if (auto it = wide_ranges.find(sheet); it != wide_ranges.end())
    it->second.query(range.start.row, range.end.row, [&](const WidePayload& p) {
      if (p.first_col <= range.end.col && p.last_col >= range.start.col) out.push_back(p.dependent);
    });
}

std::vector<Area> Graph::precedents_of(const CellKey& cell) const {
  auto it = nodes.find(cell);
  return it == nodes.end() ? std::vector<Area>{} : it->second.areas;
}

}  // namespace tabulex_calc::recalc
