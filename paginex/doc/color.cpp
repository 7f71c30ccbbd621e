// Text and JSON forms of colours. The readers refuse rather than adjust: an
// out-of-range channel or malformed text is an error, never clamped.
#include "paginex/doc/color.hpp"

#include <fmt/format.h>

#include "support/json/enumeration.hpp"
#include "support/text.hpp"

namespace paginex_doc::props {

namespace {

constexpr std::string_view RGB_EXPECTED = "`[r, g, b]`, `RRGGBB` or `#RRGGBB`";
constexpr std::string_view TEXT_COLOR_EXPECTED = "`auto`, `RRGGBB` or `#RRGGBB`";

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Rgb> Rgb::parse(std::string_view text) {
  std::string_view t = support::text::trim(text);
  while (!t.empty() && t.front() == '#') t.remove_prefix(1);
  if (t.size() != 6) return std::nullopt;
  std::uint8_t channels[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = hex_digit(t[2 * i]);
    const int lo = hex_digit(t[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

std::string Rgb::hex() const { return fmt::format("{:02X}{:02X}{:02X}", r, g, b); }

std::optional<TextColor> TextColor::parse(std::string_view text) {
  if (text.size() == 4 && support::text::iequals_ascii(text, "auto")) return TextColor{};
  if (text.size() == 9 && support::text::iequals_ascii(text, "automatic")) return TextColor{};
  if (auto c = Rgb::parse(text)) return TextColor{*c};
  return std::nullopt;
}

std::string to_string(const Rgb& c) { return fmt::format("Rgb({}, {}, {})", c.r, c.g, c.b); }

std::string to_string(const TextColor& c) { return c.is_auto() ? "Auto" : "Rgb(" + to_string(*c.rgb()) + ")"; }

}  // namespace paginex_doc::props

namespace support::json {

using paginex_doc::props::Rgb;
using paginex_doc::props::TextColor;

void Codec<Rgb>::write(Writer& w, const Rgb& c) {
  w.begin_array();
  w.u64(c.r);
  w.u64(c.g);
  w.u64(c.b);
  w.end_array();
}

bool Codec<Rgb>::read(Reader& r, Rgb& c) {
  using paginex_doc::props::RGB_EXPECTED;
  switch (r.peek()) {
    case Kind::String: {
      std::string_view s;
      if (!r.read_str(s)) return false;
      const auto parsed = Rgb::parse(s);
      if (!parsed) {
        std::string quoted = "string ";
        append_quoted(quoted, s);
        return r.invalid_value(quoted, RGB_EXPECTED);
      }
      c = *parsed;
      return true;
    }
    case Kind::Array: {
      if (!r.begin_array("")) return false;
      std::uint8_t* channels[3] = {&c.r, &c.g, &c.b};
      for (std::size_t i = 0; i < 3; ++i) {
        if (!r.next_element()) return !r.failed() && r.invalid_length(i, RGB_EXPECTED);
        if (!r.read_int(*channels[i])) return false;
      }
      // A fourth member stops the read: longer arrays all report 4.
      if (r.next_element()) return r.invalid_length(4, RGB_EXPECTED);
      return !r.failed();
    }
    default: return r.invalid_type(RGB_EXPECTED);
  }
}

void Codec<TextColor>::write(Writer& w, const TextColor& c) {
  if (c.is_auto()) return w.string("Auto");
  w.begin_object();
  w.key("Rgb");
  Codec<Rgb>::write(w, *c.rgb());
  w.end_object();
}

bool Codec<TextColor>::read(Reader& r, TextColor& c) {
  using paginex_doc::props::TEXT_COLOR_EXPECTED;
  if (r.peek() == Kind::String) {
    std::string_view s;
    if (!r.read_str(s)) return false;
    const auto parsed = TextColor::parse(s);
    if (!parsed) {
      std::string quoted = "string ";
      append_quoted(quoted, s);
      return r.invalid_value(quoted, TEXT_COLOR_EXPECTED);
    }
    c = *parsed;
    return true;
  }
  static constexpr std::string_view VARIANTS[] = {"Auto", "Rgb"};
  Tag tag;
  if (!read_tag(r, tag, "Written")) return false;
  if (tag.name == "Auto") {
    c = TextColor{};
    return read_unit_content(r, tag) && end_tag(r, tag);
  }
  if (tag.name != "Rgb") return r.unknown_variant(tag.name, VARIANTS);
  if (!tag.object) return content_missing(r, "newtype variant");
  Rgb rgb;
  if (!Codec<Rgb>::read(r, rgb)) return false;
  c = TextColor{rgb};
  return end_tag(r, tag);
}

}  // namespace support::json
