// Sections: colours and styles; borders; the cell layer (fills, texts,
// controls, borders, headers, frame); overlays (filter buttons, selection,
// formula references, drag previews).
#include "velmic/grid/paint.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "support/text.hpp"
#include "tabulex/core/value.hpp"
#include "tabulex/engine/display.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/style.hpp"
#include "tabulex/model/workbook.hpp"
#include "velmic/fonts/fonts.hpp"
#include "velmic/formula_it/notation.hpp"

namespace Velmic::grid {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_model::sheet::Sheet;
using tabulex_model::style::BorderLine;
using tabulex_model::style::BorderStyle;
using tabulex_model::style::HAlign;
using tabulex_model::style::Style;
using tabulex_model::style::VAlign;
using tabulex_model::workbook::Workbook;

// ---- Colours and styles

namespace {

std::optional<Rgba> resolve(const tabulex_model::style::Color& c, const Workbook& wb) {
  const auto v = c.resolve(wb.theme);
  if (!v) return std::nullopt;
  return rgb((*v)[0], (*v)[1], (*v)[2]);
}

struct CellKey {
  std::size_t operator()(CellRef c) const { return (std::size_t(c.row) << 20) ^ c.col; }
};

}  // namespace

const Style& effective_style(const Workbook& wb, const Sheet& sheet, std::uint32_t row, std::uint32_t col) {
  return wb.styles.get(sheet.style_id(row, col));
}

std::optional<Rgba> fill_color(const Style& style, const Workbook& wb) {
  if (style.fill.pattern == tabulex_model::style::PatternType::None) return std::nullopt;
  if (auto fg = resolve(style.fill.fg, wb)) return fg;
  return resolve(style.fill.bg, wb);
}

TextStyle cell_text_style(const Style& style, const Workbook& wb, std::optional<Rgba> override_color, float zoom) {
  const tabulex_model::style::Font& font = style.font;
  const int index = fonts::face_index(font.name).value_or(0);
  const fonts::Family family = fonts::family(index, font.bold, font.italic);
  TextStyle t;
  t.face = family.face;
  t.style = family.style;
  t.synthetic_italic = family.synthetic_italic;
  t.size = std::clamp(font.size, 4.0f, 72.0f) * 4.0f / 3.0f * zoom;
  t.color = override_color ? *override_color : resolve(font.color, wb).value_or(colors::TEXT);
  t.underline = font.underline != tabulex_model::style::Underline::None;
  t.strike = font.strike;
  return t;
}

float rotation_angle(int a) {
  if (a <= 0) return 0;
  if (a <= 90) return -static_cast<float>(a);
  if (a <= 180) return static_cast<float>(a - 90);
  return -90;
}

RangeRef fill_target(const RangeRef& source, std::uint32_t row, std::uint32_t col) {
  const std::uint32_t r1 = source.end.row;
  const std::uint32_t c1 = source.end.col;
  RangeRef out = source;
  if ((row > r1 && col > c1 && row - r1 < col - c1) || (row <= r1 && col > c1)) {
    out.end.col = col;
  } else if (row > r1) {
    out.end.row = row;
  }
  return out;
}

// ---- Borders

void border_line(DrawList& ops, Vec a, Vec b, const BorderLine& line, const Workbook& wb) {
  if (line.style == BorderStyle::None) return;
  const Rgba color = resolve(line.color, wb).value_or(rgb(0, 0, 0));
  switch (line.style) {
    case BorderStyle::Double: {
      const bool vertical = std::abs(a.x - b.x) < 0.5f;
      const Vec d = vertical ? Vec{1.5f, 0} : Vec{0, 1.5f};
      ops.push_back(op::Line{{a.x - d.x, a.y - d.y}, {b.x - d.x, b.y - d.y}, color, 1});
      ops.push_back(op::Line{{a.x + d.x, a.y + d.y}, {b.x + d.x, b.y + d.y}, color, 1});
      return;
    }
    case BorderStyle::Dotted:
    case BorderStyle::Hair: {
      const float len = std::hypot(b.x - a.x, b.y - a.y);
      if (len <= 0) return;
      for (float t = 0; t <= len; t += 2) {
        ops.push_back(op::Dot{{a.x + (b.x - a.x) * t / len, a.y + (b.y - a.y) * t / len}, 0.6f, color});
      }
      return;
    }
    case BorderStyle::Dashed:
    case BorderStyle::DashDot:
    case BorderStyle::DashDotDot: ops.push_back(op::Dashed{a, b, color, 1, 4, 2}); return;
    case BorderStyle::MediumDashed:
    case BorderStyle::MediumDashDot:
    case BorderStyle::MediumDashDotDot:
    case BorderStyle::SlantDashDot: ops.push_back(op::Dashed{a, b, color, 2, 4, 2}); return;
    case BorderStyle::Medium: ops.push_back(op::Line{a, b, color, 2}); return;
    case BorderStyle::Thick: ops.push_back(op::Line{a, b, color, 3}); return;
    default: ops.push_back(op::Line{a, b, color, 1}); return;
  }
}

// ---- The cell layer

namespace {

struct Painter {
  const PaintInput& in;
  const TextMeasurer& measure;
  PaintOutput& out;
  const Workbook& wb;
  const Sheet& sheet;
  const Geo& geo;
  float ox, oy;
  std::uint32_t r0, r1, c0, c1;  // visible rows and columns, half-open
  // The view's controls on the visible cells, newest first, indexed once.
  std::unordered_map<CellRef, const doc::CellControl*, CellKey> controls;

  bool on_this_sheet() const { return in.sel && in.sel->sheet == sheet.name; }

  void index_controls() {
    if (!in.view) return;
    const auto& list = in.view->controls;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      const RangeRef& r = it->range;
      const std::uint32_t rs = std::max(r.start.row, r0), re = std::min(r.end.row + 1, r1);
      const std::uint32_t cs = std::max(r.start.col, c0), ce = std::min(r.end.col + 1, c1);
      for (std::uint32_t row = rs; row < re; ++row)
        for (std::uint32_t col = cs; col < ce; ++col) controls.emplace(CellRef{row, col}, &*it);
    }
  }

  const doc::CellControl* control_at(CellRef c) const {
    const auto it = controls.find(c);
    return it == controls.end() ? nullptr : it->second;
  }

  bool col_shown(std::uint32_t j) const { return geo.xs[j + 1] - geo.xs[j] >= 0.5f; }

  void background_and_lines() {
    out.ops.push_back(
        op::FillRect{{{ox + geo.head_w, oy + geo.head_h}, {ox + geo.last_x(), oy + geo.last_y()}}, colors::WHITE});
    if (!sheet.show_gridlines) return;
    const float left = std::max(ox + geo.head_w, in.clip.min.x), right = std::min(ox + geo.last_x(), in.clip.max.x);
    const float top = std::max(oy + geo.head_h, in.clip.min.y), bottom = std::min(oy + geo.last_y(), in.clip.max.y);
    for (std::uint32_t r = r0; r <= r1 && r < geo.ys.size(); ++r)
      out.ops.push_back(op::Line{{left, oy + geo.ys[r]}, {right, oy + geo.ys[r]}, colors::GRID, 1});
    for (std::uint32_t j = c0; j <= c1 && j < geo.xs.size(); ++j)
      out.ops.push_back(op::Line{{ox + geo.xs[j], top}, {ox + geo.xs[j], bottom}, colors::GRID, 1});
  }

  void fills() {
    std::vector<RangeRef> merges_done;
    for (std::uint32_t r = r0; r < r1; ++r) {
      if (sheet.is_row_hidden(r)) continue;
      for (std::uint32_t j = c0; j < c1; ++j) {
        if (!col_shown(j)) continue;
        RangeRef range = RangeRef::cell({r, j});
        const auto merge = sheet.merge_at(r, j);
        if (merge) {
          // A merge is painted once, at its first visible cell, unless its
          // top-left cell is hidden.
          const CellRef tl = merge->start;
          if (sheet.is_row_hidden(tl.row) || (tl.col < geo.cols() && !col_shown(tl.col))) continue;
          if (std::find(merges_done.begin(), merges_done.end(), *merge) != merges_done.end()) continue;
          merges_done.push_back(*merge);
          range = *merge;
        }
        const auto rect = geo.range_rect(ox, oy, range);
        if (!rect) continue;
        const CellRef cell = range.start;
        const Style& style = effective_style(wb, sheet, cell.row, cell.col);
        if (const auto fill = fill_color(style, wb)) {
          out.ops.push_back(op::FillRect{*rect, *fill});
        } else if (const tabulex_model::cell::Cell* stored = sheet.cell(cell.row, cell.col);
                   in.highlight_formulas && stored && stored->formula) {
          const bool other = sheet.input_text(cell.row, cell.col).find('!') != std::string::npos;
          out.ops.push_back(op::FillRect{*rect, other ? colors::OTHER_SHEET_TINT : colors::FORMULA_TINT});
        } else if (merge) {
          out.ops.push_back(op::FillRect{rect->expand(-0.5f), colors::WHITE});
        }
        out.cells.push_back(PaintedCell{cell, *rect, &style, false, merge.has_value()});
      }
    }
  }

  std::string shown_text(CellRef c, const tabulex_core::value::Value& value) const {
    std::string text = tabulex_engine::display::cell_text(wb, sheet, c.row, c.col);
    if (text.empty()) return text;
    if (sheet.show_formulas && text.starts_with('=')) return formula_it::from_engine(text, in.lang);
    if (value.is_number()) return formula_it::localize_number(text, in.lang);
    return text;
  }

  // The right edge a left-placed text may run to: over empty neighbours,
  // stopping at one that holds something or is merged, or at the clip.
  float overflow_right(const PaintedCell& pc, float needed) const {
    float right = pc.rect.max.x;
    const std::uint32_t ncols = geo.cols();
    for (std::uint32_t n = pc.cell.col + 1; n < ncols; ++n) {
      const tabulex_model::cell::Cell* stored = sheet.cell(pc.cell.row, n);
      if (stored && (!stored->value.is_empty() || stored->formula)) break;
      if (sheet.merge_at(pc.cell.row, n)) break;
      right = ox + geo.xs[n + 1];
      if (right - pc.rect.min.x > needed || right >= in.clip.max.x) break;
    }
    return right;
  }

  void text_of(const PaintedCell& pc) {
    if (pc.hide_text) return;
    if (in.editing && on_this_sheet() && in.sel->active == pc.cell) return;
    const tabulex_core::value::Value value = sheet.value(pc.cell.row, pc.cell.col);
    std::string text = shown_text(pc.cell, value);
    if (const doc::CellControl* control = control_at(pc.cell)) {
      if (std::holds_alternative<doc::control::Check>(control->kind)) return;
      // A list shows its items' display texts once the control module can
      // give them; until then the cell's own text stays.
    }
    if (text.empty()) return;
    const Style& style = *pc.style;
    const auto& al = style.align;
    const std::optional<Rgba> override_color = value.is_error() ? std::optional(colors::ERROR_TEXT) : std::nullopt;
    const std::optional<float> wrap = al.wrap ? std::optional(pc.rect.width() - 6) : std::nullopt;
    const TextStyle ts = cell_text_style(style, wb, override_color, in.zoom);
    const TextSize size = measure.measure(ts, text, wrap);
    if (!size.has_rows) return;
    const float w = size.w, h = size.h;

    enum class Place { Left, Center, Right } place = Place::Left;
    switch (al.h) {
      case HAlign::General:
        place = value.is_number() ? Place::Right : (value.is_bool() || value.is_error()) ? Place::Center : Place::Left;
        break;
      case HAlign::Center:
      case HAlign::CenterAcross: place = Place::Center; break;
      case HAlign::Right: place = Place::Right; break;
      default: place = Place::Left;
    }
    const float indent = static_cast<float>(al.indent) * 9;
    const Rect& r = pc.rect;
    float x = r.min.x + 4 + indent;
    if (place == Place::Right) x = r.max.x - 4 - w - indent;
    if (place == Place::Center) x = (r.min.x + r.max.x) / 2 - w / 2;
    float y = (r.min.y + r.max.y) / 2 - h / 2;
    if (al.v == VAlign::Top) y = r.min.y + 2;
    if (al.v == VAlign::Bottom) y = r.max.y - h - 2;

    const float angle = rotation_angle(al.rotation);
    if (angle != 0) {
      // Centred on the cell: the galley's top-left is the centre less half its size.
      const Vec c = r.center();
      out.ops.push_back(
          op::Text{{c.x - w / 2, c.y - h / 2}, std::move(text), ts, wrap, angle, r.expand(-1).intersect(in.clip)});
      return;
    }
    float right = r.max.x;
    if (place == Place::Left && !al.wrap && w > r.width() - 6 && !pc.merged) right = overflow_right(pc, w + 8);
    const Rect clip = Rect{{r.min.x + 1, r.min.y + 1}, {right - 1, r.max.y - 1}}.intersect(in.clip);
    out.ops.push_back(op::Text{{x, y}, std::move(text), ts, wrap, 0, clip});
  }

  void button(const Rect& b, std::string_view glyph, float s) {
    out.ops.push_back(op::FillRect{b, colors::BUTTON_FACE, 3});
    out.ops.push_back(op::StrokeRect{b, colors::BUTTON_OUTLINE, 1, 3});
    centred_glyph(b, glyph, 0.75f * s, colors::BUTTON_GLYPH);
  }

  void centred_glyph(const Rect& b, std::string_view glyph, float size, Rgba color) {
    TextStyle ts;
    ts.size = size;
    ts.color = color;
    const TextSize m = measure.measure(ts, glyph, std::nullopt);
    const Vec c = b.center();
    out.ops.push_back(op::Text{{c.x - m.w / 2, c.y - m.h / 2}, std::string(glyph), ts, std::nullopt, 0, b.expand(2)});
  }

  void control_of(const PaintedCell& pc) {
    const doc::CellControl* control = control_at(pc.cell);
    if (!control) return;
    const Rect& r = pc.rect;
    const float s = std::clamp(r.height() - 4, 10.0f, 18.0f);
    const float mid = (r.min.y + r.max.y) / 2;
    if (std::holds_alternative<doc::control::List>(control->kind) ||
        std::holds_alternative<doc::control::Date>(control->kind)) {
      const Rect b{{r.max.x - s - 2, mid - s / 2}, {r.max.x - 2, mid + s / 2}};
      button(b, std::holds_alternative<doc::control::List>(control->kind) ? "▾" : "📅", s);
      out.zones.push_back({b, pc.cell, 2});
    } else if (std::holds_alternative<doc::control::Check>(control->kind)) {
      const tabulex_core::value::Value v = sheet.value(pc.cell.row, pc.cell.col);
      const bool checked = (v.is_number() && v.as_number() != 0) || v.as_bool();
      const Vec c = r.center();
      const Rect b{{c.x - s / 2, c.y - s / 2}, {c.x + s / 2, c.y + s / 2}};
      out.ops.push_back(op::FillRect{b, checked ? colors::CHECKED : colors::WHITE, 3});
      out.ops.push_back(op::StrokeRect{b, checked ? colors::CHECKED : colors::UNCHECKED_OUTLINE, 1.2f, 3});
      if (checked) centred_glyph(b, "✓", 0.85f * s, colors::WHITE);
      out.zones.push_back({b, pc.cell, 1});
    } else {
      const float bw = 0.9f * s, half = (r.height() - 4) / 2;
      const Rect up{{r.max.x - bw - 2, r.min.y + 2}, {r.max.x - 2, r.min.y + 2 + half}};
      const Rect down{{up.min.x, up.max.y}, {up.max.x, up.max.y + half}};
      button(up, "▴", s);
      button(down, "▾", s);
      out.zones.push_back({up, pc.cell, 3});
      out.zones.push_back({down, pc.cell, 4});
    }
  }

  void borders_of(const PaintedCell& pc) {
    const auto& b = pc.style->borders;
    const Rect& r = pc.rect;
    border_line(out.ops, r.min, {r.max.x, r.min.y}, b.top, wb);
    border_line(out.ops, {r.min.x, r.max.y}, r.max, b.bottom, wb);
    border_line(out.ops, r.min, {r.min.x, r.max.y}, b.left, wb);
    border_line(out.ops, {r.max.x, r.min.y}, r.max, b.right, wb);
  }

  bool filtered_row(std::uint32_t r) const {
    const auto& af = sheet.autofilter;
    return af && !af->criteria.empty() && r > af->range.start.row && r <= af->range.end.row;
  }

  void headers() {
    if (!sheet.show_headings) return;
    const float lastx = geo.last_x(), lasty = geo.last_y();
    out.ops.push_back(op::FillRect{{{ox, oy}, {ox + lastx, oy + geo.head_h}}, colors::HEADER_BAND});
    out.ops.push_back(op::FillRect{{{ox, oy}, {ox + geo.head_w, oy + lasty}}, colors::HEADER_BAND});
    TextStyle ts;
    ts.size = 11 * std::max(in.zoom, 0.8f);
    ts.color = colors::HEADER_TEXT;
    const std::optional<RangeRef> sel = on_this_sheet() ? std::optional(in.sel->range()) : std::nullopt;
    for (std::uint32_t j = c0; j < c1; ++j) {
      if (!col_shown(j)) continue;
      const Rect cell{{ox + geo.xs[j], oy}, {ox + geo.xs[j + 1], oy + geo.head_h}};
      if (sel && j >= sel->start.col && j <= sel->end.col)
        out.ops.push_back(op::FillRect{cell, colors::HEADER_SELECTED});
      header_text(cell, tabulex_core::addr::col_to_letters(j), ts);
      out.ops.push_back(op::Line{{cell.max.x, cell.min.y}, cell.max, colors::GRID, 1});
    }
    for (std::uint32_t r = r0; r < r1; ++r) {
      if (sheet.is_row_hidden(r)) continue;
      const Rect cell{{ox, oy + geo.ys[r]}, {ox + geo.head_w, oy + geo.ys[r + 1]}};
      if (sel && r >= sel->start.row && r <= sel->end.row)
        out.ops.push_back(op::FillRect{cell, colors::HEADER_SELECTED});
      TextStyle row_style = ts;
      if (filtered_row(r)) row_style.color = colors::FILTER_ROW;
      header_text(cell, std::to_string(r + 1), row_style);
      out.ops.push_back(op::Line{{cell.min.x, cell.max.y}, cell.max, colors::GRID, 1});
    }
    out.ops.push_back(op::Line{{ox, oy + geo.head_h}, {ox + lastx, oy + geo.head_h}, colors::GRID, 1});
    out.ops.push_back(op::Line{{ox + geo.head_w, oy}, {ox + geo.head_w, oy + lasty}, colors::GRID, 1});
  }

  void header_text(const Rect& cell, std::string text, const TextStyle& ts) {
    const TextSize m = measure.measure(ts, text, std::nullopt);
    const Vec c = cell.center();
    out.ops.push_back(
        op::Text{{c.x - m.w / 2, c.y - m.h / 2}, std::move(text), ts, std::nullopt, 0, cell.intersect(in.clip)});
  }

  // ---- Overlays

  void filter_buttons() {
    const auto& af = sheet.autofilter;
    if (!af) return;
    const std::uint32_t hr = af->range.start.row;
    if (hr >= geo.rows() || sheet.is_row_hidden(hr)) return;
    const std::uint32_t last = std::min(geo.cols() - 1, af->range.end.col);
    for (std::uint32_t j = af->range.start.col; j <= last && geo.cols() > 0; ++j) {
      const auto rect = geo.range_rect(ox, oy, RangeRef::cell({hr, j}));
      if (!rect) continue;
      const float s = std::clamp(rect->height() - 4, 10.0f, 18.0f);
      const float mid = (rect->min.y + rect->max.y) / 2;
      const Rect b{{rect->max.x - s - 2, mid - s / 2}, {rect->max.x - 2, mid + s / 2}};
      const std::uint32_t rel = j - af->range.start.col;
      const bool active =
          std::any_of(af->criteria.begin(), af->criteria.end(), [rel](const auto& c) { return c.first == rel; });
      out.ops.push_back(op::FillRect{b, active ? colors::FILTER_ACTIVE_FACE : colors::WHITE, 2});
      out.ops.push_back(op::StrokeRect{b, active ? colors::ACCENT : colors::FILTER_OUTLINE, 1, 2});
      centred_glyph(b, active ? "⧩" : "▾", 0.8f * s, active ? colors::ACCENT : colors::FILTER_GLYPH);
      out.filters.push_back({j, b});
    }
  }

  void selection() {
    if (!on_this_sheet()) return;
    const RangeRef range = in.sel->range();
    const auto rect = geo.range_rect(ox, oy, range);
    if (!rect) return;
    if (in.sel->anchor != in.sel->active) {
      out.ops.push_back(op::FillRect{*rect, colors::SEL_TINT});
      const CellRef a = in.sel->active;
      const RangeRef active = sheet.merge_at(a.row, a.col).value_or(RangeRef::cell(a));
      if (const auto ar = geo.range_rect(ox, oy, active))
        out.ops.push_back(op::StrokeRect{*ar, colors::ACTIVE_FRAME, 1});
    }
    out.ops.push_back(op::StrokeRect{*rect, colors::ACCENT, 2});
    if (!in.editing) {
      const Vec c{rect->max.x - 1, rect->max.y - 1};
      const Rect handle{{c.x - 3, c.y - 3}, {c.x + 3, c.y + 3}};
      out.ops.push_back(op::FillRect{handle, colors::ACCENT});
      out.ops.push_back(op::StrokeRect{handle, colors::WHITE, 1, 0, true});
      out.fill_handle = handle.expand(3);
    }
    out.sel_rect = *rect;
  }

  void formula_references() {
    if (!in.editing || !in.sel || !in.edit_buf.starts_with('=')) return;
    const auto refs = formula_it::references(in.edit_buf);
    const auto colors_of = formula_it::ref_colors(refs);
    for (std::size_t k = 0; k < refs.size(); ++k) {
      const std::string_view on = refs[k].sheet ? std::string_view(*refs[k].sheet) : std::string_view(in.sel->sheet);
      if (!support::text::iequals_ascii(on, sheet.name)) continue;
      const auto r = geo.range_rect(ox, oy, refs[k].range);
      if (!r) continue;
      const std::uint32_t c = colors_of[k];
      const auto ch = [c](int shift) { return static_cast<std::uint8_t>((c >> shift) & 0xFF); };
      const auto tint = [](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * 0.12)); };
      out.ops.push_back(op::FillRect{*r, from_premultiplied(tint(ch(16)), tint(ch(8)), tint(ch(0)), 31)});
      const Rect in_r = r->expand(-1);
      const Rgba solid = rgb(ch(16), ch(8), ch(0));
      dashed_rect(in_r, solid, 1.6f, 4, 3);
      for (const Vec corner : {in_r.min, Vec{in_r.max.x, in_r.min.y}, in_r.max, Vec{in_r.min.x, in_r.max.y}}) {
        out.ops.push_back(
            op::FillRect{{{corner.x - 2.5f, corner.y - 2.5f}, {corner.x + 2.5f, corner.y + 2.5f}}, solid});
      }
    }
  }

  void dashed_rect(const Rect& r, Rgba color, float width, float dash, float gap) {
    const Vec tr{r.max.x, r.min.y}, bl{r.min.x, r.max.y};
    out.ops.push_back(op::Dashed{r.min, tr, color, width, dash, gap});
    out.ops.push_back(op::Dashed{tr, r.max, color, width, dash, gap});
    out.ops.push_back(op::Dashed{r.max, bl, color, width, dash, gap});
    out.ops.push_back(op::Dashed{bl, r.min, color, width, dash, gap});
  }

  void drag_previews() {
    if (!in.drag) return;
    if (const auto* fill = std::get_if<drag::Fill>(in.drag); fill && fill->sheet == sheet.name) {
      const RangeRef target = fill_target(fill->source, fill->over.row, fill->over.col);
      if (const auto r = geo.range_rect(ox, oy, target))
        out.ops.push_back(op::StrokeRect{*r, colors::FILL_PREVIEW, 1.5f});
    }
    if (const auto* move = std::get_if<drag::Move>(in.drag); move && move->sheet == sheet.name) {
      const RangeRef s = move->source;
      const RangeRef target = RangeRef::as_written(
          move->dest, {move->dest.row + (s.end.row - s.start.row), move->dest.col + (s.end.col - s.start.col)});
      if (const auto r = geo.range_rect(ox, oy, target)) dashed_rect(r->expand(-1), colors::MOVE_PREVIEW, 2, 5, 3);
    }
  }
};

}  // namespace

PaintOutput paint_sheet(const PaintInput& in, const TextMeasurer& measure) {
  PaintOutput out;
  const Geo& geo = *in.geo;
  const auto [c0, c1] = geo.cols_between(in.clip.min.x - in.ox, in.clip.max.x - in.ox);
  const auto [r0, r1] = geo.rows_between(in.clip.min.y - in.oy, in.clip.max.y - in.oy);
  Painter p{in, measure, out, *in.wb, *in.sheet, geo, in.ox, in.oy, r0, r1, c0, c1, {}};
  p.index_controls();
  p.background_and_lines();
  p.fills();
  for (const PaintedCell& pc : out.cells) p.text_of(pc);
  for (const PaintedCell& pc : out.cells) p.control_of(pc);
  for (const PaintedCell& pc : out.cells) p.borders_of(pc);
  p.headers();
  out.ops.push_back(op::StrokeRect{{{in.ox, in.oy}, {in.ox + geo.last_x(), in.oy + geo.last_y()}}, colors::GRID, 1});
  p.filter_buttons();
  p.selection();
  p.formula_references();
  p.drag_previews();
  return out;
}

}  // namespace Velmic::grid
