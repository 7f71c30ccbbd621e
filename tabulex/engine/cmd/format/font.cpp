// Font commands and the other on/off flags: the value of a toggle, an
// underline or a size step is decided once from the active cell, then written
// to every target, so a mixed selection becomes uniform.
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/format/format.hpp"
#include "tabulex/engine/cmd/params.hpp"

namespace tabulex_engine::cmd::format {

using tabulex_model::style::Underline;

JsonResult toggle(Session& session, const nlohmann::json& params, Getter get, Setter set) {
  bool on = false;
  if (auto given = bool_param(params, "on")) {
    on = *given;
  } else {
    auto style = active_style(session);
    if (!style) return std::unexpected(style.error());
    on = !get(*style);
  }
  auto done = apply_style(session, params, [on, set](Style& s) { set(s, on); });
  if (!done) return done;
  return nlohmann::json{{"on", on}};
}

namespace {

Underline underline_kind(const nlohmann::json& params) {
  const auto name = str_param(params, "style");
  if (!name) return Underline::Single;
  if (*name == "none") return Underline::None;
  if (*name == "double") return Underline::Double;
  if (*name == "singleAccounting") return Underline::SingleAccounting;
  if (*name == "doubleAccounting") return Underline::DoubleAccounting;
  return Underline::Single;
}

}  // namespace

JsonResult underline(Session& session, const nlohmann::json& params) {
  const Underline kind = underline_kind(params);
  auto style = active_style(session);
  if (!style) return std::unexpected(style.error());
  const bool on = bool_param(params, "on").value_or(kind != style->font.underline);
  const Underline value = on ? kind : Underline::None;
  auto done = apply_style(session, params, [value](Style& s) { s.font.underline = value; });
  if (!done) return done;
  return nlohmann::json{{"on", on}};
}

JsonResult double_underline(Session& session, const nlohmann::json& params) {
  nlohmann::json copy = params.is_object() ? params : nlohmann::json::object();
  copy["style"] = "double";
  return underline(session, copy);
}

JsonResult font_name(Session& session, const nlohmann::json& params) {
  auto name = str_param(params, "name");
  if (!name) return std::unexpected(EngineError::invalid("missing `name`"));
  return apply_style(session, params, [&name](Style& s) { s.font.name = *name; });
}

JsonResult font_size(Session& session, const nlohmann::json& params) {
  const auto size = f64_param(params, "size");
  if (!size) return std::unexpected(EngineError::invalid("missing `size`"));
  if (!(*size >= 1.0 && *size <= 409.0)) {
    return std::unexpected(EngineError::message("The number must be between 1 and 409."));
  }
  const auto half_points = static_cast<float>(std::round(2.0 * *size) * 0.5);
  return apply_style(session, params, [half_points](Style& s) { s.font.size = half_points; });
}

JsonResult step_font(Session& session, const nlohmann::json& params, bool up) {
  static constexpr std::array<float, 15> LADDER = {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72, 96};
  auto style = active_style(session);
  if (!style) return std::unexpected(style.error());
  const float t = style->font.size;
  float size = 0;
  if (up) {
    size = 409.0f;
    for (float rung : LADDER) {
      if (rung > t) {
        size = rung;
        break;
      }
    }
    if (t >= 96.0f) size = 409.0f;
  } else if (t > 409.0f) {
    size = 409.0f;
  } else {
    size = 1.0f;
    for (float rung : LADDER) {
      if (rung < t) size = rung;
    }
  }
  auto done = apply_style(session, params, [size](Style& s) { s.font.size = size; });
  if (!done) return done;
  return nlohmann::json{{"size", size}};
}

JsonResult font_color(Session& session, const nlohmann::json& params) {
  const auto color = color_param(member(params, "color"));
  if (!color) return std::unexpected(EngineError::invalid("missing or invalid `color`"));
  return apply_style(session, params, [c = *color](Style& s) { s.font.color = c; });
}

JsonResult fill_color(Session& session, const nlohmann::json& params) {
  const auto color = color_param(member(params, "color"));
  if (!color) return std::unexpected(EngineError::invalid("missing or invalid `color`"));
  return apply_style(session, params, [c = *color](Style& s) {
    s.fill = {};
    if (c.is_auto()) return;
    s.fill.pattern = tabulex_model::style::PatternType::Solid;
    s.fill.fg = c;
  });
}

}  // namespace tabulex_engine::cmd::format
