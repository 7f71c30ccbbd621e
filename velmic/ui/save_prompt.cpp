// The save prompt "Salvare le modifiche?", shown while an action waits behind
// unsaved changes. Every answer clears the waiting action; closing the prompt
// counts as "Annulla".
#include <imgui.h>

#include <string>

#include "velmic/app/app.hpp"
#include "velmic/i18n/tr.hpp"
#include "velmic/ui/draw.hpp"

namespace Velmic::ui {

void save_prompt(const App& app, UserRequests& asked) {
  constexpr const char* ID = "###save_prompt";
  if (!app.pending || app.file_request) return;
  if (!ImGui::IsPopupOpen(ID)) ImGui::OpenPopup(ID);
  const std::string title = std::string(i18n::tr("Salvare le modifiche?")) + ID;
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  bool open = true;
  if (!ImGui::BeginPopupModal(title.c_str(), &open, ImGuiWindowFlags_AlwaysAutoResize)) {
    asked.emplace_back(PromptAnswer::Cancel);
    return;
  }
  ImGui::TextUnformatted(i18n::tr("Il documento ha modifiche non salvate."));
  ImGui::Spacing();
  std::optional<PromptAnswer> answer;
  if (ImGui::Button(i18n::tr("Salva"))) answer = PromptAnswer::Save;
  ImGui::SameLine();
  if (ImGui::Button(i18n::tr("Non salvare"))) answer = PromptAnswer::DontSave;
  ImGui::SameLine();
  if (ImGui::Button(i18n::tr("Annulla")) || ImGui::IsKeyPressed(ImGuiKey_Escape)) answer = PromptAnswer::Cancel;
  if (!open) answer = PromptAnswer::Cancel;
  if (answer) {
    ImGui::CloseCurrentPopup();
    asked.emplace_back(*answer);
  }
  ImGui::EndPopup();
}

}  // namespace Velmic::ui
