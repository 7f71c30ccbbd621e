// One band of a cell store: the cells of 64 consecutive rows (band b holds
// rows 64b to 64b+63), kept row-major in one array with the columns in a
// parallel array of keys, so that look-ups search compact keys and walks are
// linear. A table of 64 slots, one per row of the band, finds the cells of a
// row whose columns run without gaps straight from the address, so that a
// point look-up touches the band and its cell and nothing else. Narrow bands
// also keep a number column (store_numbers.hpp) in step with the cells for
// totals over many rows. Bands are shared between copies of a store and are
// never changed while shared.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "tabulex/model/cell.hpp"
#include "tabulex/model/store_numbers.hpp"

namespace tabulex_model::store {

using cell::Cell;
class CellStore;

// One stored cell of a row, as the row view yields it.
struct RowItem {
  std::uint32_t col;
  const Cell& cell;
};

// The cells of one row between two columns; valid until the store changes.
class RowView {
 public:
  class Iterator {
   public:
    using value_type = RowItem;
    using difference_type = std::ptrdiff_t;
    RowItem operator*() const { return {*col_, *cell_}; }
    Iterator& operator++() {
      ++col_;
      ++cell_;
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.col_ == b.col_; }

   private:
    friend class RowView;
    Iterator(const std::uint32_t* col, const Cell* cell) : col_(col), cell_(cell) {}
    const std::uint32_t* col_;
    const Cell* cell_;
  };

  RowView() = default;
  RowView(const std::uint32_t* cols, const Cell* cells, std::size_t n) : cols_(cols), cells_(cells), n_(n) {}
  Iterator begin() const { return {cols_, cells_}; }
  Iterator end() const { return {cols_ + n_, cells_ + n_}; }
  std::size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }

 private:
  const std::uint32_t* cols_ = nullptr;
  const Cell* cells_ = nullptr;
  std::size_t n_ = 0;
};

class Band {
 public:
  // Eight cells a row on average: the codes of a row share a cache line. In
  // wider bands a column's codes would lie a line apart, as its cells do, so
  // a column total would gain little for the memory.
  static constexpr std::size_t NUMBERS_MAX = 512;

  // A row of the band: its cells run from the previous row's `end` (0 for
  // the first row) to its own `end`. A row read from a file may be empty.
  struct Row {
    std::uint32_t row;
    std::uint32_t end;
  };

  const std::vector<Row>& rows() const { return rows_; }
  const std::vector<std::uint32_t>& cols() const { return cols_; }
  const std::vector<Cell>& cells() const { return cells_; }
  // The number column: one code a cell, in step with cells(), when
  // has_numbers(); empty in bands of more than NUMBERS_MAX cells.
  const numbers::Column& numbers() const { return numbers_; }
  bool has_numbers() const { return numbers_.size() == cells_.size(); }
  // A box around the band's cells; after removals it may be wider than they
  // need, never narrower. Nothing yet widened it: first > last.
  struct Bounds {
    std::uint32_t first_row = UINT32_MAX;
    std::uint32_t last_row = 0;
    std::uint32_t first_col = UINT32_MAX;
    std::uint32_t last_col = 0;
  };
  const Bounds& bounds() const { return bounds_; }
  std::size_t size() const { return cells_.size(); }
  std::size_t row_begin(std::size_t i) const { return i == 0 ? 0 : rows_[i - 1].end; }
  RowView row_view(std::size_t i) const {
    std::size_t b = row_begin(i);
    return {cols_.data() + b, cells_.data() + b, rows_[i].end - b};
  }
  // Index of `row` in rows(), or rows().size() when absent.
  std::size_t find_row(std::uint32_t row) const;
  // Position of the cell in cells(), or size() when absent.
  std::size_t find(std::uint32_t row, std::uint32_t col) const;
  // The stored cell, or null when absent.
  const Cell* cell_at(std::uint32_t row, std::uint32_t col) const {
    const Slot& s = slots_[row & 63];
    std::uint32_t k = col - s.first;
    if (s.row == row && k < s.count) return cells_.data() + s.begin + k;
    std::size_t p = find(row, col);
    return p == cells_.size() ? nullptr : cells_.data() + p;
  }

  // Stores `cell` at (row, col); true when it was added rather than replaced.
  bool put(std::uint32_t row, std::uint32_t col, Cell&& cell);
  // Takes the cell out; drops its row when that leaves the row empty.
  bool take(std::uint32_t row, std::uint32_t col, Cell& out);

  // Appends in row-major order: rows ascending, columns ascending within a
  // row. Used by readers and bulk operations that build bands in order.
  void append_row(std::uint32_t row) { rows_.push_back({row, static_cast<std::uint32_t>(cells_.size())}); }
  void append_cell(std::uint32_t col, Cell&& cell);
  void reserve(std::size_t cells) {
    cols_.reserve(cells);
    cells_.reserve(cells);
    if (cells <= NUMBERS_MAX) numbers_.reserve(cells);
  }
  // Gives back unused room when it exceeds what growth would leave.
  void trim();

 private:
  friend class CellStore;
  // Where the cells of a gap-free row start. A slot serves only the row it
  // names; a row with gaps, or one whose slot another row of a file-read band
  // took, has no slot and is searched instead (count 0 never matches).
  struct Slot {
    std::uint32_t row = UINT32_MAX;
    std::uint32_t begin = 0;
    std::uint16_t first = 0;
    std::uint16_t count = 0;
  };
  void grow_for_one();
  std::size_t col_position(std::size_t row_index, std::uint32_t col) const;
  // Rewrites the slots of rows from index `from` on (their cells moved).
  void index_rows(std::size_t from = 0);
  void index_row(std::size_t i);
  // Keep the number column and the bounds in step after the cell at `p` was
  // inserted, replaced or erased, or after the cells were rebuilt.
  void number_inserted(std::size_t p);
  void number_replaced(std::size_t p);
  void number_erased(std::size_t p);
  void rebuild_numbers();
  void widen(std::uint32_t row, std::uint32_t col) {
    bounds_.first_row = std::min(bounds_.first_row, row);
    bounds_.last_row = std::max(bounds_.last_row, row);
    bounds_.first_col = std::min(bounds_.first_col, col);
    bounds_.last_col = std::max(bounds_.last_col, col);
  }

  // What a total over the whole band reads comes first: one cache line.
  numbers::Column numbers_;
  std::vector<Cell> cells_;
  Bounds bounds_;
  std::vector<Row> rows_;
  std::vector<std::uint32_t> cols_;
  std::array<Slot, 64> slots_{};
};

}  // namespace tabulex_model::store
