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

// The entries of `areas` as `Graph::entries` gives them; one area needs no
// de-duplication, so the common case builds no lists.
template <class Cell, class Band_, class Wide>
void for_each_entry(const std::vector<Area>& areas, Cell&& on_cell, Band_&& on_band, Wide&& on_wide) {
  if (areas.size() == 1) {
    const Area& a = areas.front();
    const RangeRef& r = a.range;
    if (r.start == r.end) {
      on_cell(CellKey{a.sheet, r.start});
    } else if (r.end.col - r.start.col < BAND_MAX_COLS) {
      for (std::uint32_t c = r.start.col; c <= r.end.col; ++c) on_band(Band{a.sheet, c, r.start.row, r.end.row});
    } else {
      on_wide(WideArea{a.sheet, r});
    }
    return;
  }
  if (areas.empty()) return;
  const Entries e = Graph::entries(areas);
  for (const CellKey& k : e.cells) on_cell(k);
  for (const Band& b : e.bands) on_band(b);
  for (const WideArea& w : e.wide) on_wide(w);
}

}  // namespace

Entries Graph::entries(const std::vector<Area>& areas) {
  Entries e;
  for (const Area& a : areas) {
    const RangeRef& r = a.range;
    if (r.start == r.end) {
      e.cells.push_back({a.sheet, r.start});
    } else if (r.end.col - r.start.col < BAND_MAX_COLS) {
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

NodeId Graph::insert(const CellKey& cell, Node node, std::span<const Op> program) {
  // One probe either finds the cell's node or files the id it is about to get.
  const NodeId fresh = free_ids_.empty() ? static_cast<NodeId>(keys_.size()) : free_ids_.back();
  const NodeId id = index_.find_or_insert(cell, fresh);
  if (id != fresh) {
    unlink(id);
    code_live_ -= nodes_[id].code_len;
  } else if (!free_ids_.empty()) {
    free_ids_.pop_back();
    keys_[id] = cell;
  } else {
    keys_.push_back(cell);
    nodes_.emplace_back();
    gen_.push_back(0);
    live_.push_back(0);
  }
  nodes_[id] = std::move(node);
  live_[id] = 1;
  store_program(id, program);
  link(id);
  return id;
}

void Graph::store_program(NodeId id, std::span<const Op> program) {
  Node& node = nodes_[id];
  node.code_begin = 0;
  node.code_len = 0;
  if (program.empty()) return;
  if (code_.size() > 2 * code_live_ + 4096) {
    std::vector<Op> packed;
    packed.reserve(code_live_ + program.size());
    for (NodeId other = 0; other < nodes_.size(); ++other) {
      Node& n = nodes_[other];
      if (!live_[other] || other == id || n.code_len == 0) continue;
      const std::uint32_t begin = static_cast<std::uint32_t>(packed.size());
      packed.insert(packed.end(), code_.begin() + n.code_begin, code_.begin() + n.code_begin + n.code_len);
      n.code_begin = begin;
    }
    code_ = std::move(packed);
  }
  node.code_begin = static_cast<std::uint32_t>(code_.size());
  node.code_len = static_cast<std::uint32_t>(program.size());
  code_.insert(code_.end(), program.begin(), program.end());
  code_live_ += program.size();
}

void Graph::remove(const CellKey& cell) {
  const NodeId id = index_.find(cell);
  if (id == NO_NODE) return;
  unlink(id);
  index_.erase(cell);
  code_live_ -= nodes_[id].code_len;
  nodes_[id] = Node();
  live_[id] = 0;
  free_ids_.push_back(id);
}

void Graph::link(NodeId id) {
  const CellKey& cell = keys_[id];
  const Node& node = nodes_[id];
  const std::uint64_t edge = (std::uint64_t{id} << 32) | gen_[id];
  for_each_entry(
      node.areas,
      [&](const CellKey& p) {
        const std::uint32_t fresh =
            free_lists_.empty() ? static_cast<std::uint32_t>(lists_.size()) : free_lists_.back();
        const std::uint32_t list = list_index_.find_or_insert(p, fresh);
        if (list == fresh) {
          if (free_lists_.empty()) {
            lists_.emplace_back();
          } else {
            free_lists_.pop_back();
          }
        }
        lists_[list].push(edge);
      },
      [&](const Band& b) {
        const BandKey key{b.sheet, b.col};
        column_bands_[key].add({b.first_row, b.last_row, cell});
        dirty_bands_.insert(key);
      },
      [&](const WideArea& w) {
        wide_ranges_[w.sheet].add({w.range.start.row, w.range.end.row, {w.range.start.col, w.range.end.col, cell}});
        dirty_wide_.insert(w.sheet);
      });
  if (node.volatile_) volatile_.insert(cell);
}

// Retires every edge the node added: its cell edges by a new generation, its
// interval items exactly.
void Graph::unlink(NodeId id) {
  const CellKey& cell = keys_[id];
  ++gen_[id];
  for_each_entry(
      nodes_[id].areas,
      [&](const CellKey& p) {
        const std::uint32_t list = list_index_.find(p);
        if (list == NO_SLOT) return;
        DepList& l = lists_[list];
        if (++l.retired >= l.size) {
          l = DepList();
          list_index_.erase(p);
          free_lists_.push_back(list);
        } else if (l.retired > 8 && l.retired * 2 > l.size) {
          compact(l);
        }
      },
      [&](const Band& b) {
        const BandKey key{b.sheet, b.col};
        auto it = column_bands_.find(key);
        if (it == column_bands_.end()) return;
        it->second.remove({b.first_row, b.last_row, cell});
        dirty_bands_.insert(key);
      },
      [&](const WideArea& w) {
        auto it = wide_ranges_.find(w.sheet);
        if (it == wide_ranges_.end()) return;
        it->second.remove({w.range.start.row, w.range.end.row, {w.range.start.col, w.range.end.col, cell}});
        dirty_wide_.insert(w.sheet);
      });
  if (nodes_[id].volatile_) volatile_.erase(cell);
}

void Graph::settle() {
  auto bands = std::move(dirty_bands_);
  dirty_bands_.clear();
  for (const BandKey& k : bands) {
    auto it = column_bands_.find(k);
    if (it != column_bands_.end() && it->second.settle()) column_bands_.erase(it);
  }
  auto wide = std::move(dirty_wide_);
  dirty_wide_.clear();
  for (std::uint64_t s : wide) {
    auto it = wide_ranges_.find(s);
    if (it != wide_ranges_.end() && it->second.settle()) wide_ranges_.erase(it);
  }
}

template <class ById>
void Graph::each_cell_reader(const CellKey& cell, ById&& by_id) const {
  if (const std::uint32_t list = list_index_.find(cell); list != NO_SLOT)
    lists_[list].each([&](std::uint64_t edge) {
      if (edge_live(edge)) by_id(static_cast<NodeId>(edge >> 32));
    });
}

// Cell edges name node ids; the range indexes name cells.
template <class ById, class ByKey>
void Graph::each_reader(const CellKey& cell, ById&& by_id, ByKey&& by_key) const {
  each_cell_reader(cell, by_id);
  if (!column_bands_.empty())
    if (auto it = column_bands_.find({cell.sheet, cell.cell.col}); it != column_bands_.end())
      it->second.query(cell.cell.row, cell.cell.row, by_key);
  if (!wide_ranges_.empty())
    if (auto it = wide_ranges_.find(cell.sheet); it != wide_ranges_.end())
      it->second.query(cell.cell.row, cell.cell.row, [&](const WidePayload& p) {
        if (p.first_col <= cell.cell.col && cell.cell.col <= p.last_col) by_key(p.dependent);
      });
}

void Graph::dependents(const CellKey& cell, std::vector<CellKey>& out) const {
  each_reader(
      cell, [&](NodeId id) { out.push_back(keys_[id]); }, [&](const CellKey& k) { out.push_back(k); });
}

void Graph::dependent_ids(const CellKey& cell, std::vector<NodeId>& out) const {
  each_reader(
      cell, [&](NodeId id) { out.push_back(id); }, [&](const CellKey& k) { out.push_back(index_.find(k)); });
}

void Graph::dependents_of_range(std::uint64_t sheet, const RangeRef& range, std::vector<CellKey>& out) const {
  const std::uint64_t rows = std::uint64_t{range.end.row} - range.start.row + 1;
  const std::uint64_t cols = std::uint64_t{range.end.col} - range.start.col + 1;
  if (rows * cols > 4096) {
    list_index_.for_each([&](const CellKey& p, std::uint32_t) {
      if (p.sheet == sheet && range.contains(p.cell)) each_cell_reader(p, [&](NodeId id) { out.push_back(keys_[id]); });
    });
  } else {
    for (std::uint64_t r = range.start.row; r <= range.end.row; ++r)
      for (std::uint64_t c = range.start.col; c <= range.end.col; ++c)
        each_cell_reader({sheet, {static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c)}},
                         [&](NodeId id) { out.push_back(keys_[id]); });
  }
  auto take = [&](const CellKey& k) { out.push_back(k); };
  if (column_bands_.size() < cols) {
    for (const auto& [key, index] : column_bands_)
      if (key.sheet == sheet && key.col >= range.start.col && key.col <= range.end.col)
        index.query(range.start.row, range.end.row, take);
  } else {
    for (std::uint64_t c = range.start.col; c <= range.end.col; ++c)
      if (auto it = column_bands_.find({sheet, static_cast<std::uint32_t>(c)}); it != column_bands_.end())
        it->second.query(range.start.row, range.end.row, take);
  }
  if (auto it = wide_ranges_.find(sheet); it != wide_ranges_.end())
    it->second.query(range.start.row, range.end.row, [&](const WidePayload& p) {
      if (p.first_col <= range.end.col && p.last_col >= range.start.col) out.push_back(p.dependent);
    });
}

std::vector<Area> Graph::precedents_of(const CellKey& cell) const {
  const NodeId id = index_.find(cell);
  return id == NO_NODE ? std::vector<Area>{} : nodes_[id].areas;
}

void Graph::compact(DepList& list) const {
  std::vector<std::uint64_t> live;
  live.reserve(list.size - list.retired);
  list.each([&](std::uint64_t edge) {
    if (edge_live(edge)) live.push_back(edge);
  });
  list = DepList();
  for (std::uint64_t edge : live) list.push(edge);
}

}  // namespace tabulex_calc::recalc
