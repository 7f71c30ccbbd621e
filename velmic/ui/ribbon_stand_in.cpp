// A one-row stand-in for the ribbon until the ribbon's tabs are built: one
// menu per menu of the shell action table, with its entries, separators and
// submenus as the rows give them, then the recent-files button. The ribbon
// replaces this file's one entry point.
#include <imgui.h>

#include <string>

#include "velmic/app/app.hpp"
#include "velmic/app/shell_actions.hpp"
#include "velmic/ui/draw.hpp"
#include "velmic/ui/shell.hpp"

namespace Velmic::ui {

namespace {

void menu_item(const App& app, const ShellAction& action, UserRequests& asked) {
  const std::string keys = shortcut_text(action.key);
  const bool checked = action.checked != nullptr && action.checked(app);
  const bool enabled = action.available == nullptr || !action.available(app);
  if (ImGui::MenuItem(action.label.text(), keys.empty() ? nullptr : keys.c_str(), checked, enabled)) {
    asked.emplace_back(action.id);
  }
}

void menu_body(const App& app, Menu menu, UserRequests& asked) {
  bool hidden = false;  // inside a submenu that is closed
  for (const MenuEntry& entry : menu_entries(menu)) {
    switch (entry.kind) {
      case MenuEntry::Kind::BeginSubmenu: hidden = !ImGui::BeginMenu(submenu_label(entry.submenu).text()); break;
      case MenuEntry::Kind::EndSubmenu:
        if (!hidden) ImGui::EndMenu();
        hidden = false;
        break;
      case MenuEntry::Kind::Separator:
        if (!hidden) ImGui::Separator();
        break;
      case MenuEntry::Kind::Action:
        if (!hidden) menu_item(app, *entry.action, asked);
        break;
    }
  }
}

// A button that opens its menu below it; ids stay fixed across languages.
void menu_button(const App& app, const MenuInfo& menu, UserRequests& asked) {
  ImGui::PushID(menu.id);
  if (ImGui::Button(menu.label.text())) ImGui::OpenPopup("menu");
  ImGui::SetNextWindowPos(ImVec2(ImGui::GetItemRectMin().x, ImGui::GetItemRectMax().y));
  if (ImGui::BeginPopup("menu")) {
    menu_body(app, menu.menu, asked);
    ImGui::EndPopup();
  }
  ImGui::PopID();
  ImGui::SameLine();
}

}  // namespace

float ribbon_stand_in(const App& app, Shell&, float top, UserRequests& asked) {
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  const float height = ImGui::GetFrameHeight() + 12.0f;
  ImGui::SetNextWindowPos(ImVec2(viewport->WorkPos.x, top));
  ImGui::SetNextWindowSize(ImVec2(viewport->WorkSize.x, height));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8, 6));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  if (ImGui::Begin("ribbon", nullptr,
                   ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                       ImGuiWindowFlags_NoBringToFrontOnFocus)) {
    for (const MenuInfo& menu : shell_menus()) menu_button(app, menu, asked);
    recent_menu(app, asked);
  }
  ImGui::End();
  ImGui::PopStyleVar(3);
  return height;
}

}  // namespace Velmic::ui
