// One band of a cell store: the cells of 64 consecutive rows (band b holds
// rows 64b to 64b+63), kept row-major in one array so that walks are linear
// and a numeric cell costs little more than the cell itself. Bands are shared
// between copies of a store and are never changed while shared.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tabulex/model/cell.hpp"

namespace tabulex_model::store {

using cell::Cell;
class CellStore;

// A stored cell with its column. The column sits in the cell's tail padding,
// so a slot is no larger than the cell.
struct Slot : Cell {
  std::uint32_t col = 0;
};

class Band {
 public:
  // A row of the band: its slots run from the previous row's `end` (0 for
  // the first row) to its own `end`. A row read from a file may be empty.
  struct Row {
    std::uint32_t row;
    std::uint32_t end;
  };

  const std::vector<Row>& rows() const { return rows_; }
  const std::vector<Slot>& slots() const { return slots_; }
  std::size_t row_begin(std::size_t i) const { return i == 0 ? 0 : rows_[i - 1].end; }
  std::span<const Slot> row_slots(std::size_t i) const {
    return {slots_.data() + row_begin(i), slots_.data() + rows_[i].end};
  }
  // Index of `row` in rows(), or rows().size() when absent.
  std::size_t find_row(std::uint32_t row) const;
  const Slot* find(std::uint32_t row, std::uint32_t col) const;
  Slot* find(std::uint32_t row, std::uint32_t col);

  // Stores `cell` at (row, col); true when it was added rather than replaced.
  bool put(std::uint32_t row, std::uint32_t col, Cell&& cell);
  // Takes the cell out; drops its row when that leaves the row empty.
  bool take(std::uint32_t row, std::uint32_t col, Cell& out);

  // Appends in row-major order: rows ascending, columns ascending within a
  // row. Used by readers and bulk operations that build bands in order.
  void append_row(std::uint32_t row) { rows_.push_back({row, static_cast<std::uint32_t>(slots_.size())}); }
  void append_slot(std::uint32_t col, Cell&& cell);
  // Gives back unused room when it exceeds what growth would leave.
  void trim();

 private:
  friend class CellStore;
  void grow_for_one();

  std::vector<Row> rows_;
  std::vector<Slot> slots_;
};

}  // namespace tabulex_model::store
