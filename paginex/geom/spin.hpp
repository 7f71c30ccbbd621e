// Plain geometry of placed objects: rectangles and points in points, and
// `Spin`, a rotation in degrees with a horizontal and a vertical flip. All
// arithmetic is in 32-bit floats so that every platform turns an object onto
// the same pixels; every operation normalises the stored angle first, so a
// `Spin` filled in from elsewhere behaves as its normalised angle.
#pragma once

#include <array>
#include <string>

namespace paginex_geom {

struct Point {
  float x = 0;
  float y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  // Grown by `margin` on every side (shrunk when negative); non-finite
  // components and negative sizes of the result become 0.
  Rect expand(float margin) const;

  friend bool operator==(const Rect&, const Rect&) = default;
};

// Width and height of a bounding box.
struct Extent {
  float w = 0;
  float h = 0;
  friend bool operator==(const Extent&, const Extent&) = default;
};

// An angle brought into [0, 360); a non-finite angle gives 0.
float normalize_degrees(float deg);

struct Spin {
  float deg = 0;  // clockwise on a page whose y axis points down
  bool flip_h = false;
  bool flip_v = false;

  // `deg` normalised, the flags kept.
  static Spin make(float deg, bool flip_h, bool flip_v);

  bool is_identity() const;
  // The point moved about `centre`: flipped first, then turned.
  Point apply(Point centre, Point p) const;
  // The exact inverse of apply about the same centre.
  Point unapply(Point centre, Point p) const;
  // The axis-aligned box of `r` turned about its own centre.
  Rect bounds(const Rect& r) const;
  Extent extent(float w, float h) const;
  // [a, b, c, d, e, f] with x' = a·x + c·y + e and y' = b·x + d·y + f, the
  // centre mapping onto itself (the element order of PDF and SVG).
  std::array<float, 6> matrix(Point centre) const;
  // This item spin placed inside the accumulated spin `outer` of its group.
  Spin within(const Spin& outer) const;

  friend bool operator==(const Spin&, const Spin&) = default;
};

// Diagnostic texts, used as cache-key input: the type name and its fields in
// declaration order, floats written shortest so different values differ.
std::string to_string(const Point& p);
std::string to_string(const Rect& r);
std::string to_string(const Spin& s);

}  // namespace paginex_geom
