// The text effects of a run (fill, outline, shadow, glow, reflection) in
// their least form until the text-effects subsystem lands: each effect is
// kept as the JSON it was given, so documents round-trip unchanged, and a
// patch replaces whole effects, never parts of one.
#pragma once

#include <string>

#include "paginex/doc/raw_object.hpp"
#include "support/json/codec.hpp"

namespace paginex_doc::wordart {

struct TextEffects {
  // By key, in the order fill, outline, shadow, glow, reflection, then any
  // other key in byte order, so equal effects compare and print alike
  // whatever order they were read in.
  raw::Object effects;

  // Every effect of `patch` replaces this record's effect of the same kind.
  void overlay(const TextEffects& patch);
  // Puts the members in the order above.
  void normalize();

  friend bool operator==(const TextEffects&, const TextEffects&) = default;
};

std::string to_string(const TextEffects& e);

}  // namespace paginex_doc::wordart

// An object; anything else is refused as "struct TextEffects".
template <>
struct support::json::Codec<paginex_doc::wordart::TextEffects> {
  static void write(Writer& w, const paginex_doc::wordart::TextEffects& e);
  static bool read(Reader& r, paginex_doc::wordart::TextEffects& e);
};
