// The toolkit's light style with the shell's own spacing and text colour.
#include "velmic/ui/theme.hpp"

#include <imgui.h>

namespace Velmic::ui {

void apply_light_theme() {
  ImGui::StyleColorsLight();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 4.0f;
  style.FrameRounding = 3.0f;
  style.PopupRounding = 3.0f;
  style.WindowBorderSize = 1.0f;
  style.FramePadding = ImVec2(8, 4);
  style.ItemSpacing = ImVec2(8, 6);
  style.Colors[ImGuiCol_Text] = ImGui::ColorConvertU32ToFloat4(packed(TEXT));
  style.Colors[ImGuiCol_WindowBg] = ImVec4(1, 1, 1, 1);
  // Dialogs are opaque: the windows behind must not show through a listing.
  style.Colors[ImGuiCol_PopupBg] = ImVec4(1, 1, 1, 1);
  style.Colors[ImGuiCol_Button] = ImVec4(0.95f, 0.95f, 0.96f, 1);
  style.Colors[ImGuiCol_ButtonHovered] = ImVec4(0.86f, 0.90f, 0.96f, 1);
  style.Colors[ImGuiCol_ButtonActive] = ImVec4(0.78f, 0.85f, 0.94f, 1);
}

}  // namespace Velmic::ui
