// Shapes: rectangles, ellipses, lines, arrows, text boxes, icons and ink
// strokes placed by an anchor, with fill and outline colours, a text and a
// small text format. An ink stroke is a shape of kind Ink whose text holds its
// points ("x,y;x,y", relative to the box's top-left corner) and whose fill's
// red component is the stroke width. Floats in the format are always finite.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/finite.hpp"
#include "tabulex/model/color.hpp"
#include "tabulex/model/features_anchor.hpp"

namespace tabulex_model::features {

enum class ShapeKind : std::uint8_t { Rectangle, RoundedRectangle, Ellipse, Triangle, Line, Arrow, TextBox, Icon, Ink };
inline constexpr std::string_view SHAPE_KIND_NAMES[] = {"Rectangle", "RoundedRectangle", "Ellipse", "Triangle", "Line",
                                                        "Arrow",     "TextBox",          "Icon",    "Ink"};

enum class ShapeTextAlign : std::uint8_t { Left, Center, Right };
inline constexpr std::string_view SHAPE_TEXT_ALIGN_NAMES[] = {"Left", "Center", "Right"};

enum class ShapeTextAnchor : std::uint8_t { Top, Middle, Bottom };
inline constexpr std::string_view SHAPE_TEXT_ANCHOR_NAMES[] = {"Top", "Middle", "Bottom"};

struct ShapeFormat {
  bool no_line = false;
  std::optional<support::Finite<float>> font_size;  // points
  bool bold = false;
  bool italic = false;
  std::optional<std::string> font;
  std::optional<style::Color> text_color;
  // Colour and width in points of the outline around the glyphs.
  std::optional<std::pair<style::Color, support::Finite<float>>> text_outline;
  std::optional<ShapeTextAlign> align;
  std::optional<ShapeTextAnchor> anchor;  // vertical place of the text in the box
  friend bool operator==(const ShapeFormat&, const ShapeFormat&) = default;
};

struct Shape {
  std::uint32_t id = 0;  // shared id space with tables, charts, pictures, slicers
  ShapeKind kind = ShapeKind::Rectangle;
  Anchor anchor;
  style::Color fill;  // Auto: no fill; Icon: its colour; Ink: the stroke width
  style::Color line;
  std::string text;  // shown text, icon name or ink points
  ShapeFormat format;
  friend bool operator==(const Shape&, const Shape&) = default;
};

constexpr std::string_view shape_kind_name(ShapeKind kind) { return SHAPE_KIND_NAMES[static_cast<std::size_t>(kind)]; }

struct InkPoint {
  float x = 0;
  float y = 0;
  friend bool operator==(InkPoint, InkPoint) = default;
};

// The points of an ink text, in order. A piece that is not two plain numbers
// joined by one comma is skipped and the rest of the stroke kept; never fails.
std::vector<InkPoint> ink_points(std::string_view text);

// The stroke width an Ink shape's fill carries: its red component (0 taken as
// 1) for an Rgb colour, 2 for any other.
float ink_width(const style::Color& fill);

// The fill that carries a stroke width: limited to 0.5..40, rounded half away
// from zero, as the red component of an Rgb colour. NaN counts as 0.5.
style::Color ink_fill(double width);

// An Ink shape for a stroke through `points` (sheet pixels), anchored
// Absolute at the cell under its bounding box's top-left corner (raised to 0),
// at least 1 pixel each way; points that are not finite are left out.
Shape ink_shape(std::span<const InkPoint> points, double width, style::Color color, std::uint32_t id,
                const sheet::Sheet& sheet);

}  // namespace tabulex_model::features
