// Applies the restore rule to the saved window geometry.
#include "velmic/app/window_geometry.hpp"

namespace Velmic {

bool restorable(const settings::WindowGeometry& g) {
  return g.x > -10000.0f && g.y > -10000.0f && g.width >= WINDOW_MIN_WIDTH && g.height >= WINDOW_MIN_HEIGHT;
}

std::optional<settings::WindowGeometry> initial_geometry(const settings::Settings& settings) {
  if (settings.window && restorable(*settings.window)) return settings.window;
  return std::nullopt;
}

}  // namespace Velmic
