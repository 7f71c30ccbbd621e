// Edges are prefix sums of the line sizes: the sheet's line records are
// walked once (their map holds only lines that differ from the default), so
// a view of 100,000 rows costs one pass of additions.
#include "velmic/grid/geo.hpp"

#include <algorithm>

#include "tabulex/model/sheet.hpp"

namespace Velmic::grid {

namespace {

using tabulex_model::sheet::Sheet;

// The lines the map holds (only those that differ from the default) take
// their own size; the runs of default lines between them are filled as
// start + k × step, which needs no running sum and so vectorises.
void edges(std::vector<float>& out, float start, std::uint32_t count, float default_size,
           const tabulex_model::features::LineMap* lines, float (Sheet::*size)(std::uint32_t) const, const Sheet* sheet,
           float zoom) {
  out.resize(static_cast<std::size_t>(count) + 1);
  out[0] = start;
  const float step = default_size * zoom;
  std::uint32_t i = 0;
  const auto fill_to = [&](std::uint32_t stop) {
    const float base = out[i];
    const std::uint32_t from = i;
    for (; i < stop; ++i) out[i + 1] = base + static_cast<float>(i + 1 - from) * step;
  };
  if (lines) {
    for (auto it = lines->begin(); it != lines->end() && it->first < count; ++it) {
      fill_to(it->first);
      out[i + 1] = out[i] + (sheet->*size)(i)*zoom;
      ++i;
    }
  }
  fill_to(count);
}

// The first index i in [0, n) whose edge `v[i + 1]` is above `lo`.
std::pair<std::uint32_t, std::uint32_t> between(const std::vector<float>& v, float lo, float hi) {
  if (v.size() < 2) return {0, 0};
  const auto first = std::upper_bound(v.begin() + 1, v.end(), lo) - (v.begin() + 1);
  const auto last = std::lower_bound(v.begin(), v.end() - 1, hi) - v.begin();
  const auto a = static_cast<std::uint32_t>(first);
  const auto b = static_cast<std::uint32_t>(std::max<std::ptrdiff_t>(last, first));
  return {a, b};
}

std::uint32_t line_at(const std::vector<float>& v, float p) {
  if (v.size() < 2) return 0;
  const auto n = static_cast<std::uint32_t>(v.size() - 1);
  const auto it = std::upper_bound(v.begin() + 1, v.end(), p);
  const auto i = static_cast<std::uint32_t>(it - (v.begin() + 1));
  return std::min(i, n - 1);
}

}  // namespace

Geo Geo::make(const Sheet* sheet, std::uint32_t rows, std::uint32_t cols, float zoom) {
  Geo g;
  make_into(g, sheet, rows, cols, zoom);
  return g;
}

void Geo::make_into(Geo& g, const Sheet* sheet, std::uint32_t rows, std::uint32_t cols, float zoom) {
  const float s = std::max(zoom, 0.8f);
  const bool headings = !sheet || sheet->show_headings;
  g.head_w = headings ? 34 * s : 0;
  g.head_h = headings ? 20 * s : 0;
  if (!sheet) {
    edges(g.xs, g.head_w, cols, 64, nullptr, nullptr, nullptr, zoom);
    edges(g.ys, g.head_h, rows, 20, nullptr, nullptr, nullptr, zoom);
    return;
  }
  edges(g.xs, g.head_w, cols, sheet->default_col_width, &sheet->cols, &Sheet::col_width, sheet, zoom);
  edges(g.ys, g.head_h, rows, sheet->default_row_height, &sheet->rows, &Sheet::row_height, sheet, zoom);
}

std::optional<Rect> Geo::range_rect(float ox, float oy, const tabulex_core::addr::RangeRef& range) const {
  const std::uint32_t nrows = rows();
  const std::uint32_t ncols = cols();
  if (range.start.row >= nrows || range.start.col >= ncols) return std::nullopt;
  const std::uint32_t c1 = std::min(range.end.col + 1, ncols);
  const std::uint32_t r1 = std::min(range.end.row + 1, nrows);
  return Rect{{xs[range.start.col] + ox, ys[range.start.row] + oy}, {xs[c1] + ox, ys[r1] + oy}};
}

std::pair<std::uint32_t, std::uint32_t> Geo::cols_between(float lo, float hi) const { return between(xs, lo, hi); }
std::pair<std::uint32_t, std::uint32_t> Geo::rows_between(float lo, float hi) const { return between(ys, lo, hi); }
std::uint32_t Geo::col_at(float x) const { return line_at(xs, x); }
std::uint32_t Geo::row_at(float y) const { return line_at(ys, y); }

}  // namespace Velmic::grid
