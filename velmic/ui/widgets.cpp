// The text is measured and drawn through the draw list, which shows every
// character, while the invisible button behind it carries a fixed identity.
#include "velmic/ui/widgets.hpp"

#include <algorithm>
#include <cstring>

namespace Velmic::ui {

Clicks text_button(const char* id, std::string_view text, const TextButtonLook& look) {
  ImFont* font = look.font ? look.font : ImGui::GetFont();
  const float size = look.size > 0 ? look.size : ImGui::GetFontSize();
  const ImVec2 t = font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size());
  const ImVec2 box(std::max(t.x + 2 * look.padding.x, look.min_size.x),
                   std::max(t.y + 2 * look.padding.y, look.min_size.y));
  const ImVec2 at = ImGui::GetCursorScreenPos();
  Clicks c;
  c.clicked = ImGui::InvisibleButton(id, box);
  c.hovered = ImGui::IsItemHovered();
  c.double_clicked = c.hovered && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
  c.right_clicked = c.hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Right);
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImVec2 end(at.x + box.x, at.y + box.y);
  const ImU32 fill = c.hovered && look.hover_fill ? look.hover_fill : look.fill;
  if (fill) list->AddRectFilled(at, end, fill, look.rounding, look.corners);
  if (look.border) list->AddRect(at, end, look.border, look.rounding, look.corners);
  list->AddText(font, size, ImVec2(at.x + (box.x - t.x) / 2, at.y + (box.y - t.y) / 2),
                look.text ? look.text : ImGui::GetColorU32(ImGuiCol_Text), text.data(), text.data() + text.size());
  return c;
}

std::optional<bool> name_edit(const char* id, std::string& text, float width, bool& focus) {
  char buffer[256];
  std::size_t n = std::min(text.size(), sizeof buffer - 1);
  // A long name is cut on a character boundary, never inside one.
  while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  if (focus) {
    ImGui::SetKeyboardFocusHere();
    focus = false;
  }
  ImGui::SetNextItemWidth(width);
  if (ImGui::InputText(id, buffer, sizeof buffer)) text = buffer;
  if (!ImGui::IsItemDeactivated()) return std::nullopt;
  return ImGui::IsKeyPressed(ImGuiKey_Escape) || ImGui::IsKeyDown(ImGuiKey_Escape);
}

}  // namespace Velmic::ui
