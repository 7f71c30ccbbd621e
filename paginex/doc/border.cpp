// Border styles from file texts, and the diagnostic text of a border.
#include "paginex/doc/border.hpp"

#include "paginex/geom/diag.hpp"

namespace paginex_doc::props {

namespace {

struct StyleName {
  std::string_view text;
  BorderStyle style;
};

constexpr StyleName OOXML_STYLES[] = {
    {"nil", BorderStyle::None},           {"none", BorderStyle::None},           {"single", BorderStyle::Single},
    {"thick", BorderStyle::Thick},        {"double", BorderStyle::Double},       {"dotted", BorderStyle::Dotted},
    {"dashed", BorderStyle::Dashed},      {"dashSmallGap", BorderStyle::Dashed}, {"dotDash", BorderStyle::DotDash},
    {"dotDotDash", BorderStyle::DotDash}, {"triple", BorderStyle::Triple},       {"wave", BorderStyle::Wave},
    {"doubleWave", BorderStyle::Wave},
};

constexpr std::string_view STYLE_NAMES[] = {"None",  "Single", "Double",  "Dotted", "Dashed",
                                            "Thick", "Triple", "DotDash", "Wave"};

}  // namespace

BorderStyle border_style_from_ooxml(std::string_view text) {
  for (const auto& s : OOXML_STYLES) {
    if (s.text == text) return s.style;
  }
  return BorderStyle::Single;
}

std::string to_string(const Border& b) {
  std::string out = "Border { style: ";
  out += STYLE_NAMES[static_cast<std::size_t>(b.style)];
  out += ", width: ";
  paginex_geom::append_diag_f32(out, b.width.value());
  out += ", color: ";
  out += b.color ? "Some(" + to_string(*b.color) + ")" : std::string("None");
  out += ", space: ";
  paginex_geom::append_diag_f32(out, b.space.value());
  return out + " }";
}

}  // namespace paginex_doc::props
