// Cell keys (sheet position, cell) and the cheap multiplicative hasher every
// map and set of the recalculation uses. Keys order by sheet, row, column:
// the order in which a pass computes its cells.
#pragma once

#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "tabulex/core/addr.hpp"

namespace tabulex_calc::recalc {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;

struct CellKey {
  std::uint64_t sheet = 0;
  CellRef cell;
  friend constexpr bool operator==(const CellKey&, const CellKey&) = default;
  friend constexpr std::strong_ordering operator<=>(const CellKey&, const CellKey&) = default;
};

// state = (rotl(state, 5) ^ word) * 0x517CC1B727220A95, no finishing step.
class FxHasher {
 public:
  void write(std::uint64_t w) { state_ = (std::rotl(state_, 5) ^ w) * 0x517CC1B727220A95ull; }
  std::uint64_t finish() const { return state_; }

  std::size_t operator()(const CellKey& k) const {
    FxHasher h;
    h.write(k.sheet);
    h.write(k.cell.row);
    h.write(k.cell.col);
    return h.finish();
  }
  std::size_t operator()(std::uint64_t sheet) const {
    FxHasher h;
    h.write(sheet);
    return h.finish();
  }

 private:
  std::uint64_t state_ = 0;
};

// (sheet, column): the key of a column's band index.
struct BandKey {
  std::uint64_t sheet = 0;
  std::uint32_t col = 0;
  friend constexpr bool operator==(const BandKey&, const BandKey&) = default;
};

struct BandHasher {
  std::size_t operator()(const BandKey& k) const {
    FxHasher h;
    h.write(k.sheet);
    h.write(k.col);
    return h.finish();
  }
};

template <class V>
using KeyMap = std::unordered_map<CellKey, V, FxHasher>;
using KeySet = std::unordered_set<CellKey, FxHasher>;

}  // namespace tabulex_calc::recalc
