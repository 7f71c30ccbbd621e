// Colour resolution and the HSL tint arithmetic. All arithmetic is in doubles
// and every rounding is half away from zero, so results match byte for byte
// across machines.
#include "tabulex/model/color.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "tabulex/model/theme.hpp"

namespace tabulex_model::style {

namespace {

Rgb split(std::uint32_t v) {
  return {static_cast<std::uint8_t>((v >> 16) & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
          static_cast<std::uint8_t>(v & 0xFF)};
}

std::uint8_t to_byte(double unit) {
  double scaled = std::round(unit * 255.0);  // std::round rounds halves away from zero
  return static_cast<std::uint8_t>(std::clamp(scaled, 0.0, 255.0));
}

double hue_channel(double p, double q, double u) {
  if (u < 0) u += 1;
  if (u > 1) u -= 1;
  if (u < 1.0 / 6) return p + (q - p) * 6 * u;
  if (u < 0.5) return q;
  if (u < 2.0 / 3) return p + (q - p) * (2.0 / 3 - u) * 6;
  return p;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

Rgb apply_tint(Rgb rgb, double t) {
  if (t == 0) return rgb;
  double r = rgb[0] / 255.0, g = rgb[1] / 255.0, b = rgb[2] / 255.0;
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  double l = 0.5 * (mx + mn);
  double h = 0, s = 0;
  if (mx != mn) {
    double d = mx - mn;
    s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == r) {
      h = (g - b) / d + (g < b ? 6 : 0);
    } else if (mx == g) {
      h = (b - r) / d + 2;
    } else {
      h = (r - g) / d + 4;
    }
    h /= 6;
  }
  double l2 = t < 0 ? l * (1 + t) : l * (1 - t) + t;
  l2 = std::clamp(l2, 0.0, 1.0);
  if (s == 0) {
    std::uint8_t v = to_byte(l2);
    return {v, v, v};
  }
  double q = l2 < 0.5 ? l2 * (1 + s) : l2 + s - l2 * s;
  double p = 2 * l2 - q;
  return {to_byte(hue_channel(p, q, h + 1.0 / 3)), to_byte(hue_channel(p, q, h)),
          to_byte(hue_channel(p, q, h - 1.0 / 3))};
}

std::optional<Rgb> Color::resolve(const Theme& theme) const {
  switch (kind_) {
    case Kind::Auto: return std::nullopt;
    case Kind::Rgb: return split(rgb_);
    case Kind::Theme: {
      std::uint32_t base = slot_ <= 11 ? theme.colors[slot_] : 0;
      return apply_tint(split(base), tint_ / 1000.0);
    }
  }
  return std::nullopt;
}

std::optional<std::string> Color::hex(const Theme& theme) const {
  auto rgb = resolve(theme);
  if (!rgb) return std::nullopt;
  return fmt::format("#{:02X}{:02X}{:02X}", (*rgb)[0], (*rgb)[1], (*rgb)[2]);
}

std::optional<Color> Color::from_hex(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  while (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() == 8) text.remove_prefix(2);  // alpha, ignored
  if (text.size() != 6) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    int d = hex_digit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  return Color::rgb(value);
}

}  // namespace tabulex_model::style
