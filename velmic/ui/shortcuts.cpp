// The window's global keys, read once per frame before anything is drawn.
// Text fields keep their own editing keys: undo, redo and the shortcuts that
// would steal typing act only while no text field has the keyboard.
#include <imgui.h>

#include "velmic/app/app.hpp"
#include "velmic/app/zoom.hpp"
#include "velmic/ui/draw.hpp"

namespace Velmic::ui {

namespace {

bool ctrl_pressed(ImGuiKey key) {
  return ImGui::GetIO().KeyCtrl && ImGui::IsKeyPressed(key, false);
}

}  // namespace

void handle_shortcuts(App& app) {
  const ImGuiIO& io = ImGui::GetIO();
  if (ctrl_pressed(ImGuiKey_Equal) || ctrl_pressed(ImGuiKey_KeypadAdd)) app.set_zoom(step_zoom(app.zoom, 1));
  if (ctrl_pressed(ImGuiKey_Minus) || ctrl_pressed(ImGuiKey_KeypadSubtract)) app.set_zoom(step_zoom(app.zoom, -1));
  if (ctrl_pressed(ImGuiKey_0) || ctrl_pressed(ImGuiKey_Keypad0)) app.set_zoom(1.0f);
  if (ImGui::IsKeyPressed(ImGuiKey_F1, false)) app.show_keys = true;
  // A dialog on screen owns the keyboard.
  if (app.file_request || app.pending) return;
  if (ctrl_pressed(ImGuiKey_N)) app.request(PendingAction::make_new());
  if (ctrl_pressed(ImGuiKey_O)) app.request(PendingAction::open());
  if (ctrl_pressed(ImGuiKey_S)) app.save();
  if (ctrl_pressed(ImGuiKey_P)) app.print();
  if (ctrl_pressed(ImGuiKey_F)) {
    app.find_open = true;
    app.find_replace = false;
  }
  if (ctrl_pressed(ImGuiKey_H)) {
    app.find_open = true;
    app.find_replace = true;
  }
  if (io.WantTextInput) return;
  if (ctrl_pressed(ImGuiKey_Z)) app.undo_change();
  if (ctrl_pressed(ImGuiKey_Y)) app.redo_change();
}

}  // namespace Velmic::ui
