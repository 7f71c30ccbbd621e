// The view and page-layout area, private to cmd/view/: frozen panes, display
// and print switches, zoom, the formula bar, the workbook theme, page setup,
// print area and titles, page breaks, and headers and footers. Each handler
// acts on the active sheet of the active document (the header and footer
// command on the sheet `sheet` names) and answers as its row promises.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/engine/cmd/command.hpp"

namespace tabulex_engine::cmd::view {

using Freeze = std::optional<std::pair<std::uint32_t, std::uint32_t>>;  // rows, columns

[[nodiscard]] JsonResult freeze_panes(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult set_freeze(Session& session, Freeze freeze);
// `flag`: "gridlines", "headings", "zeros", "rtl", "printGridlines" or "printHeadings".
[[nodiscard]] JsonResult sheet_flag(Session& session, const nlohmann::json& params, std::string_view flag);
[[nodiscard]] JsonResult zoom(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult zoom_selection(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult formula_bar(Session& session, const nlohmann::json& params);

struct ThemePreset {
  std::string_view name;
  std::array<std::uint32_t, 12> colors;
};
const std::vector<ThemePreset>& themes();
// A colour text: leading "#"s, then a hexadecimal number fitting 32 bits.
std::optional<std::uint32_t> theme_color(std::string_view text);
[[nodiscard]] JsonResult theme(Session& session, const nlohmann::json& params);

[[nodiscard]] JsonResult orientation(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult paper(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult margins(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult scale_fit(Session& session, const nlohmann::json& params);

[[nodiscard]] JsonResult print_area(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult print_titles(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult breaks(Session& session, const nlohmann::json& params);

[[nodiscard]] JsonResult header_footer(Session& session, const nlohmann::json& params);

}  // namespace tabulex_engine::cmd::view
