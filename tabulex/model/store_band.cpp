// Point changes inside one band. Cells of later rows shift by one on insert
// and removal, so a change costs at most the band's own cells; arrays grow by
// a quarter at a time to keep the unused room of a full sheet small. Every
// change of a cell updates its code in the number column in the same step.
#include "tabulex/model/store_band.hpp"

#include <algorithm>

namespace tabulex_model::store {

std::size_t Band::find_row(std::uint32_t row) const {
  // Bands are usually dense: try the row's own place first.
  if (!rows_.empty() && row >= rows_.front().row) {
    std::size_t guess = row - rows_.front().row;
    if (guess < rows_.size() && rows_[guess].row == row) return guess;
  }
  auto it = std::lower_bound(rows_.begin(), rows_.end(), row, [](const Row& r, std::uint32_t v) { return r.row < v; });
  if (it == rows_.end() || it->row != row) return rows_.size();
  return static_cast<std::size_t>(it - rows_.begin());
}

std::size_t Band::col_position(std::size_t i, std::uint32_t col) const {
  auto begin = cols_.begin() + static_cast<std::ptrdiff_t>(row_begin(i));
  auto end = cols_.begin() + rows_[i].end;
  return static_cast<std::size_t>(std::lower_bound(begin, end, col) - cols_.begin());
}

std::size_t Band::find(std::uint32_t row, std::uint32_t col) const {
  std::size_t i = find_row(row);
  if (i == rows_.size()) return cells_.size();
  std::size_t p = col_position(i, col);
  if (p == rows_[i].end || cols_[p] != col) return cells_.size();
  return p;
}

void Band::index_row(std::size_t i) {
  std::uint32_t row = rows_[i].row;
  Slot& s = slots_[row & 63];
  std::size_t b = row_begin(i), e = rows_[i].end;
  bool gap_free = b < e && cols_[e - 1] - cols_[b] == e - 1 - b;
  if (gap_free && cols_[b] <= UINT16_MAX && e - b <= UINT16_MAX) {
    s = {row, static_cast<std::uint32_t>(b), static_cast<std::uint16_t>(cols_[b]), static_cast<std::uint16_t>(e - b)};
  } else if (s.row == row) {
    s = Slot{};
  }
}

void Band::index_rows(std::size_t from) {
  if (from == 0) slots_ = {};
  for (std::size_t i = from; i < rows_.size(); ++i) index_row(i);
}

void Band::number_inserted(std::size_t p) {
  if (cells_.size() > NUMBERS_MAX) {
    numbers_.release();
  } else if (numbers_.size() + 1 == cells_.size()) {
    numbers_.insert(numbers_.begin() + static_cast<std::ptrdiff_t>(p), numbers::code_of(cells_[p]));
  } else {
    rebuild_numbers();
  }
}

void Band::number_replaced(std::size_t p) {
  if (has_numbers()) numbers_[p] = numbers::code_of(cells_[p]);
}

void Band::number_erased(std::size_t p) {
  if (numbers_.size() == cells_.size() + 1) {
    numbers_.erase(numbers_.begin() + static_cast<std::ptrdiff_t>(p));
  } else if (cells_.size() <= NUMBERS_MAX) {
    rebuild_numbers();  // the band just became narrow enough
  }
}

void Band::rebuild_numbers() {
  bounds_ = Bounds{};
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const std::size_t b = row_begin(i), e = rows_[i].end;
    if (b < e) {
      widen(rows_[i].row, cols_[b]);
      widen(rows_[i].row, cols_[e - 1]);
    }
  }
  if (cells_.size() > NUMBERS_MAX) {
    numbers_.release();
    return;
  }
  numbers_.resize(cells_.size());
  for (std::size_t p = 0; p < cells_.size(); ++p) numbers_[p] = numbers::code_of(cells_[p]);
  if (numbers_.capacity() > cells_.capacity()) numbers_.shrink_to_fit();
}

void Band::grow_for_one() {
  if (cells_.size() < cells_.capacity()) return;
  reserve(cells_.size() + cells_.size() / 4 + 8);
}

void Band::trim() {
  if (cells_.capacity() > cells_.size() + cells_.size() / 4 + 8) {
    cells_.shrink_to_fit();
    cols_.shrink_to_fit();
  }
  if (numbers_.capacity() > numbers_.size() + numbers_.size() / 4 + 8) numbers_.shrink_to_fit();
  if (rows_.capacity() > rows_.size() + 8) rows_.shrink_to_fit();
}

void Band::append_cell(std::uint32_t col, Cell&& cell) {
  grow_for_one();
  cols_.push_back(col);
  cells_.push_back(std::move(cell));
  widen(rows_.back().row, col);
  number_inserted(cells_.size() - 1);
  rows_.back().end = static_cast<std::uint32_t>(cells_.size());
  index_row(rows_.size() - 1);
}

bool Band::put(std::uint32_t row, std::uint32_t col, Cell&& cell) {
  std::size_t i = find_row(row);
  if (i == rows_.size()) {
    auto it =
        std::lower_bound(rows_.begin(), rows_.end(), row, [](const Row& r, std::uint32_t v) { return r.row < v; });
    i = static_cast<std::size_t>(it - rows_.begin());
    rows_.insert(it, Row{row, static_cast<std::uint32_t>(row_begin(i))});
  }
  std::size_t p = col_position(i, col);
  if (p != rows_[i].end && cols_[p] == col) {
    cells_[p] = std::move(cell);
    number_replaced(p);
    return false;
  }
  grow_for_one();
  cols_.insert(cols_.begin() + static_cast<std::ptrdiff_t>(p), col);
  cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(p), std::move(cell));
  widen(row, col);
  number_inserted(p);
  for (std::size_t j = i; j < rows_.size(); ++j) ++rows_[j].end;
  index_rows(i);
  return true;
}

bool Band::take(std::uint32_t row, std::uint32_t col, Cell& out) {
  std::size_t i = find_row(row);
  if (i == rows_.size()) return false;
  std::size_t p = col_position(i, col);
  if (p == rows_[i].end || cols_[p] != col) return false;
  out = std::move(cells_[p]);
  cols_.erase(cols_.begin() + static_cast<std::ptrdiff_t>(p));
  cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(p));
  number_erased(p);
  for (std::size_t j = i; j < rows_.size(); ++j) --rows_[j].end;
  if (row_begin(i) == rows_[i].end) {
    if (slots_[row & 63].row == row) slots_[row & 63] = Slot{};
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  index_rows(i);
  return true;
}

}  // namespace tabulex_model::store
