// Named cell styles (the workbook's own first, then the built-in table and
// the accent family recognised by the form of its name) and Format Cells,
// which merges a partial style in JSON form into each target's style.
#include <algorithm>
#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "support/text.hpp"
#include "tabulex/engine/cmd/format/format.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/style_json.hpp"
#include "tabulex/model/theme.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::format {

using tabulex_model::style::BorderLine;
using tabulex_model::style::BorderStyle;
using tabulex_model::style::Color;
using tabulex_model::style::NumFmt;
using tabulex_model::style::PatternType;

namespace {

Color rgb(std::uint32_t v) { return Color::rgb(v); }
Color theme(std::uint8_t slot, std::int16_t tint = 0) { return Color::theme(slot, tint); }

void solid(Style& s, Color fg) {
  s.fill.pattern = PatternType::Solid;
  s.fill.fg = fg;
}
void four_edges(Style& s, BorderLine line) {
  s.borders.left = s.borders.right = s.borders.top = s.borders.bottom = line;
}

// A whole number of optional sign (or "+" alone when `sign` is off) and
// decimal digits only, within [lo, hi].
std::optional<long> read_whole(std::string_view t, bool sign, long lo, long hi) {
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || (sign && t.front() == '-'))) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  long v = 0;
  for (char c : t) {
    if (!support::text::is_digit(c)) return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > hi + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// The accent family: "Accent1".."Accent6", optionally after "P% - ".
std::optional<Style> accent_style(std::string_view name) {
  std::optional<long> percent;
  std::string_view rest = name;
  if (const auto sep = name.find("% - "); sep != std::string_view::npos) {
    percent = read_whole(name.substr(0, sep), true, INT16_MIN, INT16_MAX);
    rest = name.substr(sep + 4);
  }
  if (!rest.starts_with("Accent")) return std::nullopt;
  const auto n = read_whole(rest.substr(6), false, 0, 255);
  if (!n) return std::nullopt;
  if (n < 1 || n > 6) return std::nullopt;
  Style s;
  std::int16_t tint = 0;
  if (percent) {
    // In a wide type: 10 x P overflows 16 bits for percentages past 3276.
    const long wide = 1000 - 10 * *percent;
    tint = static_cast<std::int16_t>(std::clamp(wide, 0L, 1000L));
  }
  solid(s, theme(static_cast<std::uint8_t>(*n + 3), tint));
  s.font.color = theme(percent && *percent < 60 ? 1 : 0);
  return s;
}

}  // namespace

std::optional<Style> builtin_cell_style(std::string_view name, const tabulex_model::style::Theme& th) {
  Style s;
  if (name == "Normal") return s;
  if (name == "Good") {
    solid(s, rgb(0xC6EFCE));
    s.font.color = rgb(0x006100);
  } else if (name == "Bad") {
    solid(s, rgb(0xFFC7CE));
    s.font.color = rgb(0x9C0006);
  } else if (name == "Neutral") {
    solid(s, rgb(0xFFEB9C));
    s.font.color = rgb(0x9C5700);
  } else if (name == "Title") {
    s.font.name = th.major_font;
    s.font.size = 18;
    s.font.color = theme(3);
  } else if (name == "Heading 1" || name == "Heading 2" || name == "Heading 3" || name == "Heading 4") {
    s.font.bold = true;
    s.font.color = theme(3);
    if (name == "Heading 1") {
      s.font.size = 15;
      s.borders.bottom = {BorderStyle::Thick, theme(4)};
    } else if (name == "Heading 2") {
      s.font.size = 13;
      s.borders.bottom = {BorderStyle::Thick, theme(4, 500)};
    } else if (name == "Heading 3") {
      s.borders.bottom = {BorderStyle::Medium, theme(4, 400)};
    }
  } else if (name == "Total") {
    s.font.bold = true;
    s.borders.top = {BorderStyle::Thin, theme(4)};
    s.borders.bottom = {BorderStyle::Double, theme(4)};
  } else if (name == "Input") {
    solid(s, rgb(0xFFCC99));
    s.font.color = rgb(0x3F3F76);
    four_edges(s, {BorderStyle::Thin, rgb(0x7F7F7F)});
  } else if (name == "Output") {
    solid(s, rgb(0xF2F2F2));
    s.font.color = rgb(0x3F3F3F);
    s.font.bold = true;
    four_edges(s, {BorderStyle::Thin, rgb(0x3F3F3F)});
  } else if (name == "Calculation") {
    solid(s, rgb(0xF2F2F2));
    s.font.color = rgb(0xFA7D00);
    s.font.bold = true;
    four_edges(s, {BorderStyle::Thin, rgb(0x7F7F7F)});
  } else if (name == "Check Cell") {
    solid(s, rgb(0xA5A5A5));
    s.font.color = rgb(0xFFFFFF);
    s.font.bold = true;
    four_edges(s, {BorderStyle::Double, rgb(0x3F3F3F)});
  } else if (name == "Linked Cell") {
    s.font.color = rgb(0xFA7D00);
    s.borders.bottom = {BorderStyle::Double, rgb(0xFF8001)};
  } else if (name == "Note") {
    solid(s, rgb(0xFFFFCC));
    four_edges(s, {BorderStyle::Thin, rgb(0xB2B2B2)});
  } else if (name == "Warning Text") {
    s.font.color = rgb(0xFF0000);
  } else if (name == "Explanatory Text") {
    s.font.italic = true;
    s.font.color = rgb(0x7F7F7F);
  } else if (name == "Comma") {
    s.num_fmt = NumFmt(COMMA_CODE);
  } else if (name == "Comma [0]") {
    s.num_fmt = NumFmt(R"(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))");
  } else if (name == "Currency") {
    s.num_fmt = NumFmt(ACCOUNTING_CODE);
  } else if (name == "Currency [0]") {
    s.num_fmt = NumFmt(R"(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))");
  } else if (name == "Percent") {
    s.num_fmt = NumFmt("0%");
  } else {
    return accent_style(name);
  }
  return s;
}

JsonResult cell_style(Session& session, const nlohmann::json& params) {
  auto doc = session.doc();
  if (!doc) return std::unexpected(EngineError::no_workbook());
  const std::string name = str_param(params, "name").value_or("Normal");
  const auto& wb = *(*doc)->wb;
  std::optional<Style> named;
  for (const auto& [own_name, style] : wb.cell_styles) {
    if (support::text::iequals_ascii(own_name, name)) {
      named = style;
      break;
    }
  }
  if (!named) named = builtin_cell_style(name, wb.theme);
  if (!named) return std::unexpected(EngineError::invalid("unknown cell style `" + name + "`"));
  const bool number_only =
      name == "Comma" || name == "Percent" || name == "Currency" || name == "Comma [0]" || name == "Currency [0]";
  if (number_only) {
    return apply_style(session, params, [fmt = named->num_fmt](Style& s) { s.num_fmt = fmt; });
  }
  return apply_style(session, params, [whole = *named](Style& s) {
    const auto previous = s.num_fmt;
    s = whole;
    if (whole.num_fmt.code() == "General") s.num_fmt = previous;
  });
}

namespace {

// The style `patch` makes of `base`, or the conversion's error.
std::expected<Style, std::string> patched(const Style& base, const nlohmann::json& patch) {
  auto merged = tabulex_model::style::style_from_tree(merge_json(tabulex_model::style::to_tree(base), patch));
  if (!merged) return std::unexpected(merged.error().message);
  return std::move(*merged);
}

// The patch with its numbers brought into the ranges the style holds, so that
// no size, indent or angle overflows when it is converted: a font size of
// 1e38 would otherwise turn the row-height arithmetic into infinity.
nlohmann::json clamped(nlohmann::json patch) {
  const auto clamp_member = [&patch](const char* group, const char* key, double lo, double hi, double keep) {
    auto g = patch.find(group);
    if (g == patch.end() || !g->is_object()) return;
    auto m = g->find(key);
    if (m == g->end() || !m->is_number()) return;
    const double v = m->get<double>();
    if (v == keep || (v >= lo && v <= hi)) return;
    const double c = std::clamp(v, lo, hi);
    if (m->is_number_float()) {
      *m = c;
    } else {
      *m = static_cast<std::int64_t>(c);
    }
  };
  if (!patch.is_object()) return patch;
  clamp_member("font", "size", 1, 409, 1);
  clamp_member("align", "indent", 0, 250, 255);
  clamp_member("align", "rotation", -90, 90, 255);
  return patch;
}

}  // namespace

JsonResult format_cells(Session& session, const nlohmann::json& params) {
  const auto* patch_member = member(params, "style");
  if (!patch_member) {
    session.ui_requests.push_back(UiRequest{"dialog", "formatCells"});
    return nullptr;
  }
  const nlohmann::json patch = clamped(*patch_member);
  auto active = active_style(session);
  if (!active) return std::unexpected(active.error());
  if (auto probe = patched(*active, patch); !probe) return std::unexpected(EngineError::invalid(probe.error()));
  return apply_style(session, params, [&patch](Style& s) {
    // A target whose own style cannot take the patch keeps it.
    if (auto next = patched(s, patch)) s = std::move(*next);
  });
}

}  // namespace tabulex_engine::cmd::format
