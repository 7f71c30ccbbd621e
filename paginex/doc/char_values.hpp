// The value kinds only character formatting uses: underline kinds, highlight
// colours and vertical alignments. None carries data; each is written as its
// lower-camel JSON name and read from that exact name (or {"name": null}),
// nothing unknown mapping to a default.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "support/json/enumeration.hpp"

namespace paginex_doc::props {

enum class Underline : std::uint8_t {
  None,
  Single,
  Words,
  Double,
  Thick,
  Dotted,
  Dash,
  DotDash,
  DotDotDash,
  Wave,
  DoubleWave
};

enum class Highlight : std::uint8_t {
  None,
  Yellow,
  BrightGreen,
  Turquoise,
  Pink,
  Blue,
  Red,
  DarkBlue,
  Teal,
  Green,
  Violet,
  DarkRed,
  DarkYellow,
  Gray50,
  Gray25,
  Black,
  White
};

enum class VertAlign : std::uint8_t { Baseline, Superscript, Subscript };

constexpr auto json_enum(const Underline*) {
  return support::json::enumeration<Underline>("Underline", {"none", "single", "words", "double", "thick", "dotted",
                                                             "dash", "dotDash", "dotDotDash", "wave", "doubleWave"});
}

constexpr auto json_enum(const Highlight*) {
  return support::json::enumeration<Highlight>(
      "Highlight", {"none", "yellow", "brightGreen", "turquoise", "pink", "blue", "red", "darkBlue", "teal", "green",
                    "violet", "darkRed", "darkYellow", "gray50", "gray25", "black", "white"});
}

constexpr auto json_enum(const VertAlign*) {
  return support::json::enumeration<VertAlign>("VertAlign", {"baseline", "superscript", "subscript"});
}

// The kind a word-processing file's underline value names; unknown: Single.
Underline underline_from_ooxml(std::string_view text);
// The colour a word-processing file's highlight value names; unknown: None.
Highlight highlight_from_ooxml(std::string_view text);

// Display names (upper camel case), the values' diagnostic texts.
std::string_view display_name(Underline u);
std::string_view display_name(Highlight h);
std::string_view display_name(VertAlign v);

}  // namespace paginex_doc::props
