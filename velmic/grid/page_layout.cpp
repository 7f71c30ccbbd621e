// Sizes here are screen points: page units times the zoom, fixed spaces not.
#include "velmic/grid/page_layout.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "velmic/i18n/pick.hpp"

namespace Velmic::grid {

std::vector<Paper> papers(const doc::BlockList& blocks) {
  std::vector<Paper> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (std::holds_alternative<doc::PageBreak>(blocks[i])) {
      out.push_back({start, i + 1});
      start = i + 1;
    }
  }
  out.push_back({start, blocks.size()});
  return out;
}

float snap(float v) { return std::round(v * 32) / 32; }

Vec paper_size(const PageSetup& page, float zoom) {
  const float w = page.landscape ? page.height : page.width;
  const float h = page.landscape ? page.width : page.height;
  return {w * zoom, h * zoom};
}

float content_width(const PageSetup& page, float zoom) {
  const float across = page.landscape ? page.height : page.width;
  return (across - page.left - page.right) * zoom;
}

float paper_left(float available, float paper_w) { return std::max((available - paper_w) * 0.5f, 16.0f); }

std::string page_label(std::size_t number) { return i18n::pick("Pagina {}", "Page {}", number); }

Beside beside(const doc::SheetView& view, const Geo& geo, float content) {
  Beside b;
  b.band = view.query ? 136 : 24;
  if (view.source) b.band += 34;
  b.height = b.band + geo.last_y() + 28 + 6;
  b.text_width = std::max(content - (std::max(geo.last_x(), 260.0f) + 2 + 26) - 18, 140.0f);
  return b;
}

}  // namespace Velmic::grid
