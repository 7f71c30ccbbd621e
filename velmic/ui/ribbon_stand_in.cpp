// A one-row stand-in for the ribbon until the ribbon's tabs are built: menus
// for the shell's own commands (files, export and print, undo, zoom,
// language, help), the recent-files button, and nothing else. The ribbon
// replaces this file's one entry point.
#include <imgui.h>

#include "velmic/app/app.hpp"
#include "velmic/app/zoom.hpp"
#include "velmic/i18n/tr.hpp"
#include "velmic/ui/draw.hpp"
#include "velmic/ui/shell.hpp"

namespace Velmic::ui {

namespace {

using i18n::tr;

void file_menu(App& app) {
  if (ImGui::MenuItem(tr("Nuovo"), "Ctrl+N")) app.request(PendingAction::make_new());
  if (ImGui::MenuItem(tr("Apri…"), "Ctrl+O")) app.request(PendingAction::open());
  if (ImGui::MenuItem(tr("Salva"), "Ctrl+S")) app.save();
  if (ImGui::MenuItem(tr("Salva con nome…"))) app.save_as();
  ImGui::Separator();
  if (ImGui::BeginMenu(tr("Esporta"))) {
    if (ImGui::MenuItem(tr("Word (.docx)"))) app.export_as("docx");
    if (ImGui::MenuItem(tr("Pagina in Word"))) app.export_as("docx-page");
    if (ImGui::MenuItem(tr("Excel (.xlsx)"))) app.export_as("xlsx");
    if (ImGui::MenuItem(tr("Pagina web"))) app.export_as("html");
    if (ImGui::MenuItem(tr("PDF fogli"))) app.export_as("pdf");
    ImGui::EndMenu();
  }
  if (ImGui::MenuItem(tr("Stampa"), "Ctrl+P")) app.print();
  ImGui::Separator();
  if (ImGui::MenuItem(tr("Esci"))) {
    if (app.request_close()) app.quit = true;
  }
}

void edit_menu(App& app) {
  if (ImGui::MenuItem(tr("Annulla modifica"), "Ctrl+Z", false, !app.undo.empty())) app.undo_change();
  if (ImGui::MenuItem(tr("Ripeti"), "Ctrl+Y", false, !app.redo.empty())) app.redo_change();
}

void view_menu(App& app) {
  if (ImGui::MenuItem(tr("Aumenta lo zoom"), "Ctrl++")) app.set_zoom(step_zoom(app.zoom, 1));
  if (ImGui::MenuItem(tr("Riduci lo zoom"), "Ctrl+-")) app.set_zoom(step_zoom(app.zoom, -1));
  if (ImGui::MenuItem(tr("Zoom al 100%"), "Ctrl+0")) app.set_zoom(1.0f);
  ImGui::Separator();
  if (ImGui::BeginMenu(tr("Lingua"))) {
    if (ImGui::MenuItem(tr("Italiano"), nullptr, app.lang == formula_it::Lang::It)) app.set_lang(formula_it::Lang::It);
    if (ImGui::MenuItem(tr("Inglese"), nullptr, app.lang == formula_it::Lang::En)) app.set_lang(formula_it::Lang::En);
    ImGui::EndMenu();
  }
}

void help_menu(App& app) {
  if (ImGui::MenuItem(tr("Scorciatoie da tastiera"), "F1")) app.show_keys = true;
  if (ImGui::MenuItem(tr("Informazioni su Velmic"))) app.show_about = true;
}

// A button that opens its menu below it; ids stay fixed across languages.
void menu_button(const char* label, const char* id, void (*body)(App&), App& app) {
  ImGui::PushID(id);
  if (ImGui::Button(label)) ImGui::OpenPopup("menu");
  ImGui::SetNextWindowPos(ImVec2(ImGui::GetItemRectMin().x, ImGui::GetItemRectMax().y));
  if (ImGui::BeginPopup("menu")) {
    body(app);
    ImGui::EndPopup();
  }
  ImGui::PopID();
  ImGui::SameLine();
}

}  // namespace

float ribbon_stand_in(App& app, Shell&, float top) {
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
    menu_button(tr("File"), "file", file_menu, app);
    menu_button(tr("Modifica"), "edit", edit_menu, app);
    menu_button(tr("Visualizza"), "view", view_menu, app);
    menu_button(tr("Guida"), "help", help_menu, app);
    recent_menu(app);
  }
  ImGui::End();
  ImGui::PopStyleVar(3);
  return height;
}

}  // namespace Velmic::ui
