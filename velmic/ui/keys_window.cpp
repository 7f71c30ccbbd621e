// The keyboard-shortcut window (F1): the lines the shell action table gives,
// under the title of the action that opens the window.
#include <imgui.h>

#include <string>

#include "velmic/app/app.hpp"
#include "velmic/app/shell_actions.hpp"
#include "velmic/i18n/tr.hpp"
#include "velmic/ui/draw.hpp"

namespace Velmic::ui {

void keys_window(const App& app, UserRequests& asked) {
  if (!app.show_keys) return;
  const std::string title = std::string(shell_action(ActionId::Keys).label.text()) + "###keys";
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowSize(ImVec2(420, 0), ImGuiCond_Appearing);
  ImGui::SetNextWindowPos(ImVec2(viewport->WorkPos.x + viewport->WorkSize.x - 440, viewport->WorkPos.y + 90),
                          ImGuiCond_Appearing);
  bool open = true;
  if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_NoSavedSettings)) {
    if (ImGui::BeginTable("keys", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH)) {
      ImGui::TableSetupColumn(i18n::tr("Azione"));
      ImGui::TableSetupColumn(i18n::tr("Tasti"));
      ImGui::TableHeadersRow();
      for (const ShortcutLine& line : shortcut_lines()) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(line.action.c_str());
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(line.keys.c_str());
      }
      ImGui::EndTable();
    }
  }
  ImGui::End();
  if (!open) asked.emplace_back(ClosePanel{Panel::Keys});
}

}  // namespace Velmic::ui
