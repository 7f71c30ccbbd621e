// What the user asked for during one frame. Drawing code reads the
// application state and returns these; `App::run` carries them out after the
// frame is drawn, so no state changes while a frame is being drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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

// ---- The page canvas: each names its block or page by index, checked again
// when it runs, since the list may have changed since it was drawn.

// A page tab's action: "show", "rename", "delete", "left", "right" or "new".
enum class PageVerb : uint8_t { Show, Rename, Delete, Left, Right, New };
struct PageTab {
  PageVerb verb = PageVerb::Show;
  size_t index = 0;
};
// The page-name edit lost the focus holding `text`.
struct PageRenameDone {
  size_t index = 0;
  std::string text;
  bool escaped = false;
};

enum class BlockAct : uint8_t { Up, Down, Delete };
struct BlockTool {
  size_t block = 0;
  BlockAct act = BlockAct::Up;
};

// A sheet tab's action on the view at `index` of the workbook block.
enum class SheetVerb : uint8_t { New, Show, Rename, Left, Right, Delete };
struct SheetTab {
  size_t block = 0;
  SheetVerb verb = SheetVerb::Show;
  size_t index = 0;
};
struct SheetRenameDone {
  std::string old_name;
  std::string text;
  bool escaped = false;
};
struct TitleEditOpen {
  size_t block = 0;
};
struct TitleEditDone {
  size_t block = 0;
  std::string text;
  bool escaped = false;
};
// "+riga", "−riga", "+col", "−col" on the shown view of a workbook block.
struct ResizeView {
  size_t block = 0;
  int rows = 0;
  int cols = 0;
};
// A press on a cell of a workbook block.
struct SelectCell {
  size_t block = 0;
  std::string sheet;
  uint32_t row = 0;
  uint32_t col = 0;
};
// "✎ Scrivi accanto al foglio": an empty paragraph after the workbook block.
struct WriteBeside {
  size_t block = 0;
};
struct InsertSheet {};

using UserRequest = std::variant<ActionId, SwitchPage, PickRecent, PromptAnswer, ChooseFile, ClosePanel, PageTab,
                                 PageRenameDone, BlockTool, SheetTab, SheetRenameDone, TitleEditOpen, TitleEditDone,
                                 ResizeView, SelectCell, WriteBeside, InsertSheet>;
using UserRequests = std::vector<UserRequest>;

}  // namespace Velmic
