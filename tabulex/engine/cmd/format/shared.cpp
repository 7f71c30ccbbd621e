// The three helpers other areas call too: the colour grammar of parameters,
// the member-wise merge of JSON patches and the fixed-table text width. Their
// signatures are relied on outside this folder.
#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/engine/cmd/format/format.hpp"

namespace tabulex_engine::cmd::format {

using tabulex_model::style::Color;

std::optional<Color> color_param(const nlohmann::json* value) {
  if (!value) return std::nullopt;
  if (value->is_string()) {
    const auto& text = value->get_ref<const std::string&>();
    if (support::text::iequals_ascii(text, "none") || support::text::iequals_ascii(text, "auto") ||
        support::text::iequals_ascii(text, "automatic")) {
      return Color::automatic();
    }
    return Color::from_hex(text);
  }
  if (!value->is_object()) return std::nullopt;
  const auto theme = value->find("theme");
  if (theme == value->end() || !theme->is_number_integer()) return std::nullopt;
  std::uint64_t index = 0;
  if (theme->is_number_unsigned()) {
    index = theme->get<std::uint64_t>();
  } else {
    const auto signed_index = theme->get<std::int64_t>();
    if (signed_index < 0) return std::nullopt;
    index = static_cast<std::uint64_t>(signed_index);
  }
  const auto slot = static_cast<std::uint8_t>(std::min<std::uint64_t>(index % 256, 11));
  double t = 0;
  if (const auto tint = value->find("tint"); tint != value->end() && tint->is_number()) t = tint->get<double>();
  t = std::clamp(t, -1.0, 1.0);
  return Color::theme(slot, static_cast<std::int16_t>(std::trunc(t * 1000.0)));
}

nlohmann::json merge_json(nlohmann::json base, const nlohmann::json& patch) {
  if (!base.is_object() || !patch.is_object()) return patch;
  // Objects nest as deep as the patch does; a patch is a parsed parameter
  // whose depth the JSON reader already bounds.
  for (const auto& [key, value] : patch.items()) {
    nlohmann::json old;
    if (auto it = base.find(key); it != base.end()) old = std::move(*it);
    base[key] = merge_json(std::move(old), value);
  }
  return base;
}

namespace {

// The weight table, one row per weight.
// clang-format off
constexpr float char_weight(char32_t c) {
  if (c >= 0x80) return 1.0f;
  switch (c) {
    case '!': case '\'': case ',': case '.': case ':': case ';': case 'i': case 'j': case 'l': case '|': return 0.28f;
    case ' ': case '(': case ')': case '-': case 'I': case 'f': case 'r': case 't':                       return 0.38f;
    case 'M': case 'W': case 'm': case 'w':                                                               return 0.85f;
    default: break;
  }
  if (c >= 'A' && c <= 'Z') return 0.65f;
  if (c >= '0' && c <= '9') return 0.56f;
  return 0.52f;
}
// clang-format on

constexpr auto ASCII_WEIGHTS = [] {
  std::array<float, 128> w{};
  for (char32_t c = 0; c < 128; ++c) w[c] = char_weight(c);
  return w;
}();

}  // namespace

float approx_text_width(std::string_view text, float size_pt, bool bold) {
  float sum = 0.0f;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      sum += ASCII_WEIGHTS[byte];
      ++pos;
    } else {
      sum += char_weight(support::utf8::decode(text, pos));
    }
  }
  // The order of the float operations is part of the result: widths are
  // compared and rounded by callers.
  float width = size_pt * sum;
  width *= bold ? 1.07f : 1.0f;
  width *= 96.0f;
  return width / 72.0f;
}

}  // namespace tabulex_engine::cmd::format
