// The page view's arithmetic, apart from the window: sheets of paper cut at
// page breaks, paper and content sizes at the zoom, 1/32-point snapping and
// the measures of a workbook block with text beside it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "velmic/doc/block_list.hpp"
#include "velmic/grid/draw_ops.hpp"
#include "velmic/grid/geo.hpp"
#include "velmic/grid/page_setup.hpp"

namespace Velmic::grid {

// Block indexes [start, end) of one sheet of paper.
struct Paper {
  std::size_t start = 0;
  std::size_t end = 0;
  friend bool operator==(Paper, Paper) = default;
};

// Cut after every page break; never empty (an empty list gives one empty
// sheet, a break at the end an empty last sheet).
std::vector<Paper> papers(const doc::BlockList& blocks);

// The multiple of 1/32 point nearest to v, halves away from zero.
float snap(float v);
// The paper on screen: the turned page is `height` wide.
Vec paper_size(const PageSetup& page, float zoom);
// The width between the margins on screen.
float content_width(const PageSetup& page, float zoom);
// Where a paper of width `paper_w` starts in `available`: centred, at least 16 from the left.
float paper_left(float available, float paper_w);
// "Pagina {}" or "Page {}".
std::string page_label(std::size_t number);

struct Beside {
  float band = 24;       // bands above the grid
  float height = 0;      // estimated height of the workbook block
  float text_width = 0;  // width of the text column
  static constexpr float GAP = 18;
};
Beside beside(const doc::SheetView& view, const Geo& geo, float content_width);

}  // namespace Velmic::grid
