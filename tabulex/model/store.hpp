// The cells of one sheet, in bands of 64 rows held through shared pointers.
// Bands are grouped 64 to a chunk and the chunks listed in a directory, all
// shared between copies: copying a store takes one reference, and the first
// change after a copy copies the directory, the one chunk and the one band it
// touches, so an edit copies at most one band (64 rows) and `diff` skips
// whatever both stores still share. Addresses are not checked: callers pass
// rows 0..1,048,575 and columns 0..16,383.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "tabulex/model/store_band.hpp"

namespace tabulex_model::store {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;

// 64 consecutive band slots: chunk c holds bands 64c to 64c+63.
struct Chunk {
  std::array<std::shared_ptr<Band>, 64> bands;
};
using ChunkEntry = std::pair<std::uint32_t, std::shared_ptr<Chunk>>;
using Directory = std::vector<ChunkEntry>;  // ascending chunk index

// One stored cell met by a walk; the reference is valid until the store changes.
struct WalkItem {
  CellRef at;
  const Cell& cell;
};

// A lazy row-major walk over the stored cells of the whole store or of a
// range. It may be abandoned after any item; the store must not change while
// it is open.
class Walk {
 public:
  class Iterator {
   public:
    using value_type = WalkItem;
    using difference_type = std::ptrdiff_t;

    WalkItem operator*() const { return {{row_, band_->cols()[cur_]}, band_->cells()[cur_]}; }
    Iterator& operator++() {
      ++cur_;
      settle();
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const Iterator& a, std::default_sentinel_t) { return a.band_ == nullptr; }

   private:
    friend class Walk;
    bool find_band(bool first);
    void enter_band();
    void enter_row();
    void settle();

    const Directory* dir_ = nullptr;
    RangeRef range_;
    bool whole_ = true;
    std::size_t chunk_ = 0;
    std::size_t slot_ = 0;
    const Band* band_ = nullptr;
    std::size_t row_i_ = 0;
    std::uint32_t row_ = 0;
    std::size_t cur_ = 0;
    std::size_t end_ = 0;
  };

  Iterator begin() const;
  std::default_sentinel_t end() const { return {}; }

 private:
  friend class CellStore;
  Walk(const Directory* dir, RangeRef range, bool whole) : dir_(dir), range_(range), whole_(whole) {}

  const Directory* dir_;
  RangeRef range_;
  bool whole_;
};

class CellStore {
 public:
  using BandEntry = std::pair<std::uint32_t, std::shared_ptr<Band>>;

  // Point access. `get` returns any stored cell, a style-only one included.
  const Cell* get(std::uint32_t row, std::uint32_t col) const;
  // A cell is stored there and has a value or a formula.
  bool has(std::uint32_t row, std::uint32_t col) const;
  // The stored cells of `row` with first <= column <= last, ascending.
  RowView row(std::uint32_t row, std::uint32_t first, std::uint32_t last) const;
  // Stores the cell; a cell that holds nothing removes the stored one instead.
  void set(std::uint32_t row, std::uint32_t col, Cell cell);
  std::optional<Cell> remove(std::uint32_t row, std::uint32_t col);
  // Never creates a cell; the cell stays stored whatever the caller leaves in
  // it. The pointer serves until the next change of the store (get_mut
  // included), which brings the band's number column in step with the cell.
  Cell* get_mut(std::uint32_t row, std::uint32_t col);
  // The cell last lent out by get_mut while the store has not changed since:
  // its band's number column may not show what the caller wrote there yet.
  const std::optional<CellRef>& unsettled() const { return lent_; }
  std::uint64_t len() const { return len_; }

  // Many cells at once.
  Walk iter() const;
  Walk iter_range(const RangeRef& range) const;
  std::optional<RangeRef> used_range() const;
  std::vector<std::pair<CellRef, Cell>> take_range(const RangeRef& range);
  // Stores the cells as one `set` each would (a cell that holds nothing
  // removes the stored one; of two items for one address the later wins), one
  // merge per band touched instead of one insertion per cell.
  void set_many(std::vector<std::pair<CellRef, Cell>>&& items);
  // Gives stored cells new formula records, their values and styles kept;
  // addresses without a stored cell are skipped. Row-major items make each
  // touched band exclusive once.
  void set_formulas(std::vector<std::pair<CellRef, std::shared_ptr<const cell::Formula>>>&& items);
  // Gives stored cells new values, their formulas and styles kept, in the
  // same way.
  void set_values(std::vector<std::pair<CellRef, tabulex_core::value::Value>>&& items);
  // Cells pushed off the sheet are dropped.
  void shift_rows(std::uint32_t at, std::int64_t delta);
  void shift_cols(std::uint32_t at, std::int64_t delta);
  void shift_rows_in_cols(std::uint32_t first_col, std::uint32_t last_col, std::uint32_t at, std::int64_t delta);
  void shift_cols_in_rows(std::uint32_t first_row, std::uint32_t last_row, std::uint32_t at, std::int64_t delta);
  // Addresses whose cells differ; chunks and bands both stores share are
  // skipped without looking at their cells.
  std::vector<CellRef> diff(const CellStore& other) const;

  // The bands by ascending index, for writers and tests.
  std::vector<BandEntry> bands() const;
  // `visit(index, band)` for the bands first..last by ascending index,
  // without taking a reference to each as bands() does.
  template <class Visit>
  void for_each_band(std::uint32_t first, std::uint32_t last, Visit&& visit) const;
  // A store as read from a file: bands taken as given (ascending, unshared).
  // The count is recomputed from the cells so that it can never disagree
  // with them.
  static CellStore from_bands(std::vector<BandEntry> bands);

 private:
  const Band* find_band(std::uint32_t index) const;
  // Band `index` made exclusive to this store: the directory, its chunk and
  // the band are each copied when shared, and created when missing.
  Band& unique_band(std::uint32_t index);
  void drop_band(std::uint32_t index);
  // Indexes of the bands from `first` to `last`, ascending.
  std::vector<std::uint32_t> band_indexes(std::uint64_t first, std::uint64_t last) const;
  // Takes out the cells of the listed bands that `pick` selects, row-major.
  // `apply(cell, item)` for the stored cell of each row-major item, each
  // touched band made exclusive once and its number column kept in step.
  template <class Item, class Apply>
  void update_sorted(std::vector<Item>& items, Apply apply);
  template <class Pick>
  void take_where(const std::vector<std::uint32_t>& indexes, Pick pick, std::vector<std::pair<CellRef, Cell>>& out);
  // Stores row-major, distinct items as `set` would, one band at a time.
  void put_sorted(std::vector<std::pair<CellRef, Cell>>&& items);
  void drop_count(std::uint64_t n) { len_ = n > len_ ? 0 : len_ - n; }
  // Brings the number column in step with the cell get_mut lent out; every
  // change starts with it.
  void settle();

  std::shared_ptr<Directory> dir_;
  std::uint64_t len_ = 0;
  std::optional<CellRef> lent_;
};

template <class Visit>
void CellStore::for_each_band(std::uint32_t first, std::uint32_t last, Visit&& visit) const {
  if (!dir_) return;
  auto c = std::lower_bound(dir_->begin(), dir_->end(), first >> 6,
                            [](const ChunkEntry& e, std::uint32_t chunk) { return e.first < chunk; });
  for (; c != dir_->end() && c->first <= (last >> 6); ++c) {
    for (std::uint32_t s = 0; s < 64; ++s) {
      const std::uint64_t index = std::uint64_t{c->first} * 64 + s;
      if (index < first || index > last || !c->second->bands[s]) continue;
      visit(static_cast<std::uint32_t>(index), static_cast<const Band&>(*c->second->bands[s]));
    }
  }
}

}  // namespace tabulex_model::store
