// JSON forms of cell and range addresses: {"row", "col"} and {"start", "end"}
// (or the arrays of their two members), taken exactly as written: a range is
// not normalised and indexes are not bounded beyond unsigned 32 bits. Also
// the two forms of maps keyed by cell: an object keyed by A1 text, and a list
// of [cell, value] pairs.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/json/json.hpp"
#include "tabulex/core/addr.hpp"

namespace tabulex_core::addr {

constexpr auto json_record(const CellRef*) {
  using support::json::field;
  return support::json::record<CellRef>("CellRef", field("row", &CellRef::row), field("col", &CellRef::col));
}

constexpr auto json_record(const RangeRef*) {
  using support::json::field;
  return support::json::record<RangeRef>("RangeRef", field("start", &RangeRef::start), field("end", &RangeRef::end));
}

namespace json_detail {
bool invalid_cell_key(support::json::Reader& r, std::string_view key);
}

// A map keyed by cell as a JSON object keyed by A1 text, in ascending cell
// order. Reading parses each key with CellRef::parse ("$" markers and small
// letters allowed); of several keys naming one cell, the one whose text sorts
// last by byte value wins, and a repeated key keeps its later value.
template <class V>
struct CellKeyedObject {
  using Map = std::map<CellRef, V>;
  static void write(support::json::Writer& w, const Map& m) {
    w.begin_object();
    for (const auto& [cell, v] : m) {
      w.key(cell.a1());
      support::json::Codec<V>::write(w, v);
    }
    w.end_object();
  }
  static bool read(support::json::Reader& r, Map& m) {
    std::map<std::string, V> by_text;
    if (!support::json::Codec<std::map<std::string, V>>::read(r, by_text)) return false;
    for (auto& [text, v] : by_text) {
      const auto cell = CellRef::parse(text);
      if (!cell) return json_detail::invalid_cell_key(r, text);
      m.insert_or_assign(*cell, std::move(v));
    }
    return true;
  }
};

// A map keyed by cell as a list of [cell, value] pairs in ascending cell
// order; of two pairs naming the same cell the later one wins.
template <class V>
struct CellPairList {
  using Map = std::map<CellRef, V>;
  static void write(support::json::Writer& w, const Map& m) {
    w.begin_array();
    for (const auto& [cell, v] : m) {
      w.begin_array();
      support::json::Codec<CellRef>::write(w, cell);
      support::json::Codec<V>::write(w, v);
      w.end_array();
    }
    w.end_array();
  }
  static bool read(support::json::Reader& r, Map& m) {
    std::vector<std::pair<CellRef, V>> pairs;
    if (!support::json::Codec<std::vector<std::pair<CellRef, V>>>::read(r, pairs)) return false;
    // Later pairs overwrite earlier ones, which is what a stable sort then
    // insertion in order would leave.
    for (auto& [cell, v] : pairs) m.insert_or_assign(cell, std::move(v));
    return true;
  }
};

}  // namespace tabulex_core::addr
