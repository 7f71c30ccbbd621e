// The workbook theme: a built-in preset by name, or twelve colours given with
// the command under any name, and optionally the heading and body fonts.
#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "support/text.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/engine/cmd/view/view.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::view {

using nlohmann::json;

const std::vector<ThemePreset>& themes() {
  static const std::vector<ThemePreset> presets = {
      {"Mirtel",
       {0xFFFFFF, 0x000000, 0xE8E8E8, 0x0E2841, 0x156082, 0xE97132, 0x196B24, 0x0F9ED5, 0xA02B93, 0x4EA72E, 0x467886,
        0x96607D}},
      {"Slate",
       {0xFFFFFF, 0x1F2328, 0xEEF1F4, 0x3B4652, 0x4F6D8A, 0x8AA1B8, 0xC27C4C, 0x6F9A72, 0x9D6C9B, 0xD3B25A, 0x2F6FB0,
        0x7A5C8F}},
      {"Meadow",
       {0xFFFFFF, 0x16241A, 0xEEF4EA, 0x2E4A33, 0x4D8B3F, 0x9BC53D, 0xE4B33A, 0x2E8C83, 0xC4643C, 0x7B6A9E, 0x2B7A57,
        0x6E7F3A}},
      {"Ember",
       {0xFFFFFF, 0x2A1A14, 0xF6EEE8, 0x5A2E1E, 0xD9532B, 0xF2994A, 0xF2C94C, 0x8C3B2E, 0x4A6FA5, 0x6F8F4E, 0xB5472A,
        0x8C6A5A}},
      {"Ocean",
       {0xFFFFFF, 0x0B1E2D, 0xE8F1F7, 0x123A5A, 0x1F78B4, 0x33A6CC, 0x52C7B8, 0x3B5BA5, 0xF2A65A, 0x8E6CB8, 0x1A6FA8,
        0x6A7FB0}},
      {"Orchid",
       {0xFFFFFF, 0x24152B, 0xF3EDF6, 0x4B2C5E, 0x8E44AD, 0xC56CF0, 0xF78FB3, 0x3DC1D3, 0xF5CD79, 0x63CDDA, 0x7E3FA0,
        0xB066B0}},
      {"Graphite",
       {0xFFFFFF, 0x111111, 0xEDEDED, 0x333333, 0x595959, 0x7F7F7F, 0xA5A5A5, 0x3C78D8, 0xCC4125, 0x6AA84F, 0x3C78D8,
        0x8E7CC3}},
  };
  return presets;
}

std::optional<std::uint32_t> theme_color(std::string_view text) {
  while (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // from_chars takes no sign of its own, so a "-" or a second "+" fails here.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

JsonResult theme(Session& session, const json& params) {
  const std::string name = str_param(params, "name").value_or("Mirtel");
  std::array<std::uint32_t, 12> colors{};
  bool given = false;
  if (const auto* list = member(params, "colors"); list && list->is_array()) {
    std::vector<std::uint32_t> read;
    for (const auto& e : *list) {
      if (!e.is_string()) continue;
      if (auto c = theme_color(e.get<std::string>())) read.push_back(*c);
    }
    if (read.size() == colors.size()) {
      std::copy(read.begin(), read.end(), colors.begin());
      given = true;
    }
  }
  if (!given) {
    const auto& presets = themes();
    const auto it = std::find_if(presets.begin(), presets.end(),
                                 [&](const ThemePreset& p) { return support::text::iequals_ascii(p.name, name); });
    if (it == presets.end()) return std::unexpected(EngineError::invalid(fmt::format("unknown theme `{}`", name)));
    colors = it->colors;
  }
  const auto major = str_param(params, "majorFont");
  const auto minor = str_param(params, "minorFont");
  auto done = edit_transaction(session, [&](Ctx& ctx) -> Result<void> {
    auto& t = ctx.wb.theme;
    t.name = name;
    t.colors = colors;
    if (major) t.major_font = *major;
    if (minor) t.minor_font = *minor;
    return {};
  });
  if (!done) return std::unexpected(std::move(done.error()));
  return json(nullptr);
}

}  // namespace tabulex_engine::cmd::view
