// The dependency graph: for every formula cell the areas it reads, and the
// reverse answer, which formulas read a cell or a range. Single cells are
// direct reverse edges; ranges up to BAND_MAX_COLS columns are row intervals
// per column; wider ranges are row intervals per sheet filtered by column span.
//
// Formula cells are numbered densely (node ids, stable while the cell stays a
// formula) so that a calculation pass can keep its state in flat arrays.
// Reverse cell edges name a node and the generation it had when the edge was
// made; unlinking a node bumps its generation, which retires all its edges at
// once, and a list is compacted when retired edges outnumber live ones.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tabulex/calc/eval/ev.hpp"
#include "tabulex/calc/recalc/cell_key.hpp"
#include "tabulex/calc/recalc/intervals.hpp"
#include "tabulex/calc/recalc/key_index.hpp"
#include "tabulex/calc/recalc/program.hpp"

namespace tabulex_formula::ast {
struct Expr;
}
namespace tabulex_model::cell {
struct Formula;
}

namespace tabulex_calc::recalc {

using tabulex_calc::eval::Area;
using NodeId = std::uint32_t;
inline constexpr NodeId NO_NODE = NO_SLOT;

struct Node {
  std::vector<Area> areas;
  bool volatile_ = false;
  // What a pass computes: the formula's tree and, for an array formula, the
  // block it was entered over.
  std::shared_ptr<const tabulex_formula::ast::Expr> tree;
  std::optional<RangeRef> array;
  // The compiled program in the graph's code, when the formula has one, and
  // the formula record it was compiled from.
  std::uint32_t code_begin = 0;
  std::uint32_t code_len = 0;
  std::shared_ptr<const tabulex_model::cell::Formula> source;

  Node() = default;
  Node(std::vector<Area> areas, bool is_volatile, std::shared_ptr<const tabulex_formula::ast::Expr> tree = nullptr,
       std::optional<RangeRef> array = std::nullopt)
      : areas(std::move(areas)), volatile_(is_volatile), tree(std::move(tree)), array(array) {}
};

struct Band {
  std::uint64_t sheet = 0;
  std::uint32_t col = 0;
  std::uint32_t first_row = 0;
  std::uint32_t last_row = 0;
  friend auto operator<=>(const Band&, const Band&) = default;
  friend bool operator==(const Band&, const Band&) = default;
};

struct WideArea {
  std::uint64_t sheet = 0;
  RangeRef range;
};

struct WidePayload {
  std::uint32_t first_col = 0;
  std::uint32_t last_col = 0;
  CellKey dependent;
  friend auto operator<=>(const WidePayload& a, const WidePayload& b) {
    return std::tie(a.first_col, a.last_col, a.dependent) <=> std::tie(b.first_col, b.last_col, b.dependent);
  }
  friend bool operator==(const WidePayload&, const WidePayload&) = default;
};

struct Entries {
  std::vector<CellKey> cells;
  std::vector<Band> bands;
  std::vector<WideArea> wide;
};

// Ranges at most this many columns wide are filed as row intervals, one per
// column; wider ones as one interval per sheet filtered by column span.
inline constexpr std::uint32_t BAND_MAX_COLS = 64;

class Graph {
 public:
  static Entries entries(const std::vector<Area>& areas);
  // Registers (or re-registers) a formula cell, with its compiled program if
  // it has one; a cell keeps its node id.
  NodeId insert(const CellKey& cell, Node node, std::span<const Op> program = {});
  void remove(const CellKey& cell);
  void settle();

  // The formula cells reading `cell` (a reader of it twice, by a cell and by
  // a range, is listed twice).
  void dependents(const CellKey& cell, std::vector<CellKey>& out) const;
  void dependent_ids(const CellKey& cell, std::vector<NodeId>& out) const;
  void dependents_of_range(std::uint64_t sheet, const RangeRef& range, std::vector<CellKey>& out) const;
  std::vector<Area> precedents_of(const CellKey& cell) const;

  // The volatile formula cells: they join every automatic recalculation.
  const KeySet& volatiles() const { return volatile_; }
  // The row intervals of one column's narrow ranges, if any reads it.
  const Intervals<CellKey>* column_band(const BandKey& key) const {
    const auto it = column_bands_.find(key);
    return it == column_bands_.end() ? nullptr : &it->second;
  }

  NodeId find(const CellKey& cell) const { return index_.find(cell); }
  bool contains(const CellKey& cell) const { return index_.find(cell) != NO_NODE; }
  // Live formula cells.
  std::size_t size() const { return index_.size(); }
  // One past the largest node id ever handed out: the size of per-node arrays.
  std::size_t id_bound() const { return keys_.size(); }
  // Ids below id_bound() only; a retired id gives its last key and an empty node.
  const CellKey& key(NodeId id) const {
    assert(id < keys_.size());
    return keys_[id];
  }
  const Node& node(NodeId id) const {
    assert(id < nodes_.size());
    return nodes_[id];
  }
  std::span<const Op> program(NodeId id) const {
    assert(id < nodes_.size());
    return {code_.data() + nodes_[id].code_begin, nodes_[id].code_len};
  }

  // Every live node, by id.
  template <class F>
  void for_each(F&& visit) const {
    for (NodeId id = 0; id < keys_.size(); ++id)
      if (live_[id]) visit(id, keys_[id]);
  }

 private:
  // Most cells have one reader: the first edge is held inline, the rest in
  // a vector allocated only for a second reader.
  struct DepList {
    // (node id << 32) | generation of the node when the edge was made.
    std::uint64_t first = 0;
    std::vector<std::uint64_t> more;
    std::uint32_t size = 0;
    std::uint32_t retired = 0;

    void push(std::uint64_t edge) {
      if (size == 0) {
        first = edge;
      } else {
        more.push_back(edge);
      }
      ++size;
    }
    template <class F>
    void each(F&& visit) const {
      if (size == 0) return;
      visit(first);
      for (std::uint64_t e : more) visit(e);
    }
  };

  bool edge_live(std::uint64_t edge) const {
    return gen_[static_cast<NodeId>(edge >> 32)] == static_cast<std::uint32_t>(edge);
  }
  void link(NodeId id);
  void store_program(NodeId id, std::span<const Op> program);
  void unlink(NodeId id);
  template <class ById>
  void each_cell_reader(const CellKey& cell, ById&& by_id) const;
  template <class ById, class ByKey>
  void each_reader(const CellKey& cell, ById&& by_id, ByKey&& by_key) const;
  void compact(DepList& list) const;

  std::unordered_map<BandKey, Intervals<CellKey>, BandHasher> column_bands_;
  std::unordered_map<std::uint64_t, Intervals<WidePayload>, FxHasher> wide_ranges_;
  KeySet volatile_;
  std::unordered_set<BandKey, BandHasher> dirty_bands_;
  std::unordered_set<std::uint64_t, FxHasher> dirty_wide_;

  KeyIndex index_;
  std::vector<CellKey> keys_;
  std::vector<Node> nodes_;
  std::vector<std::uint32_t> gen_;
  std::vector<std::uint8_t> live_;
  std::vector<NodeId> free_ids_;
  // Programs of all nodes back to back; replaced ones stay until the garbage
  // outweighs the live code, then the code is packed again.
  std::vector<Op> code_;
  std::size_t code_live_ = 0;

  KeyIndex list_index_;
  std::vector<DepList> lists_;
  std::vector<std::uint32_t> free_lists_;
};

}  // namespace tabulex_calc::recalc
