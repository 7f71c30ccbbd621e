// The window's side of the sheet painting: texts are measured with the faces
// the window loaded, and a list of draw operations is replayed into a
// toolkit draw list (rotated and slanted texts by turning their vertices).
#pragma once

#include "velmic/grid/draw_ops.hpp"

struct ImDrawList;
struct ImFont;

namespace Velmic::ui {

struct Shell;

class ToolkitMeasure final : public grid::TextMeasurer {
 public:
  explicit ToolkitMeasure(const Shell& shell) : shell_(shell) {}
  grid::TextSize measure(const grid::TextStyle& style, std::string_view text, std::optional<float> wrap) const override;

 private:
  const Shell& shell_;
};

ImFont* font_of(const Shell& shell, const grid::TextStyle& style);
void replay(ImDrawList* list, const grid::DrawList& ops, const Shell& shell);
// The toolkit's packed colour of a straight RGBA colour.
unsigned int packed(grid::Rgba c);

}  // namespace Velmic::ui
