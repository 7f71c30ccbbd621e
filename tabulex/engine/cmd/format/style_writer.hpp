// Gives many positions of one sheet new style ids, in row-major order, as
// Sheet::set_style would one by one, but storing a band's worth at a time:
// inserting cell by cell into a full band moves every cell after the
// insertion point, which makes a 2000 x 2000 range quadratic.
#pragma once

#include <utility>
#include <vector>

#include "tabulex/model/cell.hpp"
#include "tabulex/model/sheet.hpp"

namespace tabulex_engine::cmd::format {

class StyleWriter {
 public:
  explicit StyleWriter(tabulex_model::sheet::Sheet& sheet) : sheet_(sheet) {}
  StyleWriter(const StyleWriter&) = delete;
  StyleWriter& operator=(const StyleWriter&) = delete;
  ~StyleWriter() { flush(); }

  // Positions must come in row-major order; a pending position reads as
  // unchanged until the next flush.
  void put(std::uint32_t row, std::uint32_t col, tabulex_model::style::StyleId style) {
    if (!items_.empty() && (row >> 6) != (items_.back().first.row >> 6)) flush();
    const tabulex_model::cell::Cell* old = sheet_.cell(row, col);
    tabulex_model::cell::Cell next = old ? *old : tabulex_model::cell::Cell{};
    next.style = style;
    items_.emplace_back(tabulex_core::addr::CellRef{row, col}, std::move(next));
  }
  void flush() {
    if (items_.empty()) return;
    sheet_.cells.set_many(std::move(items_));
    items_.clear();
  }

 private:
  tabulex_model::sheet::Sheet& sheet_;
  std::vector<std::pair<tabulex_core::addr::CellRef, tabulex_model::cell::Cell>> items_;
};

}  // namespace tabulex_engine::cmd::format
