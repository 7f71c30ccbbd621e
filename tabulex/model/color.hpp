// Cell colours: automatic, a direct RGB value, or a slot of the workbook theme
// lightened or darkened by a tint in thousandths. Colours stay symbolic in the
// model and are resolved against the current theme whenever they are drawn.
// Unused members stay zero, so a defaulted equality compares kind and content.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tabulex_model::style {

struct Theme;

// Red, green, blue bytes.
using Rgb = std::array<std::uint8_t, 3>;

class Color {
 public:
  enum class Kind : std::uint8_t { Auto, Rgb, Theme };

  constexpr Color() = default;  // Auto
  static constexpr Color automatic() { return Color{}; }
  // Red in bits 16-23, green 8-15, blue 0-7; the top byte takes part in
  // equality but is ignored when the colour is resolved.
  static constexpr Color rgb(std::uint32_t value) {
    Color c;
    c.kind_ = Kind::Rgb;
    c.rgb_ = value;
    return c;
  }
  static constexpr Color theme(std::uint8_t slot, std::int16_t tint) {
    Color c;
    c.kind_ = Kind::Theme;
    c.slot_ = slot;
    c.tint_ = tint;
    return c;
  }

  constexpr Kind kind() const { return kind_; }
  constexpr bool is_auto() const { return kind_ == Kind::Auto; }
  constexpr std::uint32_t rgb_value() const { return rgb_; }
  constexpr std::uint8_t slot() const { return slot_; }
  constexpr std::int16_t tint() const { return tint_; }

  // None for Auto; a slot above 11 resolves as black, then tinted.
  std::optional<Rgb> resolve(const Theme& theme) const;
  // "#RRGGBB" in upper case, none for Auto.
  std::optional<std::string> hex(const Theme& theme) const;
  // "RRGGBB" or "AARRGGBB" (alpha ignored), any number of leading "#",
  // surrounding white space allowed; none for anything else.
  static std::optional<Color> from_hex(std::string_view text);

  friend constexpr bool operator==(const Color&, const Color&) = default;

 private:
  Kind kind_ = Kind::Auto;
  std::uint8_t slot_ = 0;
  std::int16_t tint_ = 0;
  std::uint32_t rgb_ = 0;
};

// Lightens (tint > 0) or darkens (tint < 0) a colour through its HSL lightness;
// tint is in -1..1 and saturates beyond.
Rgb apply_tint(Rgb rgb, double tint);

}  // namespace tabulex_model::style
