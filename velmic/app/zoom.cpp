// Zoom steps in whole percentages, so repeated steps never drift.
#include "velmic/app/zoom.hpp"

#include <algorithm>
#include <cmath>

namespace Velmic {

namespace text {
float ZOOM = 1.0f;
}

float step_zoom(float zoom, int steps) {
  const float percent = std::round(zoom * 100.0f) + 10.0f * static_cast<float>(steps);
  return std::clamp(percent, ZOOM_MIN * 100.0f, ZOOM_MAX * 100.0f) / 100.0f;
}

}  // namespace Velmic
