// Font table look-ups and the search of the font folders. The search indexes
// file names once (lower case) and walks at most a few folder levels, so a
// deep or looping tree cannot stall start-up.
#include "velmic/fonts/fonts.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "support/text.hpp"

namespace Velmic::fonts {

Loaded LOADED{};

namespace {

std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), support::text::ascii_lower);
  return out;
}

// File names per family and style (regular, bold, italic, bold italic): the
// family's own files, then free faces with the same metrics or the same feel.
using Names = std::array<std::vector<const char*>, STYLE_COUNT>;
const std::array<Names, FACE_COUNT> FILES = {{
    {{{"calibri.ttf", "Carlito-Regular.ttf"},
      {"calibrib.ttf", "Carlito-Bold.ttf"},
      {"calibrii.ttf", "Carlito-Italic.ttf"},
      {"calibriz.ttf", "Carlito-BoldItalic.ttf"}}},
    {{{"arial.ttf", "LiberationSans-Regular.ttf"},
      {"arialbd.ttf", "LiberationSans-Bold.ttf"},
      {"ariali.ttf", "LiberationSans-Italic.ttf"},
      {"arialbi.ttf", "LiberationSans-BoldItalic.ttf"}}},
    {{{"times.ttf", "LiberationSerif-Regular.ttf"},
      {"timesbd.ttf", "LiberationSerif-Bold.ttf"},
      {"timesi.ttf", "LiberationSerif-Italic.ttf"},
      {"timesbi.ttf", "LiberationSerif-BoldItalic.ttf"}}},
    {{{"georgia.ttf", "DejaVuSerif.ttf"},
      {"georgiab.ttf", "DejaVuSerif-Bold.ttf"},
      {"georgiai.ttf", "DejaVuSerif-Italic.ttf"},
      {"georgiaz.ttf", "DejaVuSerif-BoldItalic.ttf"}}},
    {{{"verdana.ttf", "DejaVuSans.ttf"},
      {"verdanab.ttf", "DejaVuSans-Bold.ttf"},
      {"verdanai.ttf", "DejaVuSans-Oblique.ttf"},
      {"verdanaz.ttf", "DejaVuSans-BoldOblique.ttf"}}},
    {{{"segoeui.ttf", "DejaVuSans.ttf"},
      {"segoeuib.ttf", "DejaVuSans-Bold.ttf"},
      {"segoeuii.ttf", "DejaVuSans-Oblique.ttf"},
      {"segoeuiz.ttf", "DejaVuSans-BoldOblique.ttf"}}},
    {{{"cour.ttf", "LiberationMono-Regular.ttf"},
      {"courbd.ttf", "LiberationMono-Bold.ttf"},
      {"couri.ttf", "LiberationMono-Italic.ttf"},
      {"courbi.ttf", "LiberationMono-BoldItalic.ttf"}}},
}};

constexpr int MAX_DEPTH = 4;

void index_folder(const std::filesystem::path& folder, std::map<std::string, std::filesystem::path>& index) {
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied,
                                                   ec);
  for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it.depth() >= MAX_DEPTH) it.disable_recursion_pending();
    if (!it->is_regular_file(ec)) continue;
    // The first folder that holds a name wins, in folder order.
    index.emplace(lowered(it->path().filename().string()), it->path());
  }
}

void add_env_folder(std::vector<std::filesystem::path>& folders, const char* var, const char* sub) {
  const char* value = std::getenv(var);
  if (value != nullptr && *value != '\0') folders.push_back(std::filesystem::path(value) / sub);
}

}  // namespace

std::optional<int> face_index(std::string_view family) {
  for (int i = 0; i < FACE_COUNT; ++i) {
    if (support::text::iequals_ascii(family, FAMILIES[i])) return i;
  }
  return std::nullopt;
}

bool available(int index) { return index >= 0 && index < FACE_COUNT && LOADED[index][0]; }

Family family(const Loaded& loaded, int index, bool bold, bool italic) {
  if (index < 0 || index >= FACE_COUNT) index = 0;
  const auto& faces = loaded[index];
  const int wanted = style_of(bold, italic);
  if (faces[wanted]) return {index, wanted, false};
  // Keep the weight and slant the upright face; then any face of the family.
  const int upright = style_of(bold, false);
  if (faces[upright]) return {index, upright, italic};
  const int slanted = style_of(!bold, italic);
  if (faces[slanted]) return {index, slanted, false};
  for (int style = 0; style < STYLE_COUNT; ++style) {
    if (faces[style]) return {index, style, italic && (style & 2) == 0};
  }
  return {-1, 0, italic};
}

Family family(int index, bool bold, bool italic) { return family(LOADED, index, bold, italic); }

std::vector<std::filesystem::path> font_folders() {
  std::vector<std::filesystem::path> folders;
  add_env_folder(folders, "WINDIR", "Fonts");
  add_env_folder(folders, "LOCALAPPDATA", "Microsoft/Windows/Fonts");
  add_env_folder(folders, "HOME", ".fonts");
  add_env_folder(folders, "HOME", ".local/share/fonts");
  folders.emplace_back("/usr/local/share/fonts");
  folders.emplace_back("/usr/share/fonts");
  return folders;
}

using Index = std::map<std::string, std::filesystem::path>;

static Index index_folders(const std::vector<std::filesystem::path>& folders) {
  Index index;
  for (const auto& folder : folders) index_folder(folder, index);
  return index;
}

std::optional<std::filesystem::path> find_file(const std::vector<std::filesystem::path>& folders,
                                               const std::vector<std::string_view>& names) {
  const Index index = index_folders(folders);
  for (std::string_view name : names) {
    const auto it = index.find(lowered(name));
    if (it != index.end()) return it->second;
  }
  return std::nullopt;
}

FaceFiles find_faces(const std::vector<std::filesystem::path>& folders) {
  const Index index = index_folders(folders);
  FaceFiles files;
  for (int face = 0; face < FACE_COUNT; ++face) {
    for (int style = 0; style < STYLE_COUNT; ++style) {
      for (const char* name : FILES[face][style]) {
        const auto it = index.find(lowered(name));
        if (it == index.end()) continue;
        files[face][style] = it->second;
        break;
      }
    }
  }
  return files;
}

}  // namespace Velmic::fonts
