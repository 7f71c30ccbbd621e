// Streams a store to and from JSON without building a tree: each row is read
// into a list of slots, sorted only when the file did not list columns in
// order, and appended to its band.
#include "tabulex/model/store_json.hpp"

#include <algorithm>

#include "tabulex/model/cell_json.hpp"

namespace support::json {

using tabulex_model::cell::Cell;
using tabulex_model::store::Band;
using tabulex_model::store::CellStore;

namespace {

void write_u32_key(Writer& w, std::uint32_t k) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, k);
  w.key(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

void write_band(Writer& w, const Band& band) {
  w.begin_object();
  w.key("rows");
  w.begin_object();
  for (std::size_t i = 0; i < band.rows().size(); ++i) {
    write_u32_key(w, band.rows()[i].row);
    w.begin_object();
    for (auto [col, cell] : band.row_view(i)) {
      write_u32_key(w, col);
      Codec<Cell>::write(w, cell);
    }
    w.end_object();
  }
  w.end_object();
  w.end_object();
}

bool read_key(Reader& r, std::string_view text, std::uint32_t& k) { return MapKey<std::uint32_t>::parse(r, text, k); }

// Entries in the order read; sorted by key with the later of equal keys kept.
template <class T>
void order_last_wins(std::vector<std::pair<std::uint32_t, T>>& entries) {
  auto less = [](const auto& a, const auto& b) { return a.first < b.first; };
  auto not_rising = [](const auto& a, const auto& b) { return a.first >= b.first; };
  if (std::adjacent_find(entries.begin(), entries.end(), not_rising) == entries.end()) return;
  std::stable_sort(entries.begin(), entries.end(), less);
  std::vector<std::pair<std::uint32_t, T>> kept;
  kept.reserve(entries.size());
  for (auto& e : entries) {
    if (!kept.empty() && kept.back().first == e.first) {
      kept.back() = std::move(e);
    } else {
      kept.push_back(std::move(e));
    }
  }
  entries = std::move(kept);
}

bool read_row(Reader& r, std::vector<std::pair<std::uint32_t, Cell>>& cells) {
  if (!r.begin_object("a map")) return false;
  std::string_view key;
  while (r.next_member(key)) {
    std::uint32_t col = 0;
    if (!read_key(r, key, col)) return false;
    Cell cell;
    if (!Codec<Cell>::read(r, cell)) return false;
    cells.emplace_back(col, std::move(cell));
  }
  if (r.failed()) return false;
  order_last_wins(cells);
  return true;
}

using RowList = std::vector<std::pair<std::uint32_t, std::vector<std::pair<std::uint32_t, Cell>>>>;

bool read_rows(Reader& r, std::shared_ptr<Band>& band) {
  if (!r.begin_object("a map")) return false;
  RowList rows;
  std::string_view key;
  while (r.next_member(key)) {
    std::uint32_t row = 0;
    if (!read_key(r, key, row)) return false;
    rows.emplace_back(row, std::vector<std::pair<std::uint32_t, Cell>>{});
    if (!read_row(r, rows.back().second)) return false;
  }
  if (r.failed()) return false;
  order_last_wins(rows);
  band = std::make_shared<Band>();
  std::size_t total = 0;
  for (const auto& [row, cells] : rows) total += cells.size();
  band->reserve(total);
  for (auto& [row, cells] : rows) {
    band->append_row(row);
    for (auto& [col, cell] : cells) band->append_cell(col, std::move(cell));
  }
  band->trim();
  return true;
}

bool read_band(Reader& r, std::shared_ptr<Band>& band) {
  switch (r.peek()) {
    case Kind::Object: {
      if (!r.begin_object("")) return false;
      bool seen = false;
      std::string_view key;
      while (r.next_member(key)) {
        if (key != "rows") {
          if (!r.skip()) return false;
          continue;
        }
        if (seen) return r.duplicate_field("rows");
        seen = true;
        if (!read_rows(r, band)) return false;
      }
      if (r.failed()) return false;
      return seen || r.missing_field("rows");
    }
    case Kind::Array:
      if (!r.begin_array("")) return false;
      if (!r.next_element()) return !r.failed() && r.invalid_length(0, "struct Band with 1 element");
      return read_rows(r, band) && r.end_array();
    default: return r.invalid_type("struct Band");
  }
}

bool read_bands(Reader& r, std::vector<CellStore::BandEntry>& bands) {
  if (!r.begin_object("a map")) return false;
  std::string_view key;
  while (r.next_member(key)) {
    std::uint32_t index = 0;
    if (!read_key(r, key, index)) return false;
    bands.emplace_back(index, nullptr);
    if (!read_band(r, bands.back().second)) return false;
  }
  if (r.failed()) return false;
  order_last_wins(bands);
  return true;
}

}  // namespace

void Codec<CellStore>::write(Writer& w, const CellStore& store) {
  w.begin_object();
  w.key("bands");
  w.begin_object();
  for (const auto& [index, band] : store.bands()) {
    write_u32_key(w, index);
    write_band(w, *band);
  }
  w.end_object();
  w.key("len");
  w.u64(store.len());
  w.end_object();
}

bool Codec<CellStore>::read(Reader& r, CellStore& store) {
  std::vector<CellStore::BandEntry> bands;
  std::uint64_t len = 0;  // checked for its form; the count is recomputed
  switch (r.peek()) {
    case Kind::Object: {
      if (!r.begin_object("")) return false;
      bool seen_bands = false, seen_len = false;
      std::string_view key;
      while (r.next_member(key)) {
        if (key == "bands") {
          if (seen_bands) return r.duplicate_field("bands");
          seen_bands = true;
          if (!read_bands(r, bands)) return false;
        } else if (key == "len") {
          if (seen_len) return r.duplicate_field("len");
          seen_len = true;
          if (!r.read_int(len)) return false;
        } else if (!r.skip()) {
          return false;
        }
      }
      if (r.failed()) return false;
      if (!seen_bands) return r.missing_field("bands");
      if (!seen_len) return r.missing_field("len");
      break;
    }
    case Kind::Array:
      if (!r.begin_array("")) return false;
      if (!r.next_element()) return !r.failed() && r.invalid_length(0, "struct CellStore with 2 elements");
      if (!read_bands(r, bands)) return false;
      if (!r.next_element()) return !r.failed() && r.invalid_length(1, "struct CellStore with 2 elements");
      if (!r.read_int(len) || !r.end_array()) return false;
      break;
    default: return r.invalid_type("struct CellStore");
  }
  store = CellStore::from_bands(std::move(bands));
  return true;
}

}  // namespace support::json
