// The about window: logo, name, version and the licence notices of the
// open-source components shipped inside the program.
#include <imgui.h>

#include "velmic/app/app.hpp"
#include "velmic/app/licenze.hpp"
#include "velmic/app/shell_actions.hpp"
#include "velmic/i18n/tr.hpp"
#include "velmic/ui/draw.hpp"
#include "velmic/ui/paint.hpp"
#include "velmic/ui/shell.hpp"

namespace Velmic::ui {

namespace {
constexpr const char* VERSION = "0.1.0";
}

void about_window(const App& app, Shell& shell, UserRequests& asked) {
  if (!app.show_about) return;
  const std::string title = std::string(shell_action(ActionId::About).label.text()) + "###about";
  ImGui::SetNextWindowSize(ImVec2(560, 480), ImGuiCond_Appearing);
  ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  bool open = true;
  if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_NoSavedSettings)) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    paint_sized(ImGui::GetWindowDrawList(), at, ImVec2(at.x + 48, at.y + 48), shell.logo);
    ImGui::Dummy(ImVec2(48, 48));
    ImGui::SameLine(0, 12);
    ImGui::BeginGroup();
    ImGui::PushFont(shell.ui_bold);
    ImGui::TextUnformatted("Velmic");
    ImGui::PopFont();
    ImGui::Text("%s %s · Dear ImGui %s", i18n::tr("Versione"), VERSION, ImGui::GetVersion());
    ImGui::EndGroup();
    ImGui::TextWrapped("%s", i18n::tr("Programma per documenti composti: pagine di testo, fogli di calcolo, "
                                      "immagini e documenti di Word in un unico file."));
    ImGui::Separator();
    ImGui::TextUnformatted(i18n::tr("Componenti open source e licenze"));
    for (const licenze::Component& c : licenze::components()) {
      if (ImGui::CollapsingHeader(c.name)) {
        ImGui::TextWrapped("%s", c.copyright);
        ImGui::TextDisabled("%s", c.licence);
        ImGui::TextWrapped("%s", c.notice);
      }
    }
  }
  ImGui::End();
  if (!open) asked.emplace_back(ClosePanel{Panel::About});
}

}  // namespace Velmic::ui
