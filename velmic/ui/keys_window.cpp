// The keyboard-shortcut window (F1): the keys the window and its hover texts
// name, in one table.
#include <imgui.h>

#include "velmic/app/app.hpp"
#include "velmic/i18n/tr.hpp"
#include "velmic/ui/draw.hpp"

namespace Velmic::ui {

namespace {

struct Shortcut {
  const char* action;  // Italian, translated when drawn
  const char* keys;
};

constexpr Shortcut SHORTCUTS[] = {
    {"Nuovo documento", "Ctrl+N"},
    {"Apri un documento", "Ctrl+O"},
    {"Salva il documento", "Ctrl+S"},
    {"Stampa il documento", "Ctrl+P"},
    {"Annulla l'ultima modifica", "Ctrl+Z"},
    {"Ripeti la modifica annullata", "Ctrl+Y"},
    {"Trova", "Ctrl+F"},
    {"Trova e sostituisci", "Ctrl+H"},
    {"Grassetto", "Ctrl+B"},
    {"Corsivo", "Ctrl+I"},
    {"Sottolineato", "Ctrl+U"},
    {"Filtro automatico", "Ctrl+Shift+L"},
    {"Aumenta lo zoom", "Ctrl++"},
    {"Riduci lo zoom", "Ctrl+-"},
    {"Zoom al 100%", "Ctrl+0"},
    {"Zoom della pagina", "Ctrl+rotellina"},
    {"Questa finestra", "F1"},
};

}  // namespace

void keys_window(App& app) {
  if (!app.show_keys) return;
  const std::string title = std::string(i18n::tr("Scorciatoie da tastiera")) + "###keys";
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowSize(ImVec2(420, 0), ImGuiCond_Appearing);
  ImGui::SetNextWindowPos(ImVec2(viewport->WorkPos.x + viewport->WorkSize.x - 440, viewport->WorkPos.y + 90),
                          ImGuiCond_Appearing);
  if (ImGui::Begin(title.c_str(), &app.show_keys, ImGuiWindowFlags_NoSavedSettings)) {
    if (ImGui::BeginTable("keys", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH)) {
      ImGui::TableSetupColumn(i18n::tr("Azione"));
      ImGui::TableSetupColumn(i18n::tr("Tasti"));
      ImGui::TableHeadersRow();
      for (const Shortcut& s : SHORTCUTS) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(i18n::tr(s.action));
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(i18n::tr(s.keys));
      }
      ImGui::EndTable();
    }
  }
  ImGui::End();
}

}  // namespace Velmic::ui
