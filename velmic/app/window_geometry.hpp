// The window's size rules: 1280 × 900 at first, never below 720 × 480, and a
// saved geometry restored only when it is plausibly on some screen.
#pragma once

#include <optional>

#include "velmic/settings/settings.hpp"

namespace Velmic {

inline constexpr int WINDOW_WIDTH = 1280;
inline constexpr int WINDOW_HEIGHT = 900;
inline constexpr int WINDOW_MIN_WIDTH = 720;
inline constexpr int WINDOW_MIN_HEIGHT = 480;

// x > −10000, y > −10000, width ≥ 720 and height ≥ 480; the far-negative
// position is what some systems report for a minimised window.
bool restorable(const settings::WindowGeometry& geometry);

// The saved geometry to apply at start-up, or nothing for the default.
std::optional<settings::WindowGeometry> initial_geometry(const settings::Settings& settings);

}  // namespace Velmic
