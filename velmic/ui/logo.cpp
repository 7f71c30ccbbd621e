// The logo: a white rounded tile with a blue "V" and a green cell in its
// corner, the two accent colours of text and sheets. Edges are antialiased by
// 4 × 4 supersampling.
#include "velmic/ui/logo.hpp"

#include <algorithm>
#include <cmath>

namespace Velmic::ui {

namespace {

float segment_distance(float px, float py, float ax, float ay, float bx, float by) {
  const float vx = bx - ax;
  const float vy = by - ay;
  const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
  return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

// The colour of one sample in unit coordinates, or transparent outside.
struct Rgba {
  float r, g, b, a;
};

Rgba sample(float x, float y) {
  const float radius = 0.18f;
  const float cx = std::clamp(x, radius, 1 - radius);
  const float cy = std::clamp(y, radius, 1 - radius);
  if (std::hypot(x - cx, y - cy) > radius) return {0, 0, 0, 0};
  if (x > 0.66f && x < 0.86f && y > 0.66f && y < 0.86f) return {0x21 / 255.f, 0x73 / 255.f, 0x46 / 255.f, 1};
  const float stroke = 0.09f;
  if (segment_distance(x, y, 0.2f, 0.2f, 0.45f, 0.8f) < stroke ||
      segment_distance(x, y, 0.7f, 0.2f, 0.45f, 0.8f) < stroke) {
    return {0x2B / 255.f, 0x57 / 255.f, 0x9A / 255.f, 1};
  }
  return {1, 1, 1, 1};
}

}  // namespace

std::vector<uint8_t> logo_pixels(int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  constexpr int SS = 4;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgba sum{0, 0, 0, 0};
      for (int sy = 0; sy < SS; ++sy) {
        for (int sx = 0; sx < SS; ++sx) {
          const Rgba s = sample((x + (sx + 0.5f) / SS) / size, (y + (sy + 0.5f) / SS) / size);
          sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
        }
      }
      uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
      const float a = sum.a / (SS * SS);
      // Straight alpha: divide the covered colour back out.
      const float k = sum.a > 0 ? 1.0f / sum.a : 0.0f;
      p[0] = static_cast<uint8_t>(std::lround(sum.r * k * 255));
      p[1] = static_cast<uint8_t>(std::lround(sum.g * k * 255));
      p[2] = static_cast<uint8_t>(std::lround(sum.b * k * 255));
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  }
  return pixels;
}

}  // namespace Velmic::ui
