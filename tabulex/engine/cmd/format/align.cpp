// Alignment, indent and orientation. Horizontal alignment goes back to
// General when the active cell already has it; indent steps each target from
// its own indent; the angle is parsed once before any target is visited.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/format/format.hpp"
#include "tabulex/engine/cmd/params.hpp"

namespace tabulex_engine::cmd::format {

using tabulex_model::style::HAlign;
using tabulex_model::style::VAlign;

JsonResult halign(Session& session, const nlohmann::json& params, HAlign h) {
  auto style = active_style(session);
  if (!style) return std::unexpected(style.error());
  // Any `on` member, whatever its value, asks for the alignment itself.
  const bool back_to_general = style->align.h == h && !member(params, "on");
  const HAlign value = back_to_general ? HAlign::General : h;
  return apply_style(session, params, [value](Style& s) { s.align.h = value; });
}

JsonResult valign(Session& session, const nlohmann::json& params, VAlign v) {
  return apply_style(session, params, [v](Style& s) { s.align.v = v; });
}

JsonResult indent(Session& session, const nlohmann::json& params, int step) {
  return apply_style(session, params, [step](Style& s) {
    const int sum = int{s.align.indent} + step;
    s.align.indent = static_cast<std::uint8_t>(std::clamp(sum, 0, 250));
    if (sum <= 0) return;
    switch (s.align.h) {
      case HAlign::General:
      case HAlign::Center:
      case HAlign::Fill:
      case HAlign::Justify:
      case HAlign::CenterAcross: s.align.h = HAlign::Left; break;
      default: break;
    }
  });
}

std::int16_t orientation_angle(const nlohmann::json* angle) {
  if (!angle) return 0;
  if (angle->is_string()) {
    const auto& text = angle->get_ref<const std::string&>();
    if (text == "up") return 90;
    if (text == "down") return -90;
    if (text == "counterclockwise") return 45;
    if (text == "clockwise") return -45;
    if (text == "vertical") return 255;
    return 0;
  }
  if (!angle->is_number()) return 0;
  return static_cast<std::int16_t>(std::trunc(std::clamp(angle->get<double>(), -90.0, 90.0)));
}

JsonResult orientation(Session& session, const nlohmann::json& params) {
  const std::int16_t rotation = orientation_angle(member(params, "angle"));
  return apply_style(session, params, [rotation](Style& s) { s.align.rotation = rotation; });
}

}  // namespace tabulex_engine::cmd::format
