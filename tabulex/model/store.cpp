// Point operations, walks, bulk moves and comparison of the cell store. Bulk
// operations (taking a range, shifting lines) rebuild each touched band in one
// pass instead of moving cell by cell, with the same result as removing every
// selected cell and storing each at its new place; bands they do not touch
// stay shared.
#include "tabulex/model/store.hpp"

#include <algorithm>
#include <bit>
#include <cassert>

#include "tabulex/model/store_numbers.hpp"

namespace tabulex_model::store {

using tabulex_core::addr::MAX_COL;
using tabulex_core::addr::MAX_ROW;

namespace {

constexpr std::uint32_t band_of(std::uint32_t row) { return row >> 6; }

auto chunk_less = [](const ChunkEntry& e, std::uint64_t chunk) { return e.first < chunk; };

bool row_major_less(const std::pair<CellRef, Cell>& a, const std::pair<CellRef, Cell>& b) { return a.first < b.first; }

// Range of positions [lo, hi) of the columns first..last within [b, e).
std::pair<std::size_t, std::size_t> col_span(const Band& band, std::size_t b, std::size_t e, std::uint32_t first,
                                             std::uint32_t last) {
  auto begin = band.cols().begin();
  auto lo = std::lower_bound(begin + static_cast<std::ptrdiff_t>(b), begin + static_cast<std::ptrdiff_t>(e), first);
  auto hi = std::upper_bound(lo, begin + static_cast<std::ptrdiff_t>(e), last);
  return {static_cast<std::size_t>(lo - begin), static_cast<std::size_t>(hi - begin)};
}

}  // namespace

// ---- walks ----

Walk::Iterator Walk::begin() const {
  Iterator it;
  it.dir_ = dir_;
  it.range_ = range_;
  it.whole_ = whole_;
  if (!dir_ || dir_->empty()) return it;
  std::uint64_t first = whole_ ? 0 : band_of(range_.start.row);
  auto c = std::lower_bound(dir_->begin(), dir_->end(), first >> 6, chunk_less);
  it.chunk_ = static_cast<std::size_t>(c - dir_->begin());
  it.slot_ = (c != dir_->end() && c->first == (first >> 6)) ? first & 63 : 0;
  if (it.find_band(false)) {
    it.enter_band();
    it.settle();
  }
  return it;
}

bool Walk::Iterator::find_band(bool advance) {
  if (advance) ++slot_;
  const std::uint64_t last = whole_ ? UINT64_MAX : band_of(range_.end.row);
  for (; chunk_ < dir_->size(); ++chunk_, slot_ = 0) {
    const ChunkEntry& e = (*dir_)[chunk_];
    for (; slot_ < 64; ++slot_) {
      if (!e.second->bands[slot_]) continue;
      if (std::uint64_t{e.first} * 64 + slot_ > last) {
        band_ = nullptr;
        return false;
      }
      band_ = e.second->bands[slot_].get();
      return true;
    }
  }
  band_ = nullptr;
  return false;
}

void Walk::Iterator::enter_band() {
  row_i_ = 0;
  if (!whole_) {
    auto it = std::lower_bound(band_->rows().begin(), band_->rows().end(), range_.start.row,
                               [](const Band::Row& r, std::uint32_t v) { return r.row < v; });
    row_i_ = static_cast<std::size_t>(it - band_->rows().begin());
  }
  enter_row();
}

void Walk::Iterator::enter_row() {
  const auto& rows = band_->rows();
  if (row_i_ >= rows.size() || (!whole_ && rows[row_i_].row > range_.end.row)) {
    row_i_ = rows.size();
    cur_ = end_ = 0;
    return;
  }
  row_ = rows[row_i_].row;
  cur_ = band_->row_begin(row_i_);
  end_ = rows[row_i_].end;
  if (!whole_) std::tie(cur_, end_) = col_span(*band_, cur_, end_, range_.start.col, range_.end.col);
}

void Walk::Iterator::settle() {
  while (band_ && cur_ == end_) {
    if (row_i_ < band_->rows().size()) {
      ++row_i_;
      enter_row();
      continue;
    }
    if (!find_band(true)) return;
    enter_band();
  }
}

Walk CellStore::iter() const { return Walk(dir_.get(), RangeRef(), true); }
Walk CellStore::iter_range(const RangeRef& range) const { return Walk(dir_.get(), range, false); }

// ---- bands ----

const Band* CellStore::find_band(std::uint32_t index) const {
  if (!dir_) return nullptr;
  // Chunks usually run without gaps from the first: try the chunk's own place.
  std::uint32_t chunk = index >> 6;
  if (chunk < dir_->size() && (*dir_)[chunk].first == chunk) {
    return (*dir_)[chunk].second->bands[index & 63].get();
  }
  auto it = std::lower_bound(dir_->begin(), dir_->end(), std::uint64_t{index >> 6}, chunk_less);
  if (it == dir_->end() || it->first != (index >> 6)) return nullptr;
  return it->second->bands[index & 63].get();
}

Band& CellStore::unique_band(std::uint32_t index) {
  if (!dir_) {
    dir_ = std::make_shared<Directory>();
  } else if (dir_.use_count() != 1) {
    dir_ = std::make_shared<Directory>(*dir_);
  }
  auto it = std::lower_bound(dir_->begin(), dir_->end(), std::uint64_t{index >> 6}, chunk_less);
  if (it == dir_->end() || it->first != (index >> 6)) {
    it = dir_->insert(it, {index >> 6, std::make_shared<Chunk>()});
  } else if (it->second.use_count() != 1) {
    it->second = std::make_shared<Chunk>(*it->second);
  }
  std::shared_ptr<Band>& slot = it->second->bands[index & 63];
  if (!slot) {
    slot = std::make_shared<Band>();
  } else if (slot.use_count() != 1) {
    slot = std::make_shared<Band>(*slot);
  }
  return *slot;
}

// Only after unique_band(index): the directory and chunk are this store's own.
void CellStore::drop_band(std::uint32_t index) {
  auto it = std::lower_bound(dir_->begin(), dir_->end(), std::uint64_t{index >> 6}, chunk_less);
  it->second->bands[index & 63].reset();
  auto& bands = it->second->bands;
  if (std::none_of(bands.begin(), bands.end(), [](const auto& b) { return bool(b); })) {
    dir_->erase(it);
  }
}

std::vector<std::uint32_t> CellStore::band_indexes(std::uint64_t first, std::uint64_t last) const {
  std::vector<std::uint32_t> out;
  if (first > UINT32_MAX) return out;
  for_each_band(static_cast<std::uint32_t>(first),
                static_cast<std::uint32_t>(std::min<std::uint64_t>(last, UINT32_MAX)),
                [&](std::uint32_t index, const Band&) { out.push_back(index); });
  return out;
}

std::vector<CellStore::BandEntry> CellStore::bands() const {
  std::vector<BandEntry> out;
  if (!dir_) return out;
  for (const auto& [c, chunk] : *dir_) {
    for (std::uint32_t s = 0; s < 64; ++s) {
      if (chunk->bands[s]) out.emplace_back(c * 64 + s, chunk->bands[s]);
    }
  }
  return out;
}

CellStore CellStore::from_bands(std::vector<BandEntry> bands) {
  assert(std::adjacent_find(bands.begin(), bands.end(),
                            [](const BandEntry& a, const BandEntry& b) { return a.first >= b.first; }) == bands.end());
  assert(bands.empty() || bands.back().first <= band_of(MAX_ROW));
  CellStore store;
  store.dir_ = std::make_shared<Directory>();
  for (auto& [index, band] : bands) {
    store.len_ += band->size();
    Directory& dir = *store.dir_;
    if (dir.empty() || dir.back().first != (index >> 6)) dir.emplace_back(index >> 6, std::make_shared<Chunk>());
    dir.back().second->bands[index & 63] = std::move(band);
  }
  return store;
}

// ---- point operations ----

const Cell* CellStore::get(std::uint32_t row, std::uint32_t col) const {
  assert(row <= MAX_ROW && col <= MAX_COL);
  const Band* band = find_band(band_of(row));
  return band ? band->cell_at(row, col) : nullptr;
}

bool CellStore::has(std::uint32_t row, std::uint32_t col) const {
  const Cell* c = get(row, col);
  return c && (!c->value.is_empty() || c->formula);
}

RowView CellStore::row(std::uint32_t row, std::uint32_t first, std::uint32_t last) const {
  assert(row <= MAX_ROW);
  const Band* band = find_band(band_of(row));
  if (!band || first > last) return {};
  std::size_t i = band->find_row(row);
  if (i == band->rows().size()) return {};
  auto [lo, hi] = col_span(*band, band->row_begin(i), band->rows()[i].end, first, last);
  return {band->cols().data() + lo, band->cells().data() + lo, hi - lo};
}

void CellStore::set(std::uint32_t row, std::uint32_t col, Cell cell) {
  assert(row <= MAX_ROW && col <= MAX_COL);
  settle();
  if (cell.holds_nothing()) {
    remove(row, col);
    return;
  }
  if (unique_band(band_of(row)).put(row, col, std::move(cell))) ++len_;
}

std::optional<Cell> CellStore::remove(std::uint32_t row, std::uint32_t col) {
  settle();
  if (!get(row, col)) return std::nullopt;
  Band& band = unique_band(band_of(row));
  Cell out;
  band.take(row, col, out);
  if (band.rows().empty()) drop_band(band_of(row));
  drop_count(1);
  return out;
}

Cell* CellStore::get_mut(std::uint32_t row, std::uint32_t col) {
  settle();
  if (!get(row, col)) return nullptr;
  Band& band = unique_band(band_of(row));
  lent_ = CellRef{row, col};
  return &band.cells_[band.find(row, col)];
}

void CellStore::settle() {
  if (!lent_) return;
  const CellRef at = *lent_;
  lent_.reset();
  const Band* seen = find_band(band_of(at.row));
  if (!seen || !seen->has_numbers()) return;
  const std::size_t p = seen->find(at.row, at.col);
  if (p == seen->size()) return;
  // Most writes (a computed value into a formula cell) keep the code: the
  // band then stays shared with any copy taken since.
  const double code = numbers::code_of(seen->cells()[p]);
  if (std::bit_cast<std::uint64_t>(code) == std::bit_cast<std::uint64_t>(seen->numbers()[p])) return;
  unique_band(band_of(at.row)).number_replaced(p);
}

// ---- many cells ----

template <class Item, class Apply>
void CellStore::update_sorted(std::vector<Item>& items, Apply apply) {
  settle();
  for (std::size_t g = 0; g < items.size();) {
    const std::uint32_t index = band_of(items[g].first.row);
    std::size_t g_end = g;
    while (g_end < items.size() && band_of(items[g_end].first.row) == index) ++g_end;
    if (find_band(index)) {
      Band& band = unique_band(index);
      for (; g < g_end; ++g) {
        const std::size_t p = band.find(items[g].first.row, items[g].first.col);
        if (p == band.size()) continue;
        apply(band.cells_[p], items[g]);
        band.number_replaced(p);
      }
    }
    g = g_end;
  }
}

void CellStore::set_formulas(std::vector<std::pair<CellRef, std::shared_ptr<const cell::Formula>>>&& items) {
  update_sorted(items, [](Cell& cell, auto& item) { cell.formula = std::move(item.second); });
}

void CellStore::set_values(std::vector<std::pair<CellRef, tabulex_core::value::Value>>&& items) {
  update_sorted(items, [](Cell& cell, auto& item) { cell.value = std::move(item.second); });
}

std::optional<RangeRef> CellStore::used_range() const {
  if (!dir_ || dir_->empty()) return std::nullopt;
  std::vector<BandEntry> all = bands();
  const Band& low = *all.front().second;
  const Band& high = *all.back().second;
  if (low.rows().empty() || high.rows().empty()) return std::nullopt;
  std::uint32_t first_col = UINT32_MAX, last_col = 0;
  bool any = false;
  for (const auto& [index, band] : all) {
    for (std::size_t i = 0; i < band->rows().size(); ++i) {
      std::size_t b = band->row_begin(i), e = band->rows()[i].end;
      if (b == e) continue;
      any = true;
      first_col = std::min(first_col, band->cols()[b]);
      last_col = std::max(last_col, band->cols()[e - 1]);
    }
  }
  if (!any) return std::nullopt;
  return RangeRef::as_written({low.rows().front().row, first_col}, {high.rows().back().row, last_col});
}

template <class Pick>
void CellStore::take_where(const std::vector<std::uint32_t>& indexes, Pick pick,
                           std::vector<std::pair<CellRef, Cell>>& out) {
  std::uint64_t taken = 0;
  for (std::uint32_t index : indexes) {
    const Band& seen = *find_band(index);
    bool any = false;
    for (std::size_t i = 0; i < seen.rows().size() && !any; ++i) {
      for (std::size_t p = seen.row_begin(i); p < seen.rows()[i].end; ++p) {
        if (pick(seen.rows()[i].row, seen.cols()[p])) {
          any = true;
          break;
        }
      }
    }
    if (!any) continue;
    Band& band = unique_band(index);
    Band kept;
    kept.rows_.reserve(band.rows_.size());
    kept.reserve(band.size());
    for (std::size_t i = 0; i < band.rows_.size(); ++i) {
      std::uint32_t row = band.rows_[i].row;
      std::size_t begin = band.row_begin(i), end = band.rows_[i].end;
      std::size_t kept_before = kept.size();
      kept.rows_.push_back({row, static_cast<std::uint32_t>(kept_before)});
      for (std::size_t p = begin; p < end; ++p) {
        if (pick(row, band.cols_[p])) {
          out.emplace_back(CellRef{row, band.cols_[p]}, std::move(band.cells_[p]));
          ++taken;
        } else {
          kept.cols_.push_back(band.cols_[p]);
          kept.cells_.push_back(std::move(band.cells_[p]));
        }
      }
      kept.rows_.back().end = static_cast<std::uint32_t>(kept.size());
      // A row emptied by this take goes; one that was empty already stays.
      if (kept.size() == kept_before && begin != end) kept.rows_.pop_back();
    }
    kept.rebuild_numbers();
    kept.trim();
    kept.index_rows();
    band = std::move(kept);
    if (band.rows_.empty()) drop_band(index);
  }
  drop_count(taken);
}

std::vector<std::pair<CellRef, Cell>> CellStore::take_range(const RangeRef& range) {
  settle();
  std::vector<std::pair<CellRef, Cell>> out;
  take_where(
      band_indexes(band_of(range.start.row), band_of(range.end.row)),
      [&](std::uint32_t row, std::uint32_t col) {
        return row >= range.start.row && row <= range.end.row && col >= range.start.col && col <= range.end.col;
      },
      out);
  return out;
}

void CellStore::set_many(std::vector<std::pair<CellRef, Cell>>&& items) {
  settle();
  put_sorted(std::move(items));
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

    const Band* before = find_band(index);
    bool existed = before != nullptr;
    bool had_rows = existed && !before->rows().empty();
    Band& band = unique_band(index);

    Band merged;
    merged.rows_.reserve(band.rows_.size() + (g_end - g));
    merged.reserve(band.size() + (g_end - g));
    std::size_t i = 0, j = g;
    while (i < band.rows_.size() || j < g_end) {
      std::uint32_t row = UINT32_MAX;
      if (i < band.rows_.size()) row = band.rows_[i].row;
      if (j < g_end) row = std::min(row, items[j].first.row);
      bool old_row = i < band.rows_.size() && band.rows_[i].row == row;
      std::size_t k = old_row ? band.row_begin(i) : 0, k_end = old_row ? band.rows_[i].end : 0;
      bool was_empty = old_row && k == k_end;
      std::size_t row_start = merged.size();
      merged.rows_.push_back({row, static_cast<std::uint32_t>(row_start)});
      while (k < k_end || (j < g_end && items[j].first.row == row)) {
        bool from_old = k < k_end;
        bool from_new = j < g_end && items[j].first.row == row;
        if (from_old && from_new) {
          std::uint32_t c_old = band.cols_[k], c_new = items[j].first.col;
          if (c_old < c_new) from_new = false;
          if (c_new < c_old) from_old = false;
        }
        if (!from_new) {
          merged.cols_.push_back(band.cols_[k]);
          merged.cells_.push_back(std::move(band.cells_[k++]));
          continue;
        }
        // The same address may come twice (a file can list one row in two
        // bands); the later item wins, as repeated stores would.
        while (j + 1 < g_end && items[j + 1].first == items[j].first) ++j;
        std::uint32_t col = items[j].first.col;
        Cell& cell = items[j++].second;
        if (from_old) {
          ++k;
          drop_count(1);
        }
        if (cell.holds_nothing()) continue;
        merged.cols_.push_back(col);
        merged.cells_.push_back(std::move(cell));
        ++len_;
      }
      merged.rows_.back().end = static_cast<std::uint32_t>(merged.size());
      if (merged.size() == row_start && !was_empty) merged.rows_.pop_back();
      if (old_row) ++i;
    }
    merged.rebuild_numbers();
    merged.trim();
    merged.index_rows();
    band = std::move(merged);
    if (band.rows_.empty() && (!existed || had_rows)) drop_band(index);
    g = g_end;
  }
}

namespace {

// Moves each item `delta` lines along and drops those that leave the sheet.
template <class Line>
void move_items(std::vector<std::pair<CellRef, Cell>>& items, std::int64_t delta, Line line, std::int64_t limit) {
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
  settle();
  std::vector<std::pair<CellRef, Cell>> items;
  take_where(
      band_indexes(0, UINT64_MAX), [&](std::uint32_t row, std::uint32_t) { return row >= at; }, items);
  move_items(items, delta, row_of, MAX_ROW);
  put_sorted(std::move(items));
}

void CellStore::shift_cols(std::uint32_t at, std::int64_t delta) {
  settle();
  std::vector<std::pair<CellRef, Cell>> items;
  take_where(
      band_indexes(0, UINT64_MAX), [&](std::uint32_t, std::uint32_t col) { return col >= at; }, items);
  move_items(items, delta, col_of, MAX_COL);
  put_sorted(std::move(items));
}

void CellStore::shift_rows_in_cols(std::uint32_t first_col, std::uint32_t last_col, std::uint32_t at,
                                   std::int64_t delta) {
  settle();
  auto items = take_range(RangeRef(CellRef{at, first_col}, CellRef{MAX_ROW, last_col}));
  move_items(items, delta, row_of, MAX_ROW);
  put_sorted(std::move(items));
}

void CellStore::shift_cols_in_rows(std::uint32_t first_row, std::uint32_t last_row, std::uint32_t at,
                                   std::int64_t delta) {
  settle();
  auto items = take_range(RangeRef(CellRef{first_row, at}, CellRef{last_row, MAX_COL}));
  move_items(items, delta, col_of, MAX_COL);
  put_sorted(std::move(items));
}

namespace {

// Appends the addresses of `a`'s cells that `b` lacks or holds differently,
// then of `b`'s cells that `a` lacks.
void diff_bands(const Band& a, const Band& b, std::vector<CellRef>& out) {
  for (std::size_t i = 0; i < a.rows().size(); ++i) {
    std::uint32_t row = a.rows()[i].row;
    for (std::size_t p = a.row_begin(i); p < a.rows()[i].end; ++p) {
      std::size_t q = b.find(row, a.cols()[p]);
      if (q == b.size() || !(a.cells()[p] == b.cells()[q])) out.push_back({row, a.cols()[p]});
    }
  }
  for (std::size_t i = 0; i < b.rows().size(); ++i) {
    std::uint32_t row = b.rows()[i].row;
    for (std::size_t p = b.row_begin(i); p < b.rows()[i].end; ++p) {
      if (a.find(row, b.cols()[p]) == a.size()) out.push_back({row, b.cols()[p]});
    }
  }
}

}  // namespace

std::vector<CellRef> CellStore::diff(const CellStore& other) const {
  std::vector<CellRef> out;
  if (dir_ == other.dir_) return out;
  static const Directory no_chunks;
  static const Band no_band;
  const Directory& da = dir_ ? *dir_ : no_chunks;
  const Directory& db = other.dir_ ? *other.dir_ : no_chunks;
  auto a = da.begin(), b = db.begin();
  while (a != da.end() || b != db.end()) {
    std::uint32_t c = UINT32_MAX;
    if (a != da.end()) c = a->first;
    if (b != db.end()) c = std::min(c, b->first);
    const Chunk* ca = (a != da.end() && a->first == c) ? (a++)->second.get() : nullptr;
    const Chunk* cb = (b != db.end() && b->first == c) ? (b++)->second.get() : nullptr;
    if (ca == cb) continue;  // shared: unchanged
    for (std::size_t s = 0; s < 64; ++s) {
      const Band* ba = ca ? ca->bands[s].get() : nullptr;
      const Band* bb = cb ? cb->bands[s].get() : nullptr;
      if (ba == bb) continue;
      diff_bands(ba ? *ba : no_band, bb ? *bb : no_band, out);
    }
  }
  return out;
}

}  // namespace tabulex_model::store
