// Interface fonts: the interface face (Segoe UI or its stand-in) with the
// system symbol font merged in for arrows, bullets and pictographs, its bold
// face, and the seven families of the font table in their four styles. A face
// that is missing is simply not loaded; with no face at all the toolkit's own
// font keeps the window usable.
#include "velmic/ui/font_loading.hpp"

#include <imgui.h>

#include "velmic/fonts/fonts.hpp"

namespace Velmic::ui {

namespace {

constexpr float UI_SIZE = 15.0f;
constexpr float FACE_SIZE = 16.0f;

// Latin, punctuation, currency, arrows, technical signs, shapes, symbols and
// pictographs: what the interface's labels and glyph buttons use.
constexpr ImWchar UI_RANGES[] = {0x0020, 0x024F, 0x2000,  0x206F,  0x20A0,  0x20CF,  0x2100, 0x214F, 0x2190,
                                 0x21FF, 0x2200, 0x22FF,  0x2300,  0x23FF,  0x2500,  0x25FF, 0x2600, 0x27BF,
                                 0x2B00, 0x2BFF, 0x1F300, 0x1F6FF, 0x1F900, 0x1F9FF, 0};
// Document text in the family faces: Latin and punctuation.
constexpr ImWchar FACE_RANGES[] = {0x0020, 0x017F, 0x2000, 0x206F, 0x20AC, 0x20AC, 0};

ImFont* add(const std::filesystem::path& file, float size, const ImWchar* ranges, bool merge = false) {
  ImFontConfig config;
  config.MergeMode = merge;
  config.OversampleH = 1;
  config.OversampleV = 1;
  return ImGui::GetIO().Fonts->AddFontFromFileTTF(file.string().c_str(), size, &config, ranges);
}

}  // namespace

void load_fonts(Shell& shell) {
  const auto folders = fonts::font_folders();
  const fonts::FaceFiles files = fonts::find_faces(folders);
  const auto symbols =
      fonts::find_file(folders, {"seguisym.ttf", "Symbola_hint.ttf", "Symbola.ttf", "NotoSansSymbols2-Regular.ttf"});
  constexpr int UI_FACE = 5;

  shell.face_files = files;
  const auto& ui_files = files[UI_FACE];
  shell.ui_file = ui_files[0];
  if (ui_files[0]) {
    shell.ui_font = add(*ui_files[0], UI_SIZE, UI_RANGES);
    if (shell.ui_font && symbols) add(*symbols, UI_SIZE, UI_RANGES, true);
  }
  if (!shell.ui_font) shell.ui_font = ImGui::GetIO().Fonts->AddFontDefault();
  shell.ui_bold = ui_files[1] ? add(*ui_files[1], UI_SIZE, UI_RANGES) : nullptr;
  if (!shell.ui_bold) shell.ui_bold = shell.ui_font;

  for (int face = 0; face < fonts::FACE_COUNT; ++face) {
    for (int style = 0; style < fonts::STYLE_COUNT; ++style) {
      if (!files[face][style]) continue;
      ImFont* font = add(*files[face][style], FACE_SIZE, FACE_RANGES);
      shell.faces[face][style] = font;
      fonts::LOADED[face][style] = font != nullptr;
    }
  }
}

namespace {
constexpr int STEPS[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20, 22,
                         24, 27, 30, 34, 38, 43, 48, 54, 60, 68, 76, 86, 96};
// The atlas is a GPU texture: past this many extra faces, larger or rarer
// sizes are drawn scaled from the nearest baked one.
constexpr std::size_t MAX_SIZED = 40;
}  // namespace

int size_step(float size) {
  for (const int step : STEPS) {
    if (static_cast<float>(step) >= size - 0.5f) return step;
  }
  return STEPS[std::size(STEPS) - 1];
}

bool bake_wanted_sizes(Shell& shell) {
  if (shell.wanted.empty()) return false;
  bool added = false;
  for (const Shell::SizeKey& key : shell.wanted) {
    if (shell.sized.contains(key)) continue;
    if (shell.sized.size() >= MAX_SIZED) {
      shell.sized[key] = nullptr;  // drawn scaled; never asked for again
      continue;
    }
    const auto [face, style, px] = key;
    const std::optional<std::filesystem::path>& file =
        face < 0 ? shell.ui_file : shell.face_files[static_cast<std::size_t>(face)][static_cast<std::size_t>(style)];
    ImFont* font = file ? add(*file, static_cast<float>(px), face < 0 ? UI_RANGES : FACE_RANGES) : nullptr;
    shell.sized[key] = font;  // a face that cannot be added is not tried again
    added = added || font != nullptr;
  }
  shell.wanted.clear();
  return added;
}

}  // namespace Velmic::ui
