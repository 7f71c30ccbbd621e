// Paper sizes are compared in millimetres with a 0.6 mm tolerance, so a
// size typed in units (794 × 1123) still reads as A4.
#include "velmic/grid/page_setup.hpp"

#include <algorithm>
#include <cmath>

namespace Velmic {

namespace {

struct Paper {
  std::string_view name;
  float width, height;  // mm, upright
};

constexpr Paper PAPERS[] = {{"A4", 210, 297},           {"A5", 148, 210},          {"A3", 297, 420},
                            {"Letter", 215.9f, 279.4f}, {"Legal", 215.9f, 355.6f}, {"B5", 176, 250}};

constexpr float MM_PER_UNIT = 25.4f / 96;

}  // namespace

std::optional<std::string_view> PageSetup::format() const {
  const float w = width * MM_PER_UNIT, h = height * MM_PER_UNIT;
  for (const Paper& p : PAPERS) {
    if (std::abs(p.width - w) <= 0.6f && std::abs(p.height - h) <= 0.6f) return p.name;
  }
  return std::nullopt;
}

void PageSetup::set_format(float width_mm, float height_mm) {
  width = width_mm / 25.4f * 96;
  height = height_mm / 25.4f * 96;
  clamp_margins();
}

void PageSetup::clamp_margins() {
  const float limit = std::min(width, height) / 3;
  for (float* m : {&top, &right, &bottom, &left}) *m = std::min(std::max(*m, 0.0f), limit);
}

}  // namespace Velmic
