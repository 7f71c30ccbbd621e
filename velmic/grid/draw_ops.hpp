// What the sheet canvas paints, as a list of plain draw operations in screen
// points, so the painting can be tested without a window and the window only
// replays the list. Colours are straight (not premultiplied) RGBA; colours
// given premultiplied go through `from_premultiplied` once, here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Velmic::grid {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(Rgba, Rgba) = default;
};

constexpr Rgba rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 255}; }

// A premultiplied colour as a straight one. Some given colours have a channel
// above their alpha, which no premultiplied colour can have: those are read
// as straight colours already, so they keep their hue instead of saturating.
constexpr Rgba from_premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (a == 0) return {0, 0, 0, 0};
  if (r > a || g > a || b > a) return {r, g, b, a};
  const auto un = [a](std::uint8_t c) { return static_cast<std::uint8_t>((c * 255 + a / 2) / a); };
  return {un(r), un(g), un(b), a};
}

struct Vec {
  float x = 0, y = 0;
  friend bool operator==(Vec, Vec) = default;
};

struct Rect {
  Vec min, max;
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
  Rect expand(float d) const { return {{min.x - d, min.y - d}, {max.x + d, max.y + d}}; }
  Rect intersect(const Rect& o) const {
    return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
  }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  bool overlaps(const Rect& o) const { return !intersect(o).empty(); }
  bool contains(Vec p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The face a text is drawn with: `face` -1 is the interface's proportional
// font, 0..6 the families of the font table (style: bit 0 bold, bit 1 italic).
struct TextStyle {
  int face = -1;
  int style = 0;
  bool synthetic_italic = false;
  float size = 13;  // points on screen
  Rgba color{};
  bool underline = false;
  bool strike = false;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextSize {
  float w = 0, h = 0;
  bool has_rows = true;
};

// Lays out a text as the window will: the painting places texts by their size.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual TextSize measure(const TextStyle& style, std::string_view text, std::optional<float> wrap) const = 0;
};

namespace op {
struct FillRect {
  Rect rect;
  Rgba color;
  float radius = 0;
};
// Stroked inside the rectangle's edge unless `outside`.
struct StrokeRect {
  Rect rect;
  Rgba color;
  float width = 1;
  float radius = 0;
  bool outside = false;
};
struct Line {
  Vec a, b;
  Rgba color;
  float width = 1;
};
struct Dashed {
  Vec a, b;
  Rgba color;
  float width = 1;
  float dash = 4, gap = 2;
};
struct Dot {
  Vec center;
  float radius = 0;
  Rgba color;
};
// A text whose galley's top-left corner is at `at`, turned by `angle` degrees
// (negative: counter-clockwise on screen) about that corner's galley centre.
struct Text {
  Vec at;
  std::string text;
  TextStyle style;
  std::optional<float> wrap;
  float angle = 0;
  Rect clip;
};
}  // namespace op

using DrawOp = std::variant<op::FillRect, op::StrokeRect, op::Line, op::Dashed, op::Dot, op::Text>;
using DrawList = std::vector<DrawOp>;

}  // namespace Velmic::grid
