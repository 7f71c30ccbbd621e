// JSON form of a cell store: {"bands": {index: {"rows": {row: {col: cell}}}},
// "len": n}, every map keyed by the decimal number in ascending order. Bands
// and rows are taken as written (a row under a band it does not belong to
// stays there), but the cell count is recomputed from the cells read.
#pragma once

#include "support/json/codec.hpp"
#include "tabulex/model/store.hpp"

template <>
struct support::json::Codec<tabulex_model::store::CellStore> {
  static void write(Writer& w, const tabulex_model::store::CellStore& store);
  static bool read(Reader& r, tabulex_model::store::CellStore& store);
};
