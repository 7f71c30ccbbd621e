// The cell layer and overlays of one workbook block, painted as draw
// operations. Order: background, grid lines, fills, texts, control buttons,
// borders, headers, outer frame, then the filter buttons, the selection with
// its fill handle, the references of the formula being typed and the drag
// previews. Only the rows and columns that meet the clip are visited, and the
// overflow of a long text stops at the clip, so a frame costs what is shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "velmic/doc/blocks.hpp"
#include "velmic/formula_it/lang.hpp"
#include "velmic/grid/drag.hpp"
#include "velmic/grid/draw_ops.hpp"
#include "velmic/grid/geo.hpp"
#include "velmic/grid/sel.hpp"

namespace tabulex_model::style {
struct Style;
struct BorderLine;
}  // namespace tabulex_model::style
namespace tabulex_model::workbook {
struct Workbook;
}
namespace tabulex_model::sheet {
class Sheet;
}

namespace Velmic::grid {

namespace colors {
inline constexpr Rgba WHITE = rgb(255, 255, 255);
inline constexpr Rgba GRID = rgb(221, 225, 230);
inline constexpr Rgba HEADER_BAND = rgb(243, 244, 246);
inline constexpr Rgba HEADER_TEXT = rgb(96, 104, 115);
inline constexpr Rgba HEADER_SELECTED = rgb(214, 235, 223);
inline constexpr Rgba FILTER_ROW = rgb(33, 115, 70);
inline constexpr Rgba TEXT = rgb(31, 36, 43);
inline constexpr Rgba ERROR_TEXT = rgb(198, 40, 40);
inline constexpr Rgba FORMULA_TINT = rgb(240, 245, 255);
inline constexpr Rgba OTHER_SHEET_TINT = rgb(234, 246, 236);
inline constexpr Rgba ACCENT = rgb(33, 115, 70);
inline constexpr Rgba SEL_TINT = from_premultiplied(14, 48, 28, 22);
inline constexpr Rgba ACTIVE_FRAME = from_premultiplied(20, 69, 42, 153);
inline constexpr Rgba FILL_PREVIEW = from_premultiplied(23, 81, 49, 179);
inline constexpr Rgba MOVE_PREVIEW = from_premultiplied(26, 92, 56, 204);
inline constexpr Rgba BUTTON_FACE = rgb(243, 244, 246);
inline constexpr Rgba BUTTON_OUTLINE = rgb(170, 170, 170);
inline constexpr Rgba BUTTON_GLYPH = rgb(60, 60, 60);
inline constexpr Rgba CHECKED = rgb(29, 111, 66);
inline constexpr Rgba UNCHECKED_OUTLINE = rgb(140, 140, 140);
inline constexpr Rgba FILTER_ACTIVE_FACE = rgb(211, 227, 253);
inline constexpr Rgba FILTER_OUTLINE = rgb(160, 160, 160);
inline constexpr Rgba FILTER_GLYPH = rgb(80, 80, 80);
}  // namespace colors

struct PaintedCell {
  tabulex_core::addr::CellRef cell;  // top-left cell of a merge
  Rect rect;
  const tabulex_model::style::Style* style = nullptr;
  bool hide_text = false;
  bool merged = false;
};

// Hit zone of a cell-control button: 1 toggles a check box, 2 opens the
// popup, 3 and 4 step a spinner up and down.
struct ControlZone {
  Rect rect;
  tabulex_core::addr::CellRef cell;
  std::uint8_t code = 0;
};

struct FilterButton {
  std::uint32_t column = 0;
  Rect rect;
};

struct PaintInput {
  const tabulex_model::workbook::Workbook* wb = nullptr;
  std::size_t sheet_index = 0;
  const tabulex_model::sheet::Sheet* sheet = nullptr;
  const doc::SheetView* view = nullptr;
  const Geo* geo = nullptr;
  float ox = 0, oy = 0;
  // What is visible on screen; painting visits only what meets it.
  Rect clip{{-1e30f, -1e30f}, {1e30f, 1e30f}};
  float zoom = 1;
  formula_it::Lang lang = formula_it::Lang::It;
  const Sel* sel = nullptr;
  bool editing = false;
  std::string_view edit_buf;
  bool highlight_formulas = false;
  const Drag* drag = nullptr;
};

struct PaintOutput {
  DrawList ops;
  std::vector<PaintedCell> cells;
  std::vector<ControlZone> zones;
  std::vector<FilterButton> filters;
  std::optional<Rect> sel_rect;
  std::optional<Rect> fill_handle;  // hit rectangle, only when painted
};

PaintOutput paint_sheet(const PaintInput& in, const TextMeasurer& measure);

// The style shown for a cell. Conditional looks and table styles join here
// when their evaluators exist; until then the cell's own style is shown.
const tabulex_model::style::Style& effective_style(const tabulex_model::workbook::Workbook& wb,
                                                   const tabulex_model::sheet::Sheet& sheet, std::uint32_t row,
                                                   std::uint32_t col);
std::optional<Rgba> fill_color(const tabulex_model::style::Style& style, const tabulex_model::workbook::Workbook& wb);
// The text style of a cell's text: face, size clamped to 4–72 pt × 4/3 × zoom, colour.
TextStyle cell_text_style(const tabulex_model::style::Style& style, const tabulex_model::workbook::Workbook& wb,
                          std::optional<Rgba> override_color, float zoom);
void border_line(DrawList& ops, Vec a, Vec b, const tabulex_model::style::BorderLine& line,
                 const tabulex_model::workbook::Workbook& wb);
// The range a fill-handle drag reaches with the pointer over (row, col).
tabulex_core::addr::RangeRef fill_target(const tabulex_core::addr::RangeRef& source, std::uint32_t row,
                                         std::uint32_t col);
// The angle in degrees of a rotation value (0–180, 255 stacked); negative turns counter-clockwise.
float rotation_angle(int rotation);

}  // namespace Velmic::grid
