// Rectangles, points and spins. Every step is a 32-bit float operation in the
// order written, so results match on every platform; sin and cos are the
// 32-bit functions, which is why a quarter turn leaves cos ≈ −4.4e−8.
#include "paginex/geom/spin.hpp"

#include <cmath>

#include "paginex/geom/diag.hpp"

namespace paginex_geom {

namespace {

constexpr float RADIANS_PER_DEGREE = 0.017453292f;

float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

// Non-finite components become 0, negative sizes 0.
Rect rect_rule(Rect r) {
  r.x = finite_or_zero(r.x);
  r.y = finite_or_zero(r.y);
  r.w = finite_or_zero(r.w);
  r.h = finite_or_zero(r.h);
  if (r.w < 0) r.w = 0;
  if (r.h < 0) r.h = 0;
  return r;
}

struct Turn {
  float sin = 0;
  float cos = 1;
  float sx = 1;
  float sy = 1;
};

Turn turn_of(const Spin& s) {
  const float theta = normalize_degrees(s.deg) * RADIANS_PER_DEGREE;
  return {std::sin(theta), std::cos(theta), s.flip_h ? -1.0f : 1.0f, s.flip_v ? -1.0f : 1.0f};
}

}  // namespace

float normalize_degrees(float deg) {
  if (!std::isfinite(deg)) return 0;
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r = r + 360.0f;
  // A tiny negative angle rounds up to exactly 360 above.
  return (r >= 0 && r < 360.0f) ? r : 0.0f;
}

Rect Rect::expand(float m) const { return rect_rule({x - m, y - m, (w + m) + m, (h + m) + m}); }

Spin Spin::make(float deg, bool flip_h, bool flip_v) { return {normalize_degrees(deg), flip_h, flip_v}; }

bool Spin::is_identity() const { return normalize_degrees(deg) == 0 && !flip_h && !flip_v; }

Point Spin::apply(Point c, Point p) const {
  const Turn t = turn_of(*this);
  const float dx = p.x - c.x;
  const float dy = p.y - c.y;
  return {c.x + t.cos * t.sx * dx - t.sin * t.sy * dy, c.y + t.sin * t.sx * dx + t.cos * t.sy * dy};
}

Point Spin::unapply(Point c, Point p) const {
  const Turn t = turn_of(*this);
  const float dx = p.x - c.x;
  const float dy = p.y - c.y;
  return {c.x + t.sx * (t.cos * dx + t.sin * dy), c.y + t.sy * (-t.sin * dx + t.cos * dy)};
}

Extent Spin::extent(float w, float h) const {
  const Turn t = turn_of(*this);
  const float aw = finite_or_zero(std::fabs(w));
  const float ah = finite_or_zero(std::fabs(h));
  const float ac = std::fabs(t.cos);
  const float as = std::fabs(t.sin);
  return {aw * ac + ah * as, aw * as + ah * ac};
}

Rect Spin::bounds(const Rect& r) const {
  const Extent e = extent(r.w, r.h);
  return rect_rule({r.x + (r.w - e.w) * 0.5f, r.y + (r.h - e.h) * 0.5f, e.w, e.h});
}

std::array<float, 6> Spin::matrix(Point centre) const {
  const Turn t = turn_of(*this);
  const float a = t.sx * t.cos;
  const float b = t.sx * t.sin;
  const float c = -t.sy * t.sin;
  const float d = t.sy * t.cos;
  const float cx = finite_or_zero(centre.x);
  const float cy = finite_or_zero(centre.y);
  return {a, b, c, d, cx - (a * cx + c * cy), cy - (b * cx + d * cy)};
}

Spin Spin::within(const Spin& outer) const {
  // A group mirrored in one direction turns its items the other way.
  const float s = outer.flip_h != outer.flip_v ? -1.0f : 1.0f;
  return {normalize_degrees(outer.deg + s * deg), flip_h != outer.flip_h, flip_v != outer.flip_v};
}

namespace {
void field(std::string& out, const char* name, float v, bool first = false) {
  out += first ? " { " : ", ";
  out += name;
  out += ": ";
  append_diag_f32(out, v);
}
}  // namespace

std::string to_string(const Point& p) {
  std::string out = "Point";
  field(out, "x", p.x, true);
  field(out, "y", p.y);
  return out + " }";
}

std::string to_string(const Rect& r) {
  std::string out = "Rect";
  field(out, "x", r.x, true);
  field(out, "y", r.y);
  field(out, "w", r.w);
  field(out, "h", r.h);
  return out + " }";
}

std::string to_string(const Spin& s) {
  std::string out = "Spin";
  field(out, "deg", s.deg, true);
  out += s.flip_h ? ", flip_h: true" : ", flip_h: false";
  out += s.flip_v ? ", flip_v: true }" : ", flip_v: false }";
  return out;
}

}  // namespace paginex_geom
