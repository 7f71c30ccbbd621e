// The file dialog that answers the shell's file requests: a folder listing
// filtered by the request's extensions, a name field and the filter choice.
// Only the one folder shown is read, never a tree.
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "support/text.hpp"
#include "velmic/app/app.hpp"
#include "velmic/i18n/tr.hpp"
#include "velmic/ui/draw.hpp"
#include "velmic/ui/shell.hpp"

namespace Velmic::ui {

namespace {

namespace fs = std::filesystem;

bool matches(const std::string& name, const FileFilter& filter) {
  return std::any_of(filter.extensions.begin(), filter.extensions.end(),
                     [&](const std::string& ext) { return has_extension(name, ext); });
}

bool before_ignoring_case(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return support::text::ascii_lower(x) < support::text::ascii_lower(y);
  });
}

void list_folder(FileDialogState& state) {
  state.entries.clear();
  state.error.clear();
  state.listed = state.folder;
  std::error_code ec;
  for (fs::directory_iterator it(state.folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(".")) continue;
    state.entries.emplace_back(name, it->is_directory(ec));
  }
  if (ec) state.error = i18n::tr("Impossibile leggere la cartella.");
  std::sort(state.entries.begin(), state.entries.end(), [](const auto& a, const auto& b) {
    if (a.second != b.second) return a.second;
    return before_ignoring_case(a.first, b.first);
  });
}

fs::path start_folder(const App& app) {
  if (app.path && app.path->has_parent_path()) return app.path->parent_path();
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  std::error_code ec;
  return fs::current_path(ec);
}

// The chosen file; a save gets the filter's extension when the name has none
// of its extensions.
fs::path chosen_file(const FileDialogState& state, const FileRequest& request) {
  fs::path file = state.folder / state.name;
  if (request.saving() && !request.filters.empty()) {
    const FileFilter& filter = request.filters[std::clamp<size_t>(state.filter, 0, request.filters.size() - 1)];
    if (!matches(state.name, filter)) file += "." + filter.extensions.front();
  }
  return file;
}

bool text_field(const char* id, std::string& text) {
  char buffer[1024];
  std::strncpy(buffer, text.c_str(), sizeof buffer - 1);
  buffer[sizeof buffer - 1] = '\0';
  const bool entered = ImGui::InputText(id, buffer, sizeof buffer, ImGuiInputTextFlags_EnterReturnsTrue);
  text = buffer;
  return entered;
}

}  // namespace

void file_dialog(const App& app, Shell& shell, UserRequests& asked) {
  constexpr const char* ID = "###file_dialog";
  FileDialogState& state = shell.dialog;
  if (!app.file_request) {
    state.open = false;
    return;
  }
  const FileRequest& request = *app.file_request;
  if (!state.open) {
    state = FileDialogState{};
    state.open = true;
    state.folder = start_folder(app);
    state.name = request.proposed_name;
    ImGui::OpenPopup(ID);
  }
  if (state.listed != state.folder) list_folder(state);

  const std::string title = std::string(i18n::tr(request.saving() ? "Salva" : "Apri")) + ID;
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(640, 460), ImGuiCond_Appearing);
  bool open = true;
  if (!ImGui::BeginPopupModal(title.c_str(), &open)) {
    asked.emplace_back(ChooseFile{});
    return;
  }
  std::optional<std::optional<fs::path>> answer;

  ImGui::TextUnformatted(i18n::tr("Cartella:"));
  ImGui::SameLine();
  if (ImGui::Button("⬆")) state.folder = state.folder.parent_path();
  ImGui::SetItemTooltip("%s", i18n::tr("Cartella superiore"));
  ImGui::SameLine();
  ImGui::SetNextItemWidth(-1);
  std::string folder = state.folder.string();
  if (text_field("##folder", folder)) state.folder = folder;

  const float footer = ImGui::GetFrameHeightWithSpacing() * 2 + 8;
  const FileFilter* filter = request.filters.empty()
                                 ? nullptr
                                 : &request.filters[std::clamp<size_t>(state.filter, 0, request.filters.size() - 1)];
  if (ImGui::BeginChild("entries", ImVec2(0, -footer), ImGuiChildFlags_Border)) {
    if (!state.error.empty()) ImGui::TextDisabled("%s", state.error.c_str());
    std::optional<fs::path> enter;
    for (const auto& [name, is_folder] : state.entries) {
      if (!is_folder && filter && !matches(name, *filter)) continue;
      const std::string label = (is_folder ? "▸ " : "   ") + name;
      if (ImGui::Selectable(label.c_str(), !is_folder && name == state.name, ImGuiSelectableFlags_AllowDoubleClick)) {
        if (is_folder && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
          enter = state.folder / name;
        } else if (!is_folder) {
          state.name = name;
          if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) answer = chosen_file(state, request);
        }
      }
    }
    if (enter) state.folder = *enter;
  }
  ImGui::EndChild();

  ImGui::TextUnformatted(i18n::tr("Nome file:"));
  ImGui::SameLine();
  ImGui::SetNextItemWidth(-1);
  if (text_field("##name", state.name) && !state.name.empty()) answer = chosen_file(state, request);

  ImGui::TextUnformatted(i18n::tr("Tipo:"));
  ImGui::SameLine();
  ImGui::SetNextItemWidth(280);
  if (filter && ImGui::BeginCombo("##filter", filter->name.c_str())) {
    for (size_t i = 0; i < request.filters.size(); ++i) {
      if (ImGui::Selectable(request.filters[i].name.c_str(), static_cast<int>(i) == state.filter)) {
        state.filter = static_cast<int>(i);
      }
    }
    ImGui::EndCombo();
  }
  ImGui::SameLine(ImGui::GetWindowWidth() - 200);
  ImGui::BeginDisabled(state.name.empty());
  if (ImGui::Button(i18n::tr(request.saving() ? "Salva" : "Apri"), ImVec2(90, 0))) answer = chosen_file(state, request);
  ImGui::EndDisabled();
  ImGui::SameLine();
  if (ImGui::Button(i18n::tr("Annulla"), ImVec2(90, 0)) || ImGui::IsKeyPressed(ImGuiKey_Escape) || !open) {
    answer = std::optional<fs::path>{};
  }
  if (answer) {
    ImGui::CloseCurrentPopup();
    state.open = false;
    asked.emplace_back(ChooseFile{*answer});
  }
  ImGui::EndPopup();
}

}  // namespace Velmic::ui
