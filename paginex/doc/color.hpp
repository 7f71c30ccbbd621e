// Colours of the text model: `Rgb`, three 8-bit channels with no alpha and
// no unset value (a colour that may be missing is an optional field of its
// holder), and `TextColor`, a font colour that is automatic or an Rgb. Their
// text forms (`Rgb::parse`, `Rgb::hex`, `TextColor::parse`) are the one
// spelling of colours that files, commands and the editor share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/json/codec.hpp"

namespace paginex_doc::props {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  // Six hexadecimal digits, either case, after White_Space trimming and any
  // number of leading "#"; nothing for any other text.
  static std::optional<Rgb> parse(std::string_view text);
  // Six upper-case hexadecimal digits, no "#".
  std::string hex() const;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

class TextColor {
 public:
  // Auto.
  constexpr TextColor() = default;
  constexpr TextColor(Rgb rgb) : rgb_(rgb) {}
  static constexpr TextColor automatic() { return {}; }

  bool is_auto() const { return !rgb_; }
  // The colour of an Rgb text colour; nothing for Auto.
  const std::optional<Rgb>& rgb() const { return rgb_; }

  // "auto" or "automatic" (exact length, ASCII case ignored, not trimmed),
  // else what Rgb::parse reads.
  static std::optional<TextColor> parse(std::string_view text);

  friend bool operator==(const TextColor&, const TextColor&) = default;

 private:
  std::optional<Rgb> rgb_;
};

// Diagnostic texts: Rgb(255, 128, 0); Auto or Rgb(Rgb(255, 128, 0)).
std::string to_string(const Rgb& c);
std::string to_string(const TextColor& c);

}  // namespace paginex_doc::props

// [r, g, b] written; read from that array or from the hexadecimal text.
template <>
struct support::json::Codec<paginex_doc::props::Rgb> {
  static void write(Writer& w, const paginex_doc::props::Rgb& c);
  static bool read(Reader& r, paginex_doc::props::Rgb& c);
};

// "Auto" or {"Rgb": [r, g, b]} written; read from those, {"Auto": null} or
// any text TextColor::parse takes.
template <>
struct support::json::Codec<paginex_doc::props::TextColor> {
  static void write(Writer& w, const paginex_doc::props::TextColor& c);
  static bool read(Reader& r, paginex_doc::props::TextColor& c);
};
