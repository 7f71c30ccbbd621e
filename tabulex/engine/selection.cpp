// Selection texts and navigation. The region grows by whole bordering lines
// until a pass moves no edge; the jump never walks past the used range, so a
// move across empty space costs nothing however large the sheet.
#include "tabulex/engine/selection.hpp"

#include <algorithm>

#include "tabulex/model/sheet.hpp"

namespace tabulex_engine::selection {

using tabulex_core::addr::MAX_COL;
using tabulex_core::addr::MAX_ROW;

Selection Selection::at(std::uint32_t row, std::uint32_t col) {
  const CellRef c{row, col};
  return Selection{c, {RangeRef::cell(c)}, c};
}

std::string Selection::a1() const {
  std::string out;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    if (i) out += ',';
    out += ranges[i].a1();
  }
  return out;
}

namespace {

bool overlaps(const RangeRef& a, const RangeRef& b) {
  return a.start.row <= b.end.row && b.start.row <= a.end.row && a.start.col <= b.end.col && b.start.col <= a.end.col;
}

// Occupied for the current region: a stored value or formula, or a spilled value.
bool occupied(const tabulex_model::sheet::Sheet& sheet, std::uint32_t row, std::uint32_t col) {
  if (sheet.cells.has(row, col)) return true;
  return sheet.spills.value_at(CellRef{row, col}) != nullptr;
}

bool row_occupied(const tabulex_model::sheet::Sheet& sheet, std::uint32_t row, std::uint32_t c0, std::uint32_t c1) {
  for (const auto item : sheet.cells.row(row, c0, c1)) {
    if (!item.cell.value.is_empty() || item.cell.formula) return true;
  }
  return sheet.spills.any_value_in(RangeRef::as_written(CellRef{row, c0}, CellRef{row, c1}));
}

bool col_occupied(const tabulex_model::sheet::Sheet& sheet, std::uint32_t col, std::uint32_t r0, std::uint32_t r1) {
  // Bounded by the used range: rows beyond it hold nothing.
  const auto used = sheet.used_range();
  if (!used) return false;
  r0 = std::max(r0, used->start.row);
  r1 = std::min(r1, used->end.row);
  for (std::uint64_t r = r0; r <= r1; ++r) {
    if (occupied(sheet, static_cast<std::uint32_t>(r), col)) return true;
  }
  return false;
}

bool filled(const tabulex_model::sheet::Sheet& sheet, CellRef c) {
  const auto* v = sheet.value_ref(c.row, c.col);
  return v && !v->is_empty();
}

CellRef edge_from(CellRef c, std::int64_t dr, std::int64_t dc) {
  if (dr < 0) c.row = 0;
  if (dr > 0) c.row = MAX_ROW;
  if (dc < 0) c.col = 0;
  if (dc > 0) c.col = MAX_COL;
  return c;
}

bool beyond(const RangeRef& used, CellRef c, std::int64_t dr, std::int64_t dc) {
  return (dr < 0 && c.row < used.start.row) || (dr > 0 && c.row > used.end.row) || (dc < 0 && c.col < used.start.col) ||
         (dc > 0 && c.col > used.end.col);
}

}  // namespace

void Selection::expand_merges(const tabulex_model::sheet::Sheet& sheet) {
  if (sheet.merges.empty()) return;
  for (auto& range : ranges) {
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& merged : sheet.merges) {
        if (!overlaps(range, merged)) continue;
        const RangeRef wider = range.union_with(merged);
        if (!(wider == range)) {
          range = wider;
          grew = true;
        }
      }
    }
  }
}

RangeRef current_region(const tabulex_model::sheet::Sheet& sheet, std::uint32_t row, std::uint32_t col) {
  std::uint32_t top = row, left = col, bottom = row, right = col;
  for (;;) {
    const std::uint32_t t0 = top, l0 = left, b0 = bottom, r0 = right;
    const std::uint32_t c_lo = left > 0 ? left - 1 : 0, c_hi = std::min(right + 1, MAX_COL);
    while (top > 0 && row_occupied(sheet, top - 1, c_lo, c_hi)) --top;
    while (bottom + 1 <= MAX_ROW && row_occupied(sheet, bottom + 1, c_lo, c_hi)) ++bottom;
    const std::uint32_t r_lo = top > 0 ? top - 1 : 0, r_hi = std::min(bottom + 1, MAX_ROW);
    while (left > 0 && col_occupied(sheet, left - 1, r_lo, r_hi)) --left;
    while (right + 1 <= MAX_COL && col_occupied(sheet, right + 1, r_lo, r_hi)) ++right;
    if (top == t0 && left == l0 && bottom == b0 && right == r0) break;
  }
  return RangeRef(CellRef{top, left}, CellRef{bottom, right});
}

CellRef jump(const tabulex_model::sheet::Sheet& sheet, std::uint32_t row, std::uint32_t col, std::int64_t d_row,
             std::int64_t d_col) {
  const CellRef start{row, col};
  if (d_row == 0 && d_col == 0) return start;
  const auto next = start.offset(d_row, d_col);
  if (!next) return start;
  if (filled(sheet, start) && filled(sheet, *next)) {
    CellRef at = *next;
    for (;;) {
      const auto after = at.offset(d_row, d_col);
      if (!after || !filled(sheet, *after)) return at;
      at = *after;
    }
  }
  const auto used = sheet.used_range();
  if (!used) return filled(sheet, *next) ? *next : edge_from(*next, d_row, d_col);
  CellRef at = *next;
  for (;;) {
    if (filled(sheet, at)) return at;
    if (beyond(*used, at, d_row, d_col)) return edge_from(at, d_row, d_col);
    const auto after = at.offset(d_row, d_col);
    if (!after) return at;
    at = *after;
  }
}

}  // namespace tabulex_engine::selection
