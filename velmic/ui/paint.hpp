// Painting helpers shared by the window's drawing code.
#pragma once

#include "velmic/ui/shell.hpp"

struct ImDrawList;
struct ImVec2;

namespace Velmic::ui {

// Paints the first texture whose pixel size reaches the rectangle's width in
// device pixels (the largest when none does), aligned to device pixels.
void paint_sized(ImDrawList* list, ImVec2 min, ImVec2 max, const SizedTextures& textures);

}  // namespace Velmic::ui
