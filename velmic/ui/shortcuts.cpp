// The window's global keys, read once per frame before anything is drawn:
// each key of the shell action table is looked for on the keyboard, and the
// table's dispatcher decides what a pressed chord asks for.
#include <imgui.h>

#include <array>
#include <cstdint>

#include "velmic/app/app.hpp"
#include "velmic/app/shell_actions.hpp"
#include "velmic/ui/draw.hpp"

namespace Velmic::ui {

namespace {

// The toolkit keys that produce a key of the table, `ImGuiKey_None` where
// there is no second; the main keyboard's and the keypad's count alike.
std::array<ImGuiKey, 2> toolkit_keys(Key key) {
  switch (key) {
    case Key::None: return {ImGuiKey_None, ImGuiKey_None};
    case Key::F: return {ImGuiKey_F, ImGuiKey_None};
    case Key::H: return {ImGuiKey_H, ImGuiKey_None};
    case Key::N: return {ImGuiKey_N, ImGuiKey_None};
    case Key::O: return {ImGuiKey_O, ImGuiKey_None};
    case Key::P: return {ImGuiKey_P, ImGuiKey_None};
    case Key::S: return {ImGuiKey_S, ImGuiKey_None};
    case Key::Y: return {ImGuiKey_Y, ImGuiKey_None};
    case Key::Z: return {ImGuiKey_Z, ImGuiKey_None};
    case Key::Digit0: return {ImGuiKey_0, ImGuiKey_Keypad0};
    case Key::Plus: return {ImGuiKey_Equal, ImGuiKey_KeypadAdd};
    case Key::Minus: return {ImGuiKey_Minus, ImGuiKey_KeypadSubtract};
    case Key::F1: return {ImGuiKey_F1, ImGuiKey_None};
  }
  return {ImGuiKey_None, ImGuiKey_None};
}

bool pressed(Key key) {
  for (ImGuiKey k : toolkit_keys(key)) {
    if (k != ImGuiKey_None && ImGui::IsKeyPressed(k, false)) return true;
  }
  return false;
}

}  // namespace

void shortcuts(const App& app, UserRequests& asked) {
  const ImGuiIO& io = ImGui::GetIO();
  const KeyContext context{app.dialog_open(), io.WantTextInput};
  // Each key once, though rows may share it with other modifiers.
  uint32_t seen = 0;
  for (const ShellAction& row : shell_actions()) {
    const uint32_t bit = 1u << static_cast<unsigned>(row.key.key);
    if (row.key.key == Key::None || (seen & bit) != 0) continue;
    seen |= bit;
    if (!pressed(row.key.key)) continue;
    if (auto action = key_action({row.key.key, io.KeyCtrl, io.KeyShift}, context)) asked.emplace_back(*action);
  }
}

}  // namespace Velmic::ui
