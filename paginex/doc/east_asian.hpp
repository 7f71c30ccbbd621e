// East Asian layout of runs (the units that tie runs together, two lines in
// one with their brackets, horizontal-in-vertical text) and the direction of
// text in a text box. Every layout field is optional on its own: a flag that
// is present and false differs from an absent one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/json/enumeration.hpp"
#include "support/json/record.hpp"

namespace paginex_doc::props {

enum class CombineBrackets : std::uint8_t { None, Round, Square, Angle, Curly };

constexpr auto json_enum(const CombineBrackets*) {
  return support::json::enumeration<CombineBrackets>("CombineBrackets", {"none", "round", "square", "angle", "curly"});
}

// The variant whose text equals `text` exactly (no trimming, no case folding).
std::optional<CombineBrackets> combine_brackets_from_ooxml(std::string_view text);

// Direction of the text in a text box.
enum class TextVert : std::uint8_t { Horz, Vert, Vert270, Stacked };

constexpr auto json_enum(const TextVert*) {
  return support::json::enumeration<TextVert>("TextVert", {"horz", "vert", "vert270", "stacked"});
}

struct EastAsianLayout {
  std::optional<std::int32_t> id;
  std::optional<bool> combine;
  std::optional<CombineBrackets> combine_brackets;
  std::optional<bool> vert;
  std::optional<bool> vert_compress;

  friend bool operator==(const EastAsianLayout&, const EastAsianLayout&) = default;
};

constexpr auto json_record(const EastAsianLayout*) {
  using support::json::field;
  using L = EastAsianLayout;
  return support::json::record<L>("EastAsianLayout", field("id", &L::id).defaulted().omit_if_absent(),
                                  field("combine", &L::combine).defaulted().omit_if_absent(),
                                  field("combineBrackets", &L::combine_brackets).defaulted().omit_if_absent(),
                                  field("vert", &L::vert).defaulted().omit_if_absent(),
                                  field("vertCompress", &L::vert_compress).defaulted().omit_if_absent());
}

std::string to_string(const EastAsianLayout& l);

}  // namespace paginex_doc::props
