// JSON forms of the style records, colours, the six style enumerations, the
// style table, the named cell styles and the theme: every record an object of
// all its fields in declared order (or the array of their values), colours
// externally tagged ("Auto", {"Rgb": n}, {"Theme": [slot, tint]}). Also the
// conversion of styles to and from in-memory JSON values, whose objects keep
// their keys sorted.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/json/json.hpp"
#include "tabulex/model/style.hpp"
#include "tabulex/model/theme.hpp"

namespace tabulex_model::style {

constexpr auto json_enum(const Underline*) {
  return support::json::enumeration<Underline>("Underline",
                                               {"None", "Single", "Double", "SingleAccounting", "DoubleAccounting"});
}
constexpr auto json_enum(const VertAlign*) {
  return support::json::enumeration<VertAlign>("VertAlign", {"Baseline", "Superscript", "Subscript"});
}
constexpr auto json_enum(const PatternType*) {
  return support::json::enumeration<PatternType>(
      "PatternType", {"None", "Solid", "Gray50", "Gray75", "Gray25", "Gray125", "Gray0625", "DarkHorizontal",
                      "DarkVertical", "DarkDown", "DarkUp", "DarkGrid", "DarkTrellis", "LightHorizontal",
                      "LightVertical", "LightDown", "LightUp", "LightGrid", "LightTrellis"});
}
constexpr auto json_enum(const BorderStyle*) {
  return support::json::enumeration<BorderStyle>(
      "BorderStyle", {"None", "Thin", "Medium", "Thick", "Dashed", "Dotted", "Double", "Hair", "MediumDashed",
                      "DashDot", "MediumDashDot", "DashDotDot", "MediumDashDotDot", "SlantDashDot"});
}
constexpr auto json_enum(const HAlign*) {
  return support::json::enumeration<HAlign>(
      "HAlign", {"General", "Left", "Center", "Right", "Fill", "Justify", "CenterAcross", "Distributed"});
}
constexpr auto json_enum(const VAlign*) {
  return support::json::enumeration<VAlign>("VAlign", {"Top", "Center", "Bottom", "Justify", "Distributed"});
}

constexpr auto json_record(const Font*) {
  using support::json::field;
  return support::json::record<Font>("Font", field("name", &Font::name), field("size", &Font::size),
                                     field("bold", &Font::bold), field("italic", &Font::italic),
                                     field("underline", &Font::underline), field("strike", &Font::strike),
                                     field("color", &Font::color), field("vert", &Font::vert));
}
constexpr auto json_record(const Fill*) {
  using support::json::field;
  return support::json::record<Fill>("Fill", field("pattern", &Fill::pattern), field("fg", &Fill::fg),
                                     field("bg", &Fill::bg));
}
constexpr auto json_record(const BorderLine*) {
  using support::json::field;
  return support::json::record<BorderLine>("BorderLine", field("style", &BorderLine::style),
                                           field("color", &BorderLine::color));
}
constexpr auto json_record(const Borders*) {
  using support::json::field;
  return support::json::record<Borders>("Borders", field("left", &Borders::left), field("right", &Borders::right),
                                        field("top", &Borders::top), field("bottom", &Borders::bottom),
                                        field("diag_down", &Borders::diag_down), field("diag_up", &Borders::diag_up));
}
constexpr auto json_record(const Alignment*) {
  using support::json::field;
  return support::json::record<Alignment>("Alignment", field("h", &Alignment::h), field("v", &Alignment::v),
                                          field("wrap", &Alignment::wrap), field("shrink", &Alignment::shrink),
                                          field("indent", &Alignment::indent), field("rotation", &Alignment::rotation));
}
constexpr auto json_record(const Protection*) {
  using support::json::field;
  return support::json::record<Protection>("Protection", field("locked", &Protection::locked),
                                           field("hidden", &Protection::hidden));
}
constexpr auto json_record(const Style*) {
  using support::json::field;
  return support::json::record<Style>("Style", field("font", &Style::font), field("fill", &Style::fill),
                                      field("borders", &Style::borders), field("align", &Style::align),
                                      field("num_fmt", &Style::num_fmt), field("protection", &Style::protection));
}
constexpr auto json_record(const Theme*) {
  using support::json::field;
  return support::json::record<Theme>("Theme", field("name", &Theme::name), field("colors", &Theme::colors),
                                      field("major_font", &Theme::major_font), field("minor_font", &Theme::minor_font));
}

// The workbook's named cell styles: [name, style] pairs in list order.
using NamedStyles = std::vector<std::pair<std::string, Style>>;
// A colour with a width in points ([colour, width]), or none.
using ColorWidth = std::optional<std::pair<Color, float>>;

// In-memory JSON values (keys sorted). The font size becomes the exact double
// of its 32-bit value, or null when it is not finite.
nlohmann::json to_tree(const Style& style);
nlohmann::json to_tree(const Font& font);
nlohmann::json to_tree(const Color& color);
// Reads a style, or fails with the reading error, whose message is what a
// caller shows (its position is in the tree's compact text, not a file).
[[nodiscard]] std::expected<Style, support::json::Error> style_from_tree(const nlohmann::json& tree);
[[nodiscard]] std::expected<Color, support::json::Error> color_from_tree(const nlohmann::json& tree);

}  // namespace tabulex_model::style

template <>
struct support::json::Codec<tabulex_model::style::Color> {
  static void write(Writer& w, const tabulex_model::style::Color& c);
  static bool read(Reader& r, tabulex_model::style::Color& c);
};

template <>
struct support::json::Codec<tabulex_model::style::NumFmt> {
  static void write(Writer& w, const tabulex_model::style::NumFmt& f) { w.string(f.code()); }
  static bool read(Reader& r, tabulex_model::style::NumFmt& f);
};

// {"styles": [...]}; the index is not written and is empty after reading.
template <>
struct support::json::Codec<tabulex_model::style::StyleTable> {
  static void write(Writer& w, const tabulex_model::style::StyleTable& t);
  static bool read(Reader& r, tabulex_model::style::StyleTable& t);
};
