// The recent-files button and its drop-down list. A pick asks for the `Recent`
// action, which waits behind the save prompt while the document has changes.
#include <imgui.h>

#include <filesystem>

#include "velmic/app/app.hpp"
#include "velmic/i18n/tr.hpp"
#include "velmic/ui/draw.hpp"

namespace Velmic::ui {

void recent_menu(const App& app, UserRequests& asked) {
  ImGui::PushID("recent");
  if (ImGui::Button(i18n::tr("Recenti ⏷"))) ImGui::OpenPopup("list");
  ImGui::SetItemTooltip("%s", i18n::tr("Gli ultimi 10 file aperti o salvati"));
  ImGui::SetNextWindowPos(ImVec2(ImGui::GetItemRectMin().x, ImGui::GetItemRectMax().y));
  if (ImGui::BeginPopup("list")) {
    if (app.settings.recent.empty()) ImGui::TextDisabled("%s", i18n::tr("Nessun file recente"));
    for (size_t i = 0; i < app.settings.recent.size(); ++i) {
      const std::string& file = app.settings.recent[i];
      const std::string name = std::filesystem::path(file).filename().string();
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::MenuItem(name.c_str(), nullptr)) asked.emplace_back(PickRecent{i});
      ImGui::SetItemTooltip("%s", file.c_str());
      ImGui::PopID();
    }
    ImGui::EndPopup();
  }
  ImGui::PopID();
}

}  // namespace Velmic::ui
