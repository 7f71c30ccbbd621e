// The frame's panels. The toolkit has windows, not panels, so each panel is a
// fixed, undecorated window cut from the main viewport: top panels from the
// top down, bottom panels from the bottom up (the status line outermost), and
// the page view in what is left.
#include "velmic/ui/draw.hpp"

#include <imgui.h>

#include <algorithm>

#include "velmic/app/app.hpp"
#include "velmic/i18n/tr.hpp"
#include "velmic/ui/paint.hpp"
#include "velmic/ui/shell.hpp"
#include "velmic/ui/theme.hpp"

namespace Velmic::ui {

namespace {

// A4 in points at zoom 1, as the page view lays pages out.
constexpr float PAGE_WIDTH = 793.7008f;
constexpr float PAGE_HEIGHT = 1122.5198f;
constexpr float PAGE_GAP = 24.0f;

constexpr ImGuiWindowFlags PANEL = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                   ImGuiWindowFlags_NoFocusOnAppearing;

struct Area {
  ImVec2 min;
  ImVec2 max;
};

bool begin_panel(const char* id, ImVec2 pos, ImVec2 size, uint32_t background, ImVec2 padding,
                 ImGuiWindowFlags extra = 0) {
  ImGui::SetNextWindowPos(pos);
  ImGui::SetNextWindowSize(size);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, padding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, packed(background));
  const bool open = ImGui::Begin(id, nullptr, PANEL | extra);
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
  return open;
}

void title_band(const App& app, Shell& shell, Area& area) {
  const float height = 34.0f;
  if (begin_panel("title_band", area.min, ImVec2(area.max.x - area.min.x, height), TITLE_BAND, ImVec2(10, 5))) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    paint_sized(ImGui::GetWindowDrawList(), at, ImVec2(at.x + 24, at.y + 24), shell.logo);
    ImGui::Dummy(ImVec2(24, 24));
    ImGui::SameLine(0, 10);
    ImGui::PushStyleColor(ImGuiCol_Text, packed(0xFFFFFF));
    ImGui::PushFont(shell.ui_bold);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Velmic");
    ImGui::PopFont();
    ImGui::SameLine(0, 16);
    ImGui::PushStyleColor(ImGuiCol_Text, packed(0xDCE6F4));
    const std::string title = app.title();
    ImGui::TextUnformatted(title.c_str());
    ImGui::PopStyleColor(2);
  }
  ImGui::End();
  area.min.y += height;
}

void status_line(const App& app, Area& area) {
  const float height = 26.0f;
  area.max.y -= height;
  if (begin_panel("status", ImVec2(area.min.x, area.max.y), ImVec2(area.max.x - area.min.x, height), STATUS_LINE,
                  ImVec2(10, 4))) {
    ImGui::TextUnformatted(app.status.c_str());
    char zoom[16];
    std::snprintf(zoom, sizeof zoom, "%d %%", static_cast<int>(app.zoom * 100.0f + 0.5f));
    ImGui::SameLine(ImGui::GetWindowWidth() - ImGui::CalcTextSize(zoom).x - 12);
    ImGui::TextUnformatted(zoom);
  }
  ImGui::End();
}

void page_list(const App& app, Area& area, UserRequests& asked) {
  const float height = 32.0f;
  area.max.y -= height;
  if (begin_panel("pages", ImVec2(area.min.x, area.max.y), ImVec2(area.max.x - area.min.x, height), 0xFAFAFA,
                  ImVec2(8, 4))) {
    const auto names = app.doc().page_names();
    const size_t active = app.doc().active_page();
    for (size_t i = 0; i < names.size(); ++i) {
      if (i > 0) ImGui::SameLine();
      ImGui::PushID(static_cast<int>(i));
      const bool current = i == active;
      if (current) ImGui::PushStyleColor(ImGuiCol_Button, packed(0xDCE6F4));
      if (ImGui::Button(names[i].c_str()) && !current) asked.emplace_back(SwitchPage{i});
      if (current) ImGui::PopStyleColor();
      ImGui::PopID();
    }
  }
  ImGui::End();
}

// The page view: the active page as a sheet of paper at the page zoom. The
// blocks of the page are drawn by the page canvas once it exists.
void page_view(const App& app, Area& area) {
  const ImVec2 size(area.max.x - area.min.x, area.max.y - area.min.y);
  if (begin_panel("page_view", area.min, size, PAGE_VIEW, ImVec2(0, 0), ImGuiWindowFlags_AlwaysVerticalScrollbar)) {
    const float width = PAGE_WIDTH * app.zoom;
    const float height = PAGE_HEIGHT * app.zoom;
    const float left = std::max(PAGE_GAP, (ImGui::GetWindowWidth() - width) * 0.5f);
    ImGui::SetCursorPos(ImVec2(left, PAGE_GAP));
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->AddRectFilled(ImVec2(at.x + 2, at.y + 3), ImVec2(at.x + width + 2, at.y + height + 3), packed(0x000000, 40));
    list->AddRectFilled(at, ImVec2(at.x + width, at.y + height), packed(PAGE));
    ImGui::Dummy(ImVec2(width, height + PAGE_GAP));
  }
  ImGui::End();
}

}  // namespace

UserRequests draw(const App& app, Shell& shell) {
  UserRequests asked;
  shortcuts(app, asked);
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  Area area{viewport->WorkPos,
            ImVec2(viewport->WorkPos.x + viewport->WorkSize.x, viewport->WorkPos.y + viewport->WorkSize.y)};
  title_band(app, shell, area);
  area.min.y += ribbon_stand_in(app, shell, area.min.y, asked);
  status_line(app, area);
  page_list(app, area, asked);
  page_view(app, area);
  about_window(app, shell, asked);
  keys_window(app, asked);
  file_dialog(app, shell, asked);
  save_prompt(app, asked);
  return asked;
}

}  // namespace Velmic::ui
