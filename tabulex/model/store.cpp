// Point operations, walks, bulk moves and comparison of the cell store. Bulk
// operations (taking a range, shifting lines) rebuild each touched band in one
// pass instead of moving cell by cell, with the same result as removing every
// selected cell and storing each at its new place; bands they do not touch
// stay shared.
#include "tabulex/model/store.hpp"

#include <algorithm>

namespace tabulex_model::store {

using tabulex_core::addr::MAX_COL;
using tabulex_core::addr::MAX_ROW;

namespace {

constexpr std::uint32_t band_of(std::uint32_t row) { return row >> 6; }

auto entry_less = [](const CellStore::BandEntry& e, std::uint32_t index) { return e.first < index; };

bool row_major_less(const std::pair<CellRef, Cell>& a, const std::pair<CellRef, Cell>& b) {
  return a.first < b.first;
}

}  // namespace

// ---- walks ----

Walk::Iterator Walk::begin() const {
  Iterator it;
  it.bands_ = bands_;
  it.range_ = range_;
  it.whole_ = whole_;
  if (bands_.empty()) return it;
  it.done_ = false;
  it.enter_band();
  it.settle();
  return it;
}

void Walk::Iterator::enter_band() {
  const Band& b = *bands_[band_].second;
  row_i_ = 0;
  if (!whole_) {
    auto it = std::lower_bound(b.rows().begin(), b.rows().end(), range_.start.row,
                               [](const Band::Row& r, std::uint32_t v) { return r.row < v; });
    row_i_ = static_cast<std::size_t>(it - b.rows().begin());
  }
  enter_row();
}

void Walk::Iterator::enter_row() {
  const Band& b = *bands_[band_].second;
  if (row_i_ >= b.rows().size() || (!whole_ && b.rows()[row_i_].row > range_.end.row)) {
    row_i_ = b.rows().size();
    cur_ = end_ = nullptr;
    return;
  }
  row_ = b.rows()[row_i_].row;
  std::span<const Slot> slots = b.row_slots(row_i_);
  cur_ = slots.data();
  end_ = slots.data() + slots.size();
  if (!whole_) {
    auto less = [](const Slot& s, std::uint32_t c) { return s.col < c; };
    auto greater = [](std::uint32_t c, const Slot& s) { return c < s.col; };
    cur_ = std::lower_bound(cur_, end_, range_.start.col, less);
    end_ = std::upper_bound(cur_, end_, range_.end.col, greater);
  }
}

void Walk::Iterator::settle() {
  while (cur_ == end_) {
    const Band& b = *bands_[band_].second;
    if (row_i_ < b.rows().size()) {
      ++row_i_;
      enter_row();
      continue;
    }
    if (++band_ == bands_.size()) {
      done_ = true;
      return;
    }
    enter_band();
  }
}

Walk CellStore::iter() const { return Walk(bands_, RangeRef(), true); }

Walk CellStore::iter_range(const RangeRef& range) const {
  auto first = std::lower_bound(bands_.begin(), bands_.end(), band_of(range.start.row), entry_less);
  auto last = std::lower_bound(first, bands_.end(), band_of(range.end.row) + 1, entry_less);
  return Walk(std::span<const BandEntry>(first, last), range, false);
}

// ---- point operations ----

const Band* CellStore::find_band(std::uint32_t index) const {
  auto it = std::lower_bound(bands_.begin(), bands_.end(), index, entry_less);
  if (it == bands_.end() || it->first != index) return nullptr;
  return it->second.get();
}

std::vector<CellStore::BandEntry>::iterator CellStore::band_entry(std::uint32_t index) {
  auto it = std::lower_bound(bands_.begin(), bands_.end(), index, entry_less);
  if (it == bands_.end() || it->first != index) {
    it = bands_.insert(it, {index, std::make_shared<Band>()});
  }
  return it;
}

Band& CellStore::unique(std::shared_ptr<Band>& band) {
  if (band.use_count() != 1) band = std::make_shared<Band>(*band);
  return *band;
}

const Cell* CellStore::get(std::uint32_t row, std::uint32_t col) const {
  const Band* band = find_band(band_of(row));
  return band ? band->find(row, col) : nullptr;
}

bool CellStore::has(std::uint32_t row, std::uint32_t col) const {
  const Cell* c = get(row, col);
  return c && (!c->value.is_empty() || c->formula);
}

std::span<const Slot> CellStore::row(std::uint32_t row, std::uint32_t first,
                                     std::uint32_t last) const {
  const Band* band = find_band(band_of(row));
  if (!band || first > last) return {};
  std::size_t i = band->find_row(row);
  if (i == band->rows().size()) return {};
  std::span<const Slot> slots = band->row_slots(i);
  auto lo = std::lower_bound(slots.begin(), slots.end(), first,
                             [](const Slot& s, std::uint32_t c) { return s.col < c; });
  auto hi = std::upper_bound(lo, slots.end(), last,
                             [](std::uint32_t c, const Slot& s) { return c < s.col; });
  return {lo, hi};
}

void CellStore::set(std::uint32_t row, std::uint32_t col, Cell cell) {
  if (cell.holds_nothing()) {
    remove(row, col);
    return;
  }
  auto it = band_entry(band_of(row));
  if (unique(it->second).put(row, col, std::move(cell))) ++len_;
}

std::optional<Cell> CellStore::remove(std::uint32_t row, std::uint32_t col) {
  if (!get(row, col)) return std::nullopt;
  auto it = band_entry(band_of(row));
  Band& band = unique(it->second);
  Cell out;
  band.take(row, col, out);
  if (band.rows().empty()) bands_.erase(it);
  drop_count(1);
  return out;
}

Cell* CellStore::get_mut(std::uint32_t row, std::uint32_t col) {
  if (!get(row, col)) return nullptr;
  return unique(band_entry(band_of(row))->second).find(row, col);
}

// ---- many cells ----

std::optional<RangeRef> CellStore::used_range() const {
  if (bands_.empty()) return std::nullopt;
  const Band& low = *bands_.front().second;
  const Band& high = *bands_.back().second;
  if (low.rows().empty() || high.rows().empty()) return std::nullopt;
  std::uint32_t first_col = UINT32_MAX, last_col = 0;
  bool any = false;
  for (const auto& [index, band] : bands_) {
    for (std::size_t i = 0; i < band->rows().size(); ++i) {
      std::span<const Slot> slots = band->row_slots(i);
      if (slots.empty()) continue;
      any = true;
      first_col = std::min(first_col, slots.front().col);
      last_col = std::max(last_col, slots.back().col);
    }
  }
  if (!any) return std::nullopt;
  return RangeRef::as_written({low.rows().front().row, first_col}, {high.rows().back().row, last_col});
}

template <class Pick>
void CellStore::take_where(std::size_t first, std::size_t last, Pick pick,
                           std::vector<std::pair<CellRef, Cell>>& out) {
  std::uint64_t taken = 0;
  bool emptied = false;
  for (std::size_t e = first; e < last; ++e) {
    const Band& seen = *bands_[e].second;
    bool any = false;
    for (std::size_t i = 0; i < seen.rows().size() && !any; ++i) {
      for (const Slot& s : seen.row_slots(i)) {
        if (pick(seen.rows()[i].row, s.col)) {
          any = true;
          break;
        }
      }
    }
    if (!any) continue;
    Band& band = unique(bands_[e].second);
    std::vector<Band::Row> rows;
    std::vector<Slot> slots;
    rows.reserve(band.rows_.size());
    slots.reserve(band.slots_.size());
    for (std::size_t i = 0; i < band.rows_.size(); ++i) {
      std::uint32_t row = band.rows_[i].row;
      std::size_t begin = band.row_begin(i), end = band.rows_[i].end;
      std::size_t kept_before = slots.size();
      for (std::size_t k = begin; k < end; ++k) {
        Slot& s = band.slots_[k];
        if (pick(row, s.col)) {
          out.emplace_back(CellRef{row, s.col}, std::move(static_cast<Cell&>(s)));
          ++taken;
        } else {
          slots.push_back(std::move(s));
        }
      }
      // A row emptied by this take goes; one that was empty already stays.
      if (slots.size() > kept_before || begin == end) {
        rows.push_back({row, static_cast<std::uint32_t>(slots.size())});
      }
    }
    band.rows_ = std::move(rows);
    band.slots_ = std::move(slots);
    band.trim();
    if (band.rows_.empty()) {
      bands_[e].second.reset();
      emptied = true;
    }
  }
  if (emptied) {
    std::erase_if(bands_, [](const BandEntry& e) { return !e.second; });
  }
  drop_count(taken);
}

std::vector<std::pair<CellRef, Cell>> CellStore::take_range(const RangeRef& range) {
  std::vector<std::pair<CellRef, Cell>> out;
  auto first = std::lower_bound(bands_.begin(), bands_.end(), band_of(range.start.row), entry_less);
  auto last = std::lower_bound(first, bands_.end(), band_of(range.end.row) + 1, entry_less);
  take_where(static_cast<std::size_t>(first - bands_.begin()),
             static_cast<std::size_t>(last - bands_.begin()),
             [&](std::uint32_t row, std::uint32_t col) {
               return row >= range.start.row && row <= range.end.row && col >= range.start.col &&
                      col <= range.end.col;
             },
             out);
  return out;
}

void CellStore::put_sorted(std::vector<std::pair<CellRef, Cell>>&& items) {
  if (!std::is_sorted(items.begin(), items.end(), row_major_less)) {
    std::stable_sort(items.begin(), items.end(), row_major_less);
  }
  std::size_t n = items.size();
  for (std::size_t g = 0; g < n;) {
    std::uint32_t index = band_of(items[g].first.row);
    std::size_t g_end = g;
    while (g_end < n && band_of(items[g_end].first.row) == index) ++g_end;

    auto it = std::lower_bound(bands_.begin(), bands_.end(), index, entry_less);
    bool existed = it != bands_.end() && it->first == index;
    if (!existed) it = bands_.insert(it, {index, std::make_shared<Band>()});
    Band& band = unique(it->second);
    bool had_rows = !band.rows_.empty();

    std::vector<Band::Row> rows;
    std::vector<Slot> slots;
    rows.reserve(band.rows_.size() + (g_end - g));
    slots.reserve(band.slots_.size() + (g_end - g));
    std::size_t i = 0, j = g;
    while (i < band.rows_.size() || j < g_end) {
      std::uint32_t row = UINT32_MAX;
      if (i < band.rows_.size()) row = band.rows_[i].row;
      if (j < g_end) row = std::min(row, items[j].first.row);
      bool old_row = i < band.rows_.size() && band.rows_[i].row == row;
      std::size_t k = old_row ? band.row_begin(i) : 0, k_end = old_row ? band.rows_[i].end : 0;
      bool was_empty = old_row && k == k_end;
      std::size_t row_start = slots.size();
      while (k < k_end || (j < g_end && items[j].first.row == row)) {
        bool from_old = k < k_end;
        bool from_new = j < g_end && items[j].first.row == row;
        if (from_old && from_new) {
          std::uint32_t c_old = band.slots_[k].col, c_new = items[j].first.col;
          if (c_old < c_new) from_new = false;
          if (c_new < c_old) from_old = false;
        }
        if (from_new) {
          // The same address may come twice (a file can list one row in two
          // bands); the later item wins, as repeated stores would.
          std::uint32_t col = items[j].first.col;
          while (j + 1 < g_end && items[j + 1].first == items[j].first) ++j;
          Cell& cell = items[j].second;
          ++j;
          if (from_old) {
            ++k;
            drop_count(1);
          }
          if (cell.holds_nothing()) continue;
          Slot s;
          static_cast<Cell&>(s) = std::move(cell);
          s.col = col;
          slots.push_back(std::move(s));
          ++len_;
        } else {
          slots.push_back(std::move(band.slots_[k++]));
        }
      }
      if (slots.size() > row_start || was_empty) {
        rows.push_back({row, static_cast<std::uint32_t>(slots.size())});
      }
      if (old_row) ++i;
    }
    band.rows_ = std::move(rows);
    band.slots_ = std::move(slots);
    band.trim();
    if (band.rows_.empty() && (!existed || had_rows)) {
      bands_.erase(it);
    }
    g = g_end;
  }
}

namespace {

// Moves each item `delta` lines along and drops those that leave the sheet.
template <class Line>
void move_items(std::vector<std::pair<CellRef, Cell>>& items, std::int64_t delta, Line line,
                std::int64_t limit) {
  std::erase_if(items, [&](std::pair<CellRef, Cell>& item) {
    std::int64_t to = std::int64_t{line(item.first)} + delta;
    if (to < 0 || to > limit) return true;
    line(item.first) = static_cast<std::uint32_t>(to);
    return false;
  });
}

auto row_of = [](CellRef& c) -> std::uint32_t& { return c.row; };
auto col_of = [](CellRef& c) -> std::uint32_t& { return c.col; };

}  // namespace

void CellStore::shift_rows(std::uint32_t at, std::int64_t delta) {
  std::vector<std::pair<CellRef, Cell>> items;
  take_where(0, bands_.size(), [&](std::uint32_t row, std::uint32_t) { return row >= at; }, items);
  move_items(items, delta, row_of, MAX_ROW);
  put_sorted(std::move(items));
}

void CellStore::shift_cols(std::uint32_t at, std::int64_t delta) {
  std::vector<std::pair<CellRef, Cell>> items;
  take_where(0, bands_.size(), [&](std::uint32_t, std::uint32_t col) { return col >= at; }, items);
  move_items(items, delta, col_of, MAX_COL);
  put_sorted(std::move(items));
}

void CellStore::shift_rows_in_cols(std::uint32_t first_col, std::uint32_t last_col,
                                   std::uint32_t at, std::int64_t delta) {
  auto items = take_range(RangeRef(CellRef{at, first_col}, CellRef{MAX_ROW, last_col}));
  move_items(items, delta, row_of, MAX_ROW);
  put_sorted(std::move(items));
}

void CellStore::shift_cols_in_rows(std::uint32_t first_row, std::uint32_t last_row,
                                   std::uint32_t at, std::int64_t delta) {
  auto items = take_range(RangeRef(CellRef{first_row, at}, CellRef{last_row, MAX_COL}));
  move_items(items, delta, col_of, MAX_COL);
  put_sorted(std::move(items));
}

std::vector<CellRef> CellStore::diff(const CellStore& other) const {
  std::vector<CellRef> out;
  static const Band no_band;
  auto a = bands_.begin(), b = other.bands_.begin();
  while (a != bands_.end() || b != other.bands_.end()) {
    std::uint32_t index = UINT32_MAX;
    if (a != bands_.end()) index = a->first;
    if (b != other.bands_.end()) index = std::min(index, b->first);
    const Band* band_a = &no_band;
    const Band* band_b = &no_band;
    if (a != bands_.end() && a->first == index) band_a = (a++)->second.get();
    if (b != other.bands_.end() && b->first == index) band_b = (b++)->second.get();
    if (band_a == band_b) continue;  // shared: unchanged
    for (std::size_t i = 0; i < band_a->rows().size(); ++i) {
      std::uint32_t row = band_a->rows()[i].row;
      for (const Slot& s : band_a->row_slots(i)) {
        const Slot* t = band_b->find(row, s.col);
        if (!t || !(static_cast<const Cell&>(*t) == static_cast<const Cell&>(s))) {
          out.push_back({row, s.col});
        }
      }
    }
    for (std::size_t i = 0; i < band_b->rows().size(); ++i) {
      std::uint32_t row = band_b->rows()[i].row;
      for (const Slot& s : band_b->row_slots(i)) {
        if (!band_a->find(row, s.col)) out.push_back({row, s.col});
      }
    }
  }
  return out;
}

CellStore CellStore::from_bands(std::vector<BandEntry> bands) {
  CellStore store;
  store.bands_ = std::move(bands);
  for (const auto& [index, band] : store.bands_) store.len_ += band->slots().size();
  return store;
}

}  // namespace tabulex_model::store
