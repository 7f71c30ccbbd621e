// Memory guards for raster images: shrinking a pixel size to a pixel budget
// with its proportions kept, and telling whether a picture may be decoded
// within a byte budget (8 bytes a pixel). Both take sizes from files, so
// every product is done in 64 bits and checked.
#pragma once

#include <cstdint>

namespace paginex_geom::pixels {

struct Size {
  std::uint32_t w = 0;
  std::uint32_t h = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Never larger than the input on either side, never over the budget, both
// sides at least 1; zeros (budget included) are taken as 1.
Size fit_pixels(std::uint32_t w, std::uint32_t h, std::uint64_t budget);

bool decode_fits(std::uint32_t w, std::uint32_t h, std::uint64_t budget_bytes);

}  // namespace paginex_geom::pixels
