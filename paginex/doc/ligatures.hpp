// The four ligature flags of a run and their word-processing file text
// ("none", "all", or the set names joined in camel case). Reading a text that
// `ooxml` made gives the same flags back, for all sixteen combinations.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/json/record.hpp"

namespace paginex_doc::props {

struct Ligatures {
  bool standard = false;
  bool contextual = false;
  bool historical = false;
  bool discretional = false;

  std::string ooxml() const;
  // Exactly one of the sixteen texts ooxml() makes; nothing otherwise.
  static std::optional<Ligatures> from_ooxml(std::string_view text);

  friend bool operator==(const Ligatures&, const Ligatures&) = default;
};

// All four members always written; a missing one reads as false.
constexpr auto json_record(const Ligatures*) {
  using support::json::field;
  return support::json::record<Ligatures>("Ligatures", field("standard", &Ligatures::standard).defaulted(),
                                          field("contextual", &Ligatures::contextual).defaulted(),
                                          field("historical", &Ligatures::historical).defaulted(),
                                          field("discretional", &Ligatures::discretional).defaulted());
}

std::string to_string(const Ligatures& l);

}  // namespace paginex_doc::props
