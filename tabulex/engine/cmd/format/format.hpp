// The formatting area: fonts, colours, alignment, merges, number formats,
// borders, cell styles, Format Cells, row heights, column widths and hiding.
// Most commands hand a style modifier to apply_style, which derives each
// distinct old style once per command and re-points cells and line records;
// borders and merges run bodies of their own. The colour grammar, the JSON
// patch merge and the text-width estimate are shared with other areas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/core/addr.hpp"
#include "tabulex/core/value.hpp"
#include "tabulex/engine/error.hpp"
#include "tabulex/model/style.hpp"

namespace tabulex_engine {
class Session;
}

namespace tabulex_engine::cmd::format {

using tabulex_model::style::Style;
// Changes a copy of a style; must give the same result for the same input,
// since its result is cached per old style id.
using Modifier = std::function<void(Style&)>;

// ---- shared with other areas ----

// A colour parameter: "#RRGGBB" / "AARRGGBB" text, "auto" / "none" /
// "automatic" (ASCII case folded) for Auto, or {"theme": n, "tint": t}.
// None when missing or not readable.
std::optional<tabulex_model::style::Color> color_param(const nlohmann::json* value);
// Merges `patch` into `base` member by member; anything but two objects
// gives a copy of the patch.
nlohmann::json merge_json(nlohmann::json base, const nlohmann::json& patch);
// Estimated width of one line of text in 1/96 inch, from fixed weights per
// character.
float approx_text_width(std::string_view text, float size_pt, bool bold);

// Calls `line` for each line of a cell's text as widths and heights measure
// it: split at line feeds, a carriage return before one dropped, no empty
// line after a final line feed, none at all for "".
template <class Line>
void for_each_line(std::string_view text, Line&& line) {
  std::size_t from = 0;
  while (from < text.size()) {
    const auto lf = text.find('\n', from);
    auto piece = text.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from);
    if (lf != std::string_view::npos && !piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    line(piece);
    if (lf == std::string_view::npos) break;
    from = lf + 1;
  }
}

// ---- style-application frame ----

[[nodiscard]] JsonResult apply_style(Session& session, const nlohmann::json& params, const Modifier& modify);
// The target sheet and ranges, after the workbook and protection tests that
// every style-changing command makes before its transaction.
[[nodiscard]] Result<std::pair<std::size_t, std::vector<tabulex_core::addr::RangeRef>>> format_targets(
    const Session& session, const nlohmann::json& params);
// The frame's target and protection steps alone, for greying out a command.
[[nodiscard]] Result<void> check_targets(const Session& session, const nlohmann::json& params);
// The style of the active cell of the active document's active sheet.
[[nodiscard]] Result<Style> active_style(const Session& session);

// ---- fonts and colours ----

using Getter = bool (*)(const Style&);
using Setter = void (*)(Style&, bool);
[[nodiscard]] JsonResult toggle(Session& session, const nlohmann::json& params, Getter get, Setter set);
[[nodiscard]] JsonResult underline(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult double_underline(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult font_name(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult font_size(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult step_font(Session& session, const nlohmann::json& params, bool up);
[[nodiscard]] JsonResult font_color(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult fill_color(Session& session, const nlohmann::json& params);

// ---- alignment ----

[[nodiscard]] JsonResult halign(Session& session, const nlohmann::json& params, tabulex_model::style::HAlign h);
[[nodiscard]] JsonResult valign(Session& session, const nlohmann::json& params, tabulex_model::style::VAlign v);
[[nodiscard]] JsonResult indent(Session& session, const nlohmann::json& params, int step);
[[nodiscard]] JsonResult orientation(Session& session, const nlohmann::json& params);
// The rotation an `angle` parameter asks for.
std::int16_t orientation_angle(const nlohmann::json* angle);

// ---- merges ----

[[nodiscard]] JsonResult merge(Session& session, const nlohmann::json& params, std::string_view mode);

// ---- number formats ----

std::string format_code_for(std::string_view name);
[[nodiscard]] JsonResult number_format(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult set_fmt(Session& session, const nlohmann::json& params, std::string_view code);
[[nodiscard]] JsonResult decimals(Session& session, const nlohmann::json& params, int step);
std::string adjust_decimals(std::string_view code, const tabulex_core::value::Value& value, int step);

inline constexpr std::string_view ACCOUNTING_CODE = R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))";
inline constexpr std::string_view COMMA_CODE = R"(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))";

// ---- borders, cell styles, Format Cells ----

[[nodiscard]] JsonResult borders(Session& session, const nlohmann::json& params);
std::optional<Style> builtin_cell_style(std::string_view name, const tabulex_model::style::Theme& theme);
[[nodiscard]] JsonResult cell_style(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult format_cells(Session& session, const nlohmann::json& params);

// ---- rows and columns ----

// (first, last), both inclusive, first <= last.
using Span = std::pair<std::uint32_t, std::uint32_t>;
[[nodiscard]] Result<std::vector<Span>> line_targets(const Session& session, const nlohmann::json& params, bool rows);
[[nodiscard]] JsonResult row_height(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult col_width(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult autofit_rows(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult autofit_cols(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult default_width(Session& session, const nlohmann::json& params);
[[nodiscard]] JsonResult hide(Session& session, const nlohmann::json& params, bool rows, bool hiding);

}  // namespace tabulex_engine::cmd::format
