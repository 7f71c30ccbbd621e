// The light theme of the window and the colours the shell paints with.
#pragma once

#include <cstdint>

namespace Velmic::ui {

// 0xRRGGBB colours of the interface.
inline constexpr uint32_t TITLE_BAND = 0x2B579A;
inline constexpr uint32_t PAGE_VIEW = 0xE6E9ED;
inline constexpr uint32_t PAGE = 0xFFFFFF;
inline constexpr uint32_t STATUS_LINE = 0xF3F3F3;
inline constexpr uint32_t TEXT = 0x1F242B;
inline constexpr uint32_t SECONDARY_TEXT = 0x666E7A;

// The toolkit's packed colour (ABGR) of an 0xRRGGBB colour.
constexpr uint32_t packed(uint32_t rgb, uint8_t alpha = 255) {
  return (static_cast<uint32_t>(alpha) << 24) | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

void apply_light_theme();

}  // namespace Velmic::ui
