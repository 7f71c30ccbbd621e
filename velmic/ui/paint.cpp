// Picks the texture size for the device pixels a picture covers, so the logo
// stays sharp at every interface zoom without scaling a bitmap up.
#include "velmic/ui/paint.hpp"

#include <imgui.h>

#include <cmath>

namespace Velmic::ui {

void paint_sized(ImDrawList* list, ImVec2 min, ImVec2 max, const SizedTextures& textures) {
  if (textures.empty()) return;
  const float scale = ImGui::GetIO().DisplayFramebufferScale.x;
  const float device_width = (max.x - min.x) * scale;
  uint64_t texture = textures.back().second;
  for (const auto& [size, id] : textures) {
    if (static_cast<float>(size) >= device_width) {
      texture = id;
      break;
    }
  }
  auto align = [scale](float v) { return std::round(v * scale) / scale; };
  list->AddImage(reinterpret_cast<ImTextureID>(texture), ImVec2(align(min.x), align(min.y)),
                 ImVec2(align(max.x), align(max.y)));
}

}  // namespace Velmic::ui
