// Each operation becomes one or a few toolkit primitives. Strokes drawn
// inside a rectangle are inset by half their width; dashes are cut here.
#include "velmic/ui/canvas_paint.hpp"

#include <imgui.h>

#include <cmath>
#include <variant>

#include "velmic/ui/font_loading.hpp"
#include "velmic/ui/shell.hpp"

namespace Velmic::ui {

namespace {

ImVec2 v(grid::Vec p) { return {p.x, p.y}; }

void dashed(ImDrawList* list, grid::Vec a, grid::Vec b, ImU32 col, float width, float dash, float gap) {
  const float len = std::hypot(b.x - a.x, b.y - a.y);
  if (len <= 0) return;
  const float dx = (b.x - a.x) / len, dy = (b.y - a.y) / len;
  for (float t = 0; t < len; t += dash + gap) {
    const float e = std::min(t + dash, len);
    list->AddLine({a.x + dx * t, a.y + dy * t}, {a.x + dx * e, a.y + dy * e}, col, width);
  }
}

// Turns the vertices added since `first` by `degrees` about `centre`.
void turn(ImDrawList* list, int first, float degrees, ImVec2 centre) {
  const float r = degrees * 3.14159265f / 180;
  const float c = std::cos(r), s = std::sin(r);
  for (int i = first; i < list->VtxBuffer.Size; ++i) {
    ImVec2& p = list->VtxBuffer[i].pos;
    const float x = p.x - centre.x, y = p.y - centre.y;
    p = {centre.x + x * c - y * s, centre.y + x * s + y * c};
  }
}

void slant(ImDrawList* list, int first, float baseline) {
  for (int i = first; i < list->VtxBuffer.Size; ++i) {
    ImVec2& p = list->VtxBuffer[i].pos;
    p.x += (baseline - p.y) * 0.2f;
  }
}

void text(ImDrawList* list, const grid::op::Text& t, const Shell& shell) {
  if (t.clip.empty()) return;
  ImFont* font = font_of(shell, t.style);
  list->PushClipRect(v(t.clip.min), v(t.clip.max), true);
  const int first = list->VtxBuffer.Size;
  const ImU32 col = packed(t.style.color);
  const float wrap = t.wrap ? *t.wrap : 0.0f;
  const char* begin = t.text.data();
  const char* end = begin + t.text.size();
  list->AddText(font, t.style.size, v(t.at), col, begin, end, wrap);
  const ImVec2 size = font->CalcTextSizeA(t.style.size, FLT_MAX, wrap, begin, end);
  if (t.style.underline) {
    const float y = t.at.y + t.style.size * 0.95f;
    list->AddLine({t.at.x, y}, {t.at.x + size.x, y}, col, 1);
  }
  if (t.style.strike) {
    const float y = t.at.y + t.style.size * 0.55f;
    list->AddLine({t.at.x, y}, {t.at.x + size.x, y}, col, 1);
  }
  if (t.style.synthetic_italic) slant(list, first, t.at.y + size.y);
  if (t.angle != 0) turn(list, first, t.angle, {t.at.x + size.x / 2, t.at.y + size.y / 2});
  list->PopClipRect();
}

}  // namespace

unsigned int packed(grid::Rgba c) { return IM_COL32(c.r, c.g, c.b, c.a); }

ImFont* font_of(const Shell& shell, const grid::TextStyle& style) {
  // A face baked at this size draws sharp; one not baked yet is asked for.
  const bool bold_ui = style.face < 0 && (style.style & 1) != 0;
  if (!bold_ui && style.face < fonts::FACE_COUNT) {
    const Shell::SizeKey key{style.face, style.face < 0 ? 0 : style.style, size_step(style.size)};
    if (key[2] != 16 || style.face < 0) {
      if (const auto it = shell.sized.find(key); it != shell.sized.end()) {
        if (it->second) return it->second;
      } else {
        shell.wanted.insert(key);
      }
    }
  }
  if (style.face >= 0 && style.face < fonts::FACE_COUNT) {
    if (ImFont* f = shell.faces[style.face][style.style]) return f;
    if (ImFont* f = shell.faces[style.face][0]) return f;
  }
  if (style.face < 0 && (style.style & 1) && shell.ui_bold) return shell.ui_bold;
  return shell.ui_font ? shell.ui_font : ImGui::GetFont();
}

grid::TextSize ToolkitMeasure::measure(const grid::TextStyle& style, std::string_view s,
                                       std::optional<float> wrap) const {
  const ImFont* font = font_of(shell_, style);
  const ImVec2 size = font->CalcTextSizeA(style.size, FLT_MAX, wrap ? *wrap : 0.0f, s.data(), s.data() + s.size());
  return {size.x, size.y, !s.empty()};
}

void replay(ImDrawList* list, const grid::DrawList& ops, const Shell& shell) {
  for (const grid::DrawOp& op : ops) {
    if (const auto* f = std::get_if<grid::op::FillRect>(&op)) {
      list->AddRectFilled(v(f->rect.min), v(f->rect.max), packed(f->color), f->radius);
    } else if (const auto* s = std::get_if<grid::op::StrokeRect>(&op)) {
      const float d = s->outside ? -s->width / 2 : s->width / 2;
      list->AddRect({s->rect.min.x + d, s->rect.min.y + d}, {s->rect.max.x - d, s->rect.max.y - d}, packed(s->color),
                    s->radius, 0, s->width);
    } else if (const auto* l = std::get_if<grid::op::Line>(&op)) {
      list->AddLine(v(l->a), v(l->b), packed(l->color), l->width);
    } else if (const auto* d = std::get_if<grid::op::Dashed>(&op)) {
      dashed(list, d->a, d->b, packed(d->color), d->width, d->dash, d->gap);
    } else if (const auto* dot = std::get_if<grid::op::Dot>(&op)) {
      list->AddCircleFilled(v(dot->center), dot->radius, packed(dot->color), 6);
    } else if (const auto* t = std::get_if<grid::op::Text>(&op)) {
      text(list, *t, shell);
    }
  }
}

}  // namespace Velmic::ui
