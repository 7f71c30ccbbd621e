// Pixel budgets. The scale is a 64-bit float square root; the integer steps
// after it pull the result back under the budget where rounding overshot.
#include "paginex/geom/pixels.hpp"

#include <algorithm>
#include <cmath>

namespace paginex_geom::pixels {

Size fit_pixels(std::uint32_t w, std::uint32_t h, std::uint64_t budget) {
  const std::uint64_t width = std::max<std::uint32_t>(w, 1);
  const std::uint64_t height = std::max<std::uint32_t>(h, 1);
  budget = std::max<std::uint64_t>(budget, 1);
  const std::uint64_t count = width * height;  // at most (2^32 − 1)², fits 64 bits
  if (count <= budget) return {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
  const double s = std::sqrt(static_cast<double>(budget) / static_cast<double>(count));
  auto side = [&](std::uint64_t full) {
    const auto v = static_cast<std::uint64_t>(static_cast<double>(full) * s);
    return std::max<std::uint64_t>(std::min(v, full), 1);
  };
  const std::uint64_t h1 = side(height);
  const std::uint64_t w1 = side(width);
  const std::uint64_t w2 = std::max<std::uint64_t>(std::min(w1, budget / h1), 1);
  const std::uint64_t h2 = std::max<std::uint64_t>(std::min(h1, budget / w2), 1);
  return {static_cast<std::uint32_t>(w2), static_cast<std::uint32_t>(h2)};
}

bool decode_fits(std::uint32_t w, std::uint32_t h, std::uint64_t budget_bytes) {
  if (w == 0 || h == 0) return false;
  const std::uint64_t count = std::uint64_t{w} * h;
  if (count >= (std::uint64_t{1} << 61)) return false;
  return 8 * count <= budget_bytes;
}

}  // namespace paginex_geom::pixels
