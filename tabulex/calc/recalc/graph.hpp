// The dependency graph: for every formula cell the areas it reads, and the
// reverse answer, which formulas read a cell or a range. Single cells are
// direct reverse edges; ranges up to 64 columns are row intervals per column;
// wider ranges are row intervals per sheet filtered by column span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tabulex/calc/eval/ev.hpp"
#include "tabulex/calc/recalc/cell_key.hpp"
#include "tabulex/calc/recalc/intervals.hpp"

namespace tabulex_calc::recalc {

using tabulex_calc::eval::Area;

struct Node {
  std::vector<Area> areas;
  bool volatile_ = false;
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

class Graph {
 public:
  KeyMap<Node> nodes;
  KeyMap<KeySet> cell_dependents;
  std::unordered_map<BandKey, Intervals<CellKey>, BandHasher> column_bands;
  std::unordered_map<std::uint64_t, Intervals<WidePayload>, FxHasher> wide_ranges;
  KeySet volatile_;
  std::unordered_set<BandKey, BandHasher> dirty_bands;
  std::unordered_set<std::uint64_t, FxHasher> dirty_wide;

  static Entries entries(const std::vector<Area>& areas);
  void insert(const CellKey& cell, Node node);
  void remove(const CellKey& cell);
  void settle();
  void dependents(const CellKey& cell, std::vector<CellKey>& out) const;
  void dependents_of_range(std::uint64_t sheet, const RangeRef& range, std::vector<CellKey>& out) const;
  std::vector<Area> precedents_of(const CellKey& cell) const;
};

}  // namespace tabulex_calc::recalc
