// The geometry of one painted sheet view: the edges of its columns and rows
// relative to the block's origin, scaled by the page zoom. Hidden lines have
// width 0. Rebuilt every frame; lookups of the lines that meet a clip are
// binary searches, so a frame costs what is on screen, not the view's size.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "velmic/grid/draw_ops.hpp"

namespace tabulex_model::sheet {
class Sheet;
}

namespace Velmic::grid {

struct Geo {
  std::vector<float> xs;  // cols + 1 edges; xs[0] is the row-header width
  std::vector<float> ys;  // rows + 1 edges; ys[0] is the column-header height
  float head_w = 0;
  float head_h = 0;

  // Without a sheet every column is 64 and every row 20 points (times zoom).
  static Geo make(const tabulex_model::sheet::Sheet* sheet, std::uint32_t rows, std::uint32_t cols, float zoom);
  // The same into `g`, reusing its storage: a frame of a long view then
  // allocates nothing.
  static void make_into(Geo& g, const tabulex_model::sheet::Sheet* sheet, std::uint32_t rows, std::uint32_t cols,
                        float zoom);

  std::uint32_t rows() const { return ys.empty() ? 0 : static_cast<std::uint32_t>(ys.size() - 1); }
  std::uint32_t cols() const { return xs.empty() ? 0 : static_cast<std::uint32_t>(xs.size() - 1); }
  float last_x() const { return xs.empty() ? 0 : xs.back(); }
  float last_y() const { return ys.empty() ? 0 : ys.back(); }

  // The screen rectangle of a range, cut at the view's last edges; none when
  // it starts outside the view.
  std::optional<Rect> range_rect(float ox, float oy, const tabulex_core::addr::RangeRef& range) const;

  // The half-open index ranges of the columns and rows that meet [lo, hi)
  // (block coordinates): a line meets it when its far edge is above lo and its
  // near edge below hi.
  std::pair<std::uint32_t, std::uint32_t> cols_between(float lo, float hi) const;
  std::pair<std::uint32_t, std::uint32_t> rows_between(float lo, float hi) const;
  // The line under a coordinate, the first or last line when outside.
  std::uint32_t col_at(float x) const;
  std::uint32_t row_at(float y) const;
};

}  // namespace Velmic::grid
