// Cell style records and the style table that interns them. A style is a plain
// value; cells, rows and columns hold only a StyleId. Interned styles are never
// edited: formatting copies a style, changes the copy and interns it, so equal
// styles share one id and ids keep their meaning as the table grows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tabulex/model/color.hpp"

namespace tabulex_model::style {

using StyleId = std::uint32_t;

enum class Underline : std::uint8_t { None, Single, Double, SingleAccounting, DoubleAccounting };
enum class VertAlign : std::uint8_t { Baseline, Superscript, Subscript };
enum class PatternType : std::uint8_t {
  None,
  Solid,
  Gray50,
  Gray75,
  Gray25,
  Gray125,
  Gray0625,
  DarkHorizontal,
  DarkVertical,
  DarkDown,
  DarkUp,
  DarkGrid,
  DarkTrellis,
  LightHorizontal,
  LightVertical,
  LightDown,
  LightUp,
  LightGrid,
  LightTrellis
};
enum class BorderStyle : std::uint8_t {
  None,
  Thin,
  Medium,
  Thick,
  Dashed,
  Dotted,
  Double,
  Hair,
  MediumDashed,
  DashDot,
  MediumDashDot,
  DashDotDot,
  MediumDashDotDot,
  SlantDashDot
};
enum class HAlign : std::uint8_t { General, Left, Center, Right, Fill, Justify, CenterAcross, Distributed };
enum class VAlign : std::uint8_t { Top, Center, Bottom, Justify, Distributed };

struct Font {
  std::string name = "Calibri";
  float size = 11.0f;
  bool bold = false;
  bool italic = false;
  Underline underline = Underline::None;
  bool strike = false;
  Color color;
  VertAlign vert = VertAlign::Baseline;

  // Sizes compare as numbers, except that a NaN size equals another NaN size:
  // a style must always equal itself, or interning it would grow the table
  // on every call.
  friend bool operator==(const Font& a, const Font& b);
};

struct Fill {
  PatternType pattern = PatternType::None;
  Color fg;
  Color bg;
  friend bool operator==(const Fill&, const Fill&) = default;
};

struct BorderLine {
  BorderStyle style = BorderStyle::None;
  Color color;
  friend bool operator==(const BorderLine&, const BorderLine&) = default;
};

struct Borders {
  BorderLine left, right, top, bottom, diag_down, diag_up;
  friend bool operator==(const Borders&, const Borders&) = default;
};

struct Alignment {
  HAlign h = HAlign::General;
  VAlign v = VAlign::Bottom;
  bool wrap = false;
  bool shrink = false;
  std::uint8_t indent = 0;
  std::int16_t rotation = 0;  // degrees; 255 marks stacked text
  friend bool operator==(const Alignment&, const Alignment&) = default;
};

struct Protection {
  bool locked = true;
  bool hidden = false;
  friend bool operator==(const Protection&, const Protection&) = default;
};

// A number-format code as shared immutable text: copies of a style share it.
class NumFmt {
 public:
  NumFmt();  // "General", shared process-wide
  explicit NumFmt(std::string_view code);
  std::string_view code() const { return *text_; }
  const std::shared_ptr<const std::string>& shared() const { return text_; }
  friend bool operator==(const NumFmt& a, const NumFmt& b) { return a.text_ == b.text_ || *a.text_ == *b.text_; }

 private:
  std::shared_ptr<const std::string> text_;
};

struct Style {
  Font font;
  Fill fill;
  Borders borders;
  Alignment align;
  NumFmt num_fmt;
  Protection protection;
  friend bool operator==(const Style&, const Style&) = default;
};

struct StyleHash {
  std::size_t operator()(const Style& style) const;
};

// One process-wide default style, built on first use; what an empty table
// answers for every id.
const Style& default_style();

class StyleTable {
 public:
  StyleTable();  // the default style as id 0, index built
  static StyleTable with_default(Style first);
  // A table as read from a file: the list as stored, index empty until the
  // first intern or rebuild_index.
  static StyleTable from_list(std::vector<Style> styles);

  // Never fails: an id past the end gives style 0, an empty table the
  // process-wide default style.
  const Style& get(StyleId id) const;
  StyleId intern(Style style);
  void rebuild_index();
  // Copies the style of `id` (with get's fallbacks), lets `change` edit the
  // copy, and interns the result.
  StyleId derive(StyleId id, const std::function<void(Style&)>& change);

  const std::vector<Style>& styles() const { return styles_; }
  std::size_t size() const { return styles_.size(); }
  bool index_built() const { return !index_.empty(); }

  friend bool operator==(const StyleTable& a, const StyleTable& b);

 private:
  using Index = std::unordered_map<Style, StyleId, StyleHash>;
  StyleTable(std::vector<Style> styles, Index index);

  std::vector<Style> styles_;
  Index index_;
};

}  // namespace tabulex_model::style
