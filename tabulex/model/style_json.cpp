// Colour, number-format and style-table codecs, and the conversions between
// styles and in-memory JSON values. The value conversions build their objects
// directly so the font size keeps its exact 32-bit value as a double.
#include "tabulex/model/style_json.hpp"

#include <cmath>

#include "support/json/generic.hpp"

namespace support::json {

using tabulex_model::style::Color;

void Codec<Color>::write(Writer& w, const Color& c) {
  switch (c.kind()) {
    case Color::Kind::Auto: w.string("Auto"); return;
    case Color::Kind::Rgb:
      w.begin_object();
      w.key("Rgb");
      w.u64(c.rgb_value());
      w.end_object();
      return;
    case Color::Kind::Theme:
      w.begin_object();
      w.key("Theme");
      w.begin_array();
      w.u64(c.slot());
      w.i64(c.tint());
      w.end_array();
      w.end_object();
      return;
  }
}

bool Codec<Color>::read(Reader& r, Color& c) {
  static constexpr std::string_view NAMES[] = {"Auto", "Rgb", "Theme"};
  Tag tag;
  if (!read_tag(r, tag, "Color")) return false;
  if (tag.name == "Auto") {
    c = Color();
    return read_unit_content(r, tag) && end_tag(r, tag);
  }
  if (tag.name == "Rgb") {
    if (!tag.object) return content_missing(r, "newtype variant");
    std::uint32_t v = 0;
    if (!r.read_int(v)) return false;
    c = Color::rgb(v);
    return end_tag(r, tag);
  }
  if (tag.name == "Theme") {
    if (!tag.object) return content_missing(r, "tuple variant");
    if (!r.begin_array("tuple variant Color::Theme")) return false;
    std::uint8_t slot = 0;
    std::int16_t tint = 0;
    if (!r.next_element()) {
      return !r.failed() && r.invalid_length(0, "tuple variant Color::Theme with 2 elements");
    }
    if (!r.read_int(slot)) return false;
    if (!r.next_element()) {
      return !r.failed() && r.invalid_length(1, "tuple variant Color::Theme with 2 elements");
    }
    if (!r.read_int(tint)) return false;
    if (!r.end_array()) return false;
    c = Color::theme(slot, tint);
    return end_tag(r, tag);
  }
  return r.unknown_variant(tag.name, NAMES);
}

bool Codec<tabulex_model::style::NumFmt>::read(Reader& r, tabulex_model::style::NumFmt& f) {
  std::string_view code;
  if (!r.read_str(code)) return false;
  f = code == "General" ? tabulex_model::style::NumFmt() : tabulex_model::style::NumFmt(code);
  return true;
}

namespace {
struct StyleList {
  std::vector<tabulex_model::style::Style> styles;
};
constexpr auto json_record(const StyleList*) {
  return record<StyleList>("StyleTable", field("styles", &StyleList::styles));
}
}  // namespace

void Codec<tabulex_model::style::StyleTable>::write(Writer& w, const tabulex_model::style::StyleTable& t) {
  w.begin_object();
  w.key("styles");
  Codec<std::vector<tabulex_model::style::Style>>::write(w, t.styles());
  w.end_object();
}

bool Codec<tabulex_model::style::StyleTable>::read(Reader& r, tabulex_model::style::StyleTable& t) {
  StyleList list;
  if (!Codec<StyleList>::read(r, list)) return false;
  t = tabulex_model::style::StyleTable::from_list(std::move(list.styles));
  return true;
}

}  // namespace support::json

namespace tabulex_model::style {

namespace {

template <class E>
nlohmann::json enum_tree(E v) {
  return std::string(support::json::Codec<E>::ENUM.names()[static_cast<std::size_t>(v)]);
}

nlohmann::json line_tree(const BorderLine& line) {
  return {{"style", enum_tree(line.style)}, {"color", to_tree(line.color)}};
}

template <class T>
[[nodiscard]] std::expected<T, support::json::Error> from_tree(const nlohmann::json& tree) {
  std::string text;
  support::json::Writer w(text, support::json::Layout::Compact);
  support::json::write_generic(w, tree);
  if (w.failed()) return std::unexpected(*w.error());
  auto read = support::json::from_text<T>(text);
  if (!read) return std::unexpected(std::move(read.error()));
  return std::move(*read);
}

}  // namespace

nlohmann::json to_tree(const Color& color) {
  switch (color.kind()) {
    case Color::Kind::Auto: return "Auto";
    case Color::Kind::Rgb: return {{"Rgb", color.rgb_value()}};
    case Color::Kind::Theme: return {{"Theme", nlohmann::json::array({color.slot(), color.tint()})}};
  }
  return "Auto";
}

nlohmann::json to_tree(const Font& font) {
  nlohmann::json size = std::isfinite(font.size) ? nlohmann::json(double(font.size)) : nlohmann::json();
  return {{"name", font.name},
          {"size", size},
          {"bold", font.bold},
          {"italic", font.italic},
          {"underline", enum_tree(font.underline)},
          {"strike", font.strike},
          {"color", to_tree(font.color)},
          {"vert", enum_tree(font.vert)}};
}

nlohmann::json to_tree(const Style& s) {
  const Borders& b = s.borders;
  return {
      {"font", to_tree(s.font)},
      {"fill", {{"pattern", enum_tree(s.fill.pattern)}, {"fg", to_tree(s.fill.fg)}, {"bg", to_tree(s.fill.bg)}}},
      {"borders",
       {{"left", line_tree(b.left)},
        {"right", line_tree(b.right)},
        {"top", line_tree(b.top)},
        {"bottom", line_tree(b.bottom)},
        {"diag_down", line_tree(b.diag_down)},
        {"diag_up", line_tree(b.diag_up)}}},
      {"align",
       {{"h", enum_tree(s.align.h)},
        {"v", enum_tree(s.align.v)},
        {"wrap", s.align.wrap},
        {"shrink", s.align.shrink},
        {"indent", s.align.indent},
        {"rotation", s.align.rotation}}},
      {"num_fmt", std::string(s.num_fmt.code())},
      {"protection", {{"locked", s.protection.locked}, {"hidden", s.protection.hidden}}},
  };
}

std::expected<Style, support::json::Error> style_from_tree(const nlohmann::json& tree) {
  return from_tree<Style>(tree);
}
std::expected<Color, support::json::Error> color_from_tree(const nlohmann::json& tree) {
  return from_tree<Color>(tree);
}

}  // namespace tabulex_model::style
