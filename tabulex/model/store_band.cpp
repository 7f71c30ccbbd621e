// Point changes inside one band. Slots of later rows shift by one on insert
// and removal, so a change costs at most the band's own cells; arrays grow by
// a quarter at a time to keep the unused room of a full sheet small.
#include "tabulex/model/store_band.hpp"

#include <algorithm>
#include <utility>

namespace tabulex_model::store {

static_assert(sizeof(Slot) == sizeof(Cell), "the column must fit in the cell's tail padding");

namespace {

auto col_less = [](const Slot& s, std::uint32_t col) { return s.col < col; };

}  // namespace

std::size_t Band::find_row(std::uint32_t row) const {
  auto it = std::lower_bound(rows_.begin(), rows_.end(), row,
                             [](const Row& r, std::uint32_t v) { return r.row < v; });
  if (it == rows_.end() || it->row != row) return rows_.size();
  return static_cast<std::size_t>(it - rows_.begin());
}

const Slot* Band::find(std::uint32_t row, std::uint32_t col) const {
  std::size_t i = find_row(row);
  if (i == rows_.size()) return nullptr;
  auto begin = slots_.begin() + static_cast<std::ptrdiff_t>(row_begin(i));
  auto end = slots_.begin() + rows_[i].end;
  auto it = std::lower_bound(begin, end, col, col_less);
  if (it == end || it->col != col) return nullptr;
  return &*it;
}

Slot* Band::find(std::uint32_t row, std::uint32_t col) {
  return const_cast<Slot*>(std::as_const(*this).find(row, col));
}

void Band::grow_for_one() {
  if (slots_.size() < slots_.capacity()) return;
  slots_.reserve(slots_.size() + slots_.size() / 4 + 8);
}

void Band::trim() {
  if (slots_.capacity() > slots_.size() + slots_.size() / 4 + 8) slots_.shrink_to_fit();
  if (rows_.capacity() > rows_.size() + 8) rows_.shrink_to_fit();
}

void Band::append_slot(std::uint32_t col, Cell&& cell) {
  grow_for_one();
  Slot slot;
  static_cast<Cell&>(slot) = std::move(cell);
  slot.col = col;
  slots_.push_back(std::move(slot));
  rows_.back().end = static_cast<std::uint32_t>(slots_.size());
}

bool Band::put(std::uint32_t row, std::uint32_t col, Cell&& cell) {
  auto rit = std::lower_bound(rows_.begin(), rows_.end(), row,
                              [](const Row& r, std::uint32_t v) { return r.row < v; });
  std::size_t i = static_cast<std::size_t>(rit - rows_.begin());
  if (rit == rows_.end() || rit->row != row) {
    rows_.insert(rit, Row{row, static_cast<std::uint32_t>(row_begin(i))});
  }
  auto begin = slots_.begin() + static_cast<std::ptrdiff_t>(row_begin(i));
  auto end = slots_.begin() + rows_[i].end;
  auto it = std::lower_bound(begin, end, col, col_less);
  if (it != end && it->col == col) {
    static_cast<Cell&>(*it) = std::move(cell);
    return false;
  }
  auto at = it - slots_.begin();
  grow_for_one();
  Slot slot;
  static_cast<Cell&>(slot) = std::move(cell);
  slot.col = col;
  slots_.insert(slots_.begin() + at, std::move(slot));
  for (std::size_t j = i; j < rows_.size(); ++j) ++rows_[j].end;
  return true;
}

bool Band::take(std::uint32_t row, std::uint32_t col, Cell& out) {
  std::size_t i = find_row(row);
  if (i == rows_.size()) return false;
  auto begin = slots_.begin() + static_cast<std::ptrdiff_t>(row_begin(i));
  auto end = slots_.begin() + rows_[i].end;
  auto it = std::lower_bound(begin, end, col, col_less);
  if (it == end || it->col != col) return false;
  out = std::move(static_cast<Cell&>(*it));
  slots_.erase(it);
  for (std::size_t j = i; j < rows_.size(); ++j) --rows_[j].end;
  if (row_begin(i) == rows_[i].end) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
  return true;
}

}  // namespace tabulex_model::store
