// Character and paragraph formats of text paragraphs. Enumerations are stored
// by name in the order declared here; the defaults have nothing set.
#pragma once

#include <cstdint>
#include <optional>

namespace Velmic::doc {

enum class ParaKind : std::uint8_t { Normal, Title, Heading1, Heading2, Heading3, Quote, Bullet, Numbered, NoSpacing };
enum class ParaAlign : std::uint8_t { Left, Center, Right, Justify };
enum class ParaBorder : std::uint8_t { None, Bottom, Top, TopBottom, Box };

// The number of font families a `font` index may choose from; a larger index
// counts as the first family.
inline constexpr std::uint8_t FONT_COUNT = 7;

struct CharFmt {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  std::optional<std::uint32_t> color;      // 0xRRGGBB; absent = automatic
  std::optional<std::uint32_t> highlight;  // 0xRRGGBB; absent = none
  std::optional<std::uint8_t> size;        // whole points
  std::optional<std::uint8_t> font;        // index into the font families
  bool sup = false;
  bool sub = false;

  friend bool operator==(const CharFmt&, const CharFmt&) = default;
};

// A paragraph's look.
struct ParaFmt {
  float line = 1.0f;                   // line-spacing factor
  std::optional<std::uint32_t> shade;  // background 0xRRGGBB
  ParaBorder border = ParaBorder::None;

  bool is_default() const { return line == 1.0f && !shade && border == ParaBorder::None; }
  friend bool operator==(const ParaFmt&, const ParaFmt&) = default;
};

}  // namespace Velmic::doc
