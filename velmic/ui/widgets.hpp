// Small widgets of the page canvas that never read user text as a toolkit
// label or id: a page or sheet name holding "##" shows whole and cannot
// collide with another widget's identity.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <imgui.h>

namespace Velmic::ui {

struct Clicks {
  bool clicked = false;
  bool double_clicked = false;
  bool right_clicked = false;
  bool hovered = false;
};

struct TextButtonLook {
  ImFont* font = nullptr;
  float size = 0;  // text size; 0: the font's own
  ImU32 text = 0;
  ImU32 fill = 0;    // 0: none
  ImU32 border = 0;  // 0: none
  ImU32 hover_fill = 0;
  float rounding = 0;
  ImDrawFlags corners = 0;
  ImVec2 min_size{0, 0};
  ImVec2 padding{6, 3};
};

// A button showing `text` as written; its identity is `id` within the
// current scope.
Clicks text_button(const char* id, std::string_view text, const TextButtonLook& look);

// A one-line edit of `text` that takes the focus when `focus` is set (and
// clears it); gives a value once the edit loses the focus: whether Escape ended it.
std::optional<bool> name_edit(const char* id, std::string& text, float width, bool& focus);

}  // namespace Velmic::ui
