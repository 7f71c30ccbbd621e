// The cells of one sheet, in bands of 64 rows held through shared pointers. A
// copy of a store shares every band; before a band changes the store makes its
// reference unique, copying the band when another store still holds it, so a
// copy costs one reference per band and an edit copies at most one band.
// Addresses are not checked: callers pass rows 0..1,048,575, columns 0..16,383.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "tabulex/model/store_band.hpp"

namespace tabulex_model::store {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;

// One stored cell met by a walk; the reference is valid until the store changes.
struct WalkItem {
  CellRef at;
  const Cell& cell;
};

class CellStore;

// A lazy row-major walk over the stored cells of the whole store or of a
// range. It may be abandoned after any item; the store must not change while
// it is open.
class Walk {
 public:
  class Iterator {
   public:
    using value_type = WalkItem;
    using difference_type = std::ptrdiff_t;

    WalkItem operator*() const { return {{row_, cur_->col}, *cur_}; }
    Iterator& operator++() {
      ++cur_;
      settle();
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const Iterator& a, std::default_sentinel_t) { return a.done_; }

   private:
    friend class Walk;
    void settle();
    void enter_band();
    void enter_row();

    std::span<const std::pair<std::uint32_t, std::shared_ptr<Band>>> bands_;
    RangeRef range_;
    bool whole_ = true;
    std::size_t band_ = 0;
    std::size_t row_i_ = 0;
    std::uint32_t row_ = 0;
    const Slot* cur_ = nullptr;
    const Slot* end_ = nullptr;
    bool done_ = true;
  };

  Iterator begin() const;
  std::default_sentinel_t end() const { return {}; }

 private:
  friend class CellStore;
  using BandEntry = std::pair<std::uint32_t, std::shared_ptr<Band>>;
  Walk(std::span<const BandEntry> bands, RangeRef range, bool whole)
      : bands_(bands), range_(range), whole_(whole) {}

  std::span<const BandEntry> bands_;  // only the bands of the row span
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
  std::span<const Slot> row(std::uint32_t row, std::uint32_t first, std::uint32_t last) const;
  // Stores the cell; a cell that holds nothing removes the stored one instead.
  void set(std::uint32_t row, std::uint32_t col, Cell cell);
  std::optional<Cell> remove(std::uint32_t row, std::uint32_t col);
  // Never creates a cell; the cell stays stored whatever the caller leaves in it.
  Cell* get_mut(std::uint32_t row, std::uint32_t col);
  std::uint64_t len() const { return len_; }

  // Many cells at once.
  Walk iter() const;
  Walk iter_range(const RangeRef& range) const;
  std::optional<RangeRef> used_range() const;
  std::vector<std::pair<CellRef, Cell>> take_range(const RangeRef& range);
  // Cells pushed off the sheet are dropped.
  void shift_rows(std::uint32_t at, std::int64_t delta);
  void shift_cols(std::uint32_t at, std::int64_t delta);
  void shift_rows_in_cols(std::uint32_t first_col, std::uint32_t last_col, std::uint32_t at,
                          std::int64_t delta);
  void shift_cols_in_rows(std::uint32_t first_row, std::uint32_t last_row, std::uint32_t at,
                          std::int64_t delta);
  // Addresses whose cells differ; bands both stores share are skipped unseen.
  std::vector<CellRef> diff(const CellStore& other) const;

  // The bands by ascending index, for readers, writers and tests.
  const std::vector<BandEntry>& bands() const { return bands_; }
  // A store as read from a file: bands taken as given (ascending, unshared).
  // The count is recomputed from the cells so that it can never disagree
  // with them.
  static CellStore from_bands(std::vector<BandEntry> bands);

 private:
  const Band* find_band(std::uint32_t index) const;
  std::vector<BandEntry>::iterator band_entry(std::uint32_t index);
  Band& unique(std::shared_ptr<Band>& band);
  // Takes out the cells of bands [first, last) that `pick` selects, row-major.
  template <class Pick>
  void take_where(std::size_t first, std::size_t last, Pick pick,
                  std::vector<std::pair<CellRef, Cell>>& out);
  // Stores row-major, distinct items as `set` would, one band at a time.
  void put_sorted(std::vector<std::pair<CellRef, Cell>>&& items);
  void drop_count(std::uint64_t n) { len_ = n > len_ ? 0 : len_ - n; }

  std::vector<BandEntry> bands_;
  std::uint64_t len_ = 0;
};

}  // namespace tabulex_model::store
