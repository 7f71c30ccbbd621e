// The application's font table: seven families by index, each with a regular,
// bold, italic and bold-italic face, and the record of which faces were
// loaded into the interface at start-up. Faces come from the font folders;
// where a family is not installed a metric-compatible free face stands in.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace Velmic::fonts {

inline constexpr int FACE_COUNT = 7;
inline constexpr int STYLE_COUNT = 4;

// Index order is the file format's: a character format stores these indexes.
inline constexpr std::array<const char*, FACE_COUNT> FAMILIES = {"Calibri", "Arial",    "Times New Roman", "Georgia",
                                                                 "Verdana", "Segoe UI", "Courier New"};

// Style index: bit 0 bold, bit 1 italic.
constexpr int style_of(bool bold, bool italic) { return (bold ? 1 : 0) | (italic ? 2 : 0); }

using Loaded = std::array<std::array<bool, STYLE_COUNT>, FACE_COUNT>;

// Which faces were loaded at start-up; written once before the first frame.
extern Loaded LOADED;

// The index of a family name, compared without regard to ASCII case.
std::optional<int> face_index(std::string_view family);

// Whether the regular face of `index` was loaded (false outside the table).
bool available(int index);

// The face that draws (index, bold, italic): `face` is -1 for the interface's
// default proportional font; `synthetic_italic` asks the painter to slant.
struct Family {
  int face = -1;
  int style = 0;
  bool synthetic_italic = false;

  bool operator==(const Family&) const = default;
};

Family family(int index, bool bold, bool italic);
Family family(const Loaded& loaded, int index, bool bold, bool italic);

// The folders searched for faces: WINDIR, LOCALAPPDATA and HOME font folders
// first, then the system's own.
std::vector<std::filesystem::path> font_folders();

// The file of one face found in `folders`, the family's own file first.
using FaceFiles = std::array<std::array<std::optional<std::filesystem::path>, STYLE_COUNT>, FACE_COUNT>;
FaceFiles find_faces(const std::vector<std::filesystem::path>& folders);

// The first of `names` (compared without regard to case) found in `folders`.
std::optional<std::filesystem::path> find_file(const std::vector<std::filesystem::path>& folders,
                                               const std::vector<std::string_view>& names);

}  // namespace Velmic::fonts
