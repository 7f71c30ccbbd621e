// The workbook the compound-document benchmarks share: a block "Cartella1"
// with one sheet "Dati" of rows x cols cells, 40 % of them short texts and
// the rest numbers, written directly into the sheet.
#pragma once

#include <cstdint>
#include <string>

#include "tabulex/model/cell.hpp"
#include "tabulex/model/sheet.hpp"
#include "velmic/doc/document.hpp"

// False when the workbook block could not be made.
inline bool add_data_workbook(Velmic::doc::Document& d, std::uint32_t rows, std::uint32_t cols) {
  using tabulex_core::value::Value;
  using tabulex_model::cell::Cell;
  if (!d.insert_book(0, "Cartella1", {"Dati"}, 30, 10)) return false;
  return d.sheet_mut("Dati", [&](tabulex_model::sheet::Sheet& sheet) {
    for (std::uint32_t r = 0; r < rows; ++r) {
      for (std::uint32_t c = 0; c < cols; ++c) {
        const bool text = (r * cols + c) % 5 < 2;
        sheet.cells.set(r, c,
                        Cell::of(text ? Value::text("item " + std::to_string(r * 7 + c)) : Value::number(r * 0.5 + c)));
      }
    }
  });
}
