// The program logo, drawn in code at the pixel sizes the window needs.
#pragma once

#include <cstdint>
#include <vector>

namespace Velmic::ui {

inline constexpr int LOGO_SIZES[] = {24, 48, 96};

// RGBA pixels of the logo at `size` × `size`.
std::vector<uint8_t> logo_pixels(int size);

}  // namespace Velmic::ui
