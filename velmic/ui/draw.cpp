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

// The page tabs, above the status line.
void page_list(const App& app, Shell& shell, Area& area, UserRequests& asked) {
  const float height = ImGui::GetFrameHeight() + 8;
  area.max.y -= height;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
  ImGui::PushStyleColor(ImGuiCol_Border, packed(0xDCDCDC));
  if (begin_panel("pages", ImVec2(area.min.x, area.max.y), ImVec2(area.max.x - area.min.x, height), 0xF0F2F5,
                  ImVec2(10, 3))) {
    page_tabs(app, shell, asked);
  }
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar();
}

// The page view: the desk, scrolling both ways, with the active page's sheets of paper.
void page_view_panel(const App& app, Shell& shell, Area& area, UserRequests& asked) {
  const ImVec2 size(area.max.x - area.min.x, area.max.y - area.min.y);
  if (begin_panel("page_view", area.min, size, PAGE_VIEW, ImVec2(0, 0), ImGuiWindowFlags_HorizontalScrollbar)) {
    page_view(app, shell, asked);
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
  page_list(app, shell, area, asked);
  page_view_panel(app, shell, area, asked);
  about_window(app, shell, asked);
  keys_window(app, asked);
  file_dialog(app, shell, asked);
  save_prompt(app, asked);
  return asked;
}

}  // namespace Velmic::ui
