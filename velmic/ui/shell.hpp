// The window-side state that the drawing code shares: the renderer, the fonts
// loaded at start-up, the logo textures and the file dialog's state. The
// document-side state lives in `Velmic::App`.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "velmic/fonts/fonts.hpp"
#include "velmic/ui/renderer.hpp"

struct ImFont;

namespace Velmic::ui {

// Textures of one picture at several pixel sizes, smallest first.
using SizedTextures = std::vector<std::pair<int, uint64_t>>;

struct FileDialogState {
  bool open = false;
  std::filesystem::path folder;
  std::string name;
  int filter = 0;
  std::vector<std::pair<std::string, bool>> entries;  // name, is folder
  std::filesystem::path listed;                       // the folder `entries` belong to
  std::string error;
};

struct Shell {
  std::unique_ptr<Renderer> renderer;
  ImFont* ui_font = nullptr;
  ImFont* ui_bold = nullptr;
  // The family faces by index and style; null where not loaded.
  std::array<std::array<ImFont*, fonts::STYLE_COUNT>, fonts::FACE_COUNT> faces{};
  SizedTextures logo;
  FileDialogState dialog;

  // Faces baked at the sizes sheet texts are drawn at, keyed by face (-1 the
  // interface face), style and pixel size; sizes asked for during a frame and
  // not baked yet are baked before the next frame, so zoomed text stays sharp.
  using SizeKey = std::array<int, 3>;
  fonts::FaceFiles face_files;
  std::optional<std::filesystem::path> ui_file;
  std::map<SizeKey, ImFont*> sized;
  mutable std::set<SizeKey> wanted;
};

}  // namespace Velmic::ui
