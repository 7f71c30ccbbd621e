// A flat open-addressing map from cell keys to 32-bit slot numbers: linear
// probing over a power-of-two table at most half full, erase by backward
// shift (no tombstones), so lookups stay short however many keys come and go.
// Entries are 16 bytes and the eight rows of an aligned block of one column
// hash to consecutive positions, so walking a column touches few cache lines.
// The recalculation's dense node and list numbering rests on it; node-based
// maps cost a heap block and a cache miss per key.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tabulex/calc/recalc/cell_key.hpp"

namespace tabulex_calc::recalc {

inline constexpr std::uint32_t NO_SLOT = 0xFFFFFFFFu;

class KeyIndex {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  std::uint32_t find(const CellKey& key) const {
    if (size_ == 0) return NO_SLOT;
    const Entry probe = entry(key, 0);
    for (std::size_t i = home(probe);; i = (i + 1) & mask_) {
      const Entry& e = table_[i];
      if (e.value == NO_SLOT) return NO_SLOT;
      if (same(e, probe)) return e.value;
    }
  }

  // The slot stored for `key`, or `value` stored and returned when absent.
  std::uint32_t find_or_insert(const CellKey& key, std::uint32_t value) {
    if ((size_ + 1) * 2 > table_.size()) grow();
    const Entry probe = entry(key, value);
    for (std::size_t i = home(probe);; i = (i + 1) & mask_) {
      Entry& e = table_[i];
      if (e.value == NO_SLOT) {
        e = probe;
        ++size_;
        return value;
      }
      if (same(e, probe)) return e.value;
    }
  }

  void erase(const CellKey& key) {
    if (size_ == 0) return;
    const Entry probe = entry(key, 0);
    std::size_t i = home(probe);
    for (;; i = (i + 1) & mask_) {
      if (table_[i].value == NO_SLOT) return;
      if (same(table_[i], probe)) break;
    }
    // Backward shift: pull later members of the probe run into the hole
    // unless that would move them before their home position.
    std::size_t hole = i;
    for (std::size_t j = (i + 1) & mask_; table_[j].value != NO_SLOT; j = (j + 1) & mask_) {
      const std::size_t h = home(table_[j]);
      if (((j - h) & mask_) >= ((j - hole) & mask_)) {
        table_[hole] = table_[j];
        hole = j;
      }
    }
    table_[hole].value = NO_SLOT;
    --size_;
  }

  // Every (key, slot), in table order.
  template <class F>
  void for_each(F&& visit) const {
    for (const Entry& e : table_)
      if (e.value != NO_SLOT) visit(CellKey{e.sheet, {e.row, e.col}}, e.value);
  }

  void clear() {
    table_.clear();
    mask_ = 0;
    size_ = 0;
    shift_ = 64;
  }

  void reserve(std::size_t n) {
    while (n * 2 > table_.size()) grow();
  }

 private:
  // Sheet positions fit 32 bits: a workbook cannot hold 2^32 sheets.
  struct Entry {
    std::uint32_t sheet = 0;
    std::uint32_t row = 0;
    std::uint32_t col = 0;
    std::uint32_t value = NO_SLOT;
  };

  static Entry entry(const CellKey& key, std::uint32_t value) {
    return {static_cast<std::uint32_t>(key.sheet), key.cell.row, key.cell.col, value};
  }
  static bool same(const Entry& a, const Entry& b) { return a.row == b.row && a.col == b.col && a.sheet == b.sheet; }

  std::size_t home(const Entry& e) const {
    FxHasher h;
    h.write(e.sheet);
    h.write((std::uint64_t{e.row >> 3} << 32) | e.col);
    // The high bits of a multiplicative hash are the well-mixed ones.
    return (static_cast<std::size_t>(h.finish() >> shift_) + (e.row & 7)) & mask_;
  }

  void grow() {
    std::vector<Entry> old = std::move(table_);
    const std::size_t cap = old.empty() ? 16 : old.size() * 2;
    table_.assign(cap, Entry{});
    mask_ = cap - 1;
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(cap));
    for (const Entry& e : old) {
      if (e.value == NO_SLOT) continue;
      std::size_t i = home(e);
      while (table_[i].value != NO_SLOT) i = (i + 1) & mask_;
      table_[i] = e;
    }
  }

  std::vector<Entry> table_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
  unsigned shift_ = 64;
};

}  // namespace tabulex_calc::recalc
