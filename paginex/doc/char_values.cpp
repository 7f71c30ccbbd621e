// File spellings and display names of the character value kinds. The file
// spellings are those of word-processing files, which name some highlight
// colours differently from the JSON names (cyan for turquoise).
#include "paginex/doc/char_values.hpp"

#include <array>

namespace paginex_doc::props {

namespace {

struct OoxmlName {
  std::string_view text;
  std::uint8_t value;
};

constexpr OoxmlName UNDERLINES[] = {
    {"none", 0},        {"single", 1},       {"words", 2},         {"double", 3},
    {"thick", 4},       {"dotted", 5},       {"dottedHeavy", 5},   {"dash", 6},
    {"dashedHeavy", 6}, {"dashLong", 6},     {"dashLongHeavy", 6}, {"thickDash", 6},
    {"dotDash", 7},     {"dashDotHeavy", 7}, {"dotDotDash", 8},    {"dashDotDotHeavy", 8},
    {"wave", 9},        {"wavyHeavy", 9},    {"wavyDouble", 10},
};

constexpr OoxmlName HIGHLIGHTS[] = {
    {"none", 0},        {"yellow", 1},    {"green", 2},      {"cyan", 3},      {"magenta", 4},      {"blue", 5},
    {"red", 6},         {"darkBlue", 7},  {"darkCyan", 8},   {"darkGreen", 9}, {"darkMagenta", 10}, {"darkRed", 11},
    {"darkYellow", 12}, {"darkGray", 13}, {"lightGray", 14}, {"black", 15},    {"white", 16},
};

constexpr std::array<std::string_view, 11> UNDERLINE_NAMES = {
    "None", "Single", "Words", "Double", "Thick", "Dotted", "Dash", "DotDash", "DotDotDash", "Wave", "DoubleWave"};
constexpr std::array<std::string_view, 17> HIGHLIGHT_NAMES = {
    "None",  "Yellow", "BrightGreen", "Turquoise",  "Pink",   "Blue",   "Red",   "DarkBlue", "Teal",
    "Green", "Violet", "DarkRed",     "DarkYellow", "Gray50", "Gray25", "Black", "White"};
constexpr std::array<std::string_view, 3> VERT_ALIGN_NAMES = {"Baseline", "Superscript", "Subscript"};

template <std::size_t N>
std::optional<std::uint8_t> look_up(const OoxmlName (&table)[N], std::string_view text) {
  for (const auto& n : table) {
    if (n.text == text) return n.value;
  }
  return std::nullopt;
}

}  // namespace

Underline underline_from_ooxml(std::string_view text) {
  return static_cast<Underline>(look_up(UNDERLINES, text).value_or(static_cast<std::uint8_t>(Underline::Single)));
}

Highlight highlight_from_ooxml(std::string_view text) {
  return static_cast<Highlight>(look_up(HIGHLIGHTS, text).value_or(0));
}

std::string_view display_name(Underline u) { return UNDERLINE_NAMES[static_cast<std::size_t>(u)]; }
std::string_view display_name(Highlight h) { return HIGHLIGHT_NAMES[static_cast<std::size_t>(h)]; }
std::string_view display_name(VertAlign v) { return VERT_ALIGN_NAMES[static_cast<std::size_t>(v)]; }

}  // namespace paginex_doc::props
