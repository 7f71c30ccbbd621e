// The page zoom: a whole percentage from 50 % to 300 %, stepped by 10 % with
// Ctrl+wheel and Ctrl+Plus/Minus, back to 100 % with Ctrl+0.
#pragma once

namespace Velmic {

inline constexpr float ZOOM_MIN = 0.5f;
inline constexpr float ZOOM_MAX = 3.0f;

// `zoom` moved by `steps` tenths, rounded to a whole percentage and clamped.
float step_zoom(float zoom, int steps);

namespace text {
// Screen points per page point, kept equal to the application's `zoom`; read
// and written on the user-interface thread only.
extern float ZOOM;
}  // namespace text

}  // namespace Velmic
