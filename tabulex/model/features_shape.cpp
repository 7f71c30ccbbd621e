// Ink encoding of shapes: the points text read leniently and written to a
// tenth, and the stroke width carried in the fill's red component.
#include "tabulex/model/features_shape.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "tabulex/model/sheet.hpp"

namespace tabulex_model::features {

namespace {

// Optional sign, digits with an optional point (at least one digit), an
// optional exponent; nothing else, no blanks. Excludes "inf", "nan" and hex.
bool is_plain_number(std::string_view s) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == s.size();
}

std::optional<float> plain_float(std::string_view s) {
  if (!is_plain_number(s)) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  float v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // A number beyond the float range is not a point of the stroke.
  if (r.ec != std::errc{} || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::vector<InkPoint> ink_points(std::string_view text) {
  std::vector<InkPoint> points;
  while (!text.empty()) {
    const std::size_t semi = text.find(';');
    const std::string_view piece = text.substr(0, semi);
    text = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
    const std::size_t comma = piece.find(',');
    if (comma == std::string_view::npos) continue;
    const auto x = plain_float(piece.substr(0, comma));
    const auto y = plain_float(piece.substr(comma + 1));
    if (x && y) points.push_back({*x, *y});
  }
  return points;
}

float ink_width(const style::Color& fill) {
  if (fill.kind() != style::Color::Kind::Rgb) return 2.0f;
  const auto red = static_cast<float>((fill.rgb_value() >> 16) & 0xFF);
  return red == 0 ? 1.0f : red;
}

style::Color ink_fill(double width) {
  const double limited = width >= 0.5 ? std::min(width, 40.0) : 0.5;
  const auto w = static_cast<std::uint32_t>(std::round(limited));  // halves away from zero
  return style::Color::rgb(w << 16);
}

Shape ink_shape(std::span<const InkPoint> points, double width, style::Color color, std::uint32_t id,
                const sheet::Sheet& sheet) {
  double min_x = std::numeric_limits<double>::infinity();
  double min_y = min_x;
  double max_x = -min_x;
  double max_y = -min_x;
  std::vector<InkPoint> kept;
  for (const InkPoint p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    kept.push_back(p);
    min_x = std::min(min_x, double(p.x));
    min_y = std::min(min_y, double(p.y));
    max_x = std::max(max_x, double(p.x));
    max_y = std::max(max_y, double(p.y));
  }
  if (kept.empty()) min_x = min_y = max_x = max_y = 0;
  const double left = std::max(min_x, 0.0);
  const double top = std::max(min_y, 0.0);

  Shape s;
  s.id = id;
  s.kind = ShapeKind::Ink;
  const tabulex_core::addr::CellRef cell{sheet.row_at(top), sheet.col_at(left)};
  const auto finite = [](double v) {
    return support::Finite<float>::of(static_cast<float>(v)).value_or(support::Finite<float>{0.0f});
  };
  s.anchor = Anchor{cell,
                    finite(left - sheet.col_left(cell.col)),
                    finite(top - sheet.row_top(cell.row)),
                    finite(std::max(max_x - left, 1.0)),
                    finite(std::max(max_y - top, 1.0)),
                    AnchorMode::Absolute};
  s.fill = ink_fill(width);
  s.line = color;
  for (const InkPoint p : kept) {
    if (!s.text.empty()) s.text += ';';
    fmt::format_to(std::back_inserter(s.text), "{:.1f},{:.1f}", double(p.x) - left, double(p.y) - top);
  }
  return s;
}

}  // namespace tabulex_model::features
