// What the user asked for during one frame. Drawing code reads the
// application state and returns these; `App::run` carries them out after the
// frame is drawn, so no state changes while a frame is being drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

#include "velmic/app/pending_action.hpp"
#include "velmic/app/shell_actions.hpp"

namespace Velmic {

struct SwitchPage {
  size_t index = 0;
};

// An entry of the recent-files list.
struct PickRecent {
  size_t index = 0;
};

// The file dialog's answer; none when it was cancelled.
struct ChooseFile {
  std::optional<std::filesystem::path> file;
};

// The window's own close button on one of the shell's windows.
enum class Panel : uint8_t { About, Keys };
struct ClosePanel {
  Panel panel = Panel::About;
};

using UserRequest = std::variant<ActionId, SwitchPage, PickRecent, PromptAnswer, ChooseFile, ClosePanel>;
using UserRequests = std::vector<UserRequest>;

}  // namespace Velmic
