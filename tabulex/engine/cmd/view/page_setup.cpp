// Orientation, paper, margins and scaling of the active sheet's print
// settings. No value is ever refused: an unusable one falls back to the
// default or is ignored, and numbers out of range are clamped.
#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/view/active_sheet.hpp"
#include "tabulex/engine/cmd/view/view.hpp"

namespace tabulex_engine::cmd::view {

using nlohmann::json;
using tabulex_model::features::Orientation;
using tabulex_model::sheet::Sheet;

namespace {

struct MarginPreset {
  std::string_view name;
  std::array<float, 6> inches;
};

constexpr MarginPreset PRESETS[] = {
    {"normal", {0.7f, 0.7f, 0.75f, 0.75f, 0.3f, 0.3f}},
    {"narrow", {0.25f, 0.25f, 0.75f, 0.75f, 0.3f, 0.3f}},
    {"wide", {1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f}},
};

constexpr std::string_view MARGIN_KEYS[] = {"left", "right", "top", "bottom", "header", "footer"};

// A page count: a whole JSON number written without fraction, capped.
std::uint16_t pages(const json& params, std::string_view key) {
  const auto* m = member(params, key);
  if (!m) return 0;
  const auto n = non_negative(*m);
  return n ? static_cast<std::uint16_t>(std::min<std::uint64_t>(*n, 32'767)) : 0;
}

}  // namespace

JsonResult orientation(Session& session, const json& params) {
  const bool landscape = str_param(params, "orientation") == "landscape";
  return on_active_sheet(session, [&](Sheet& sheet) -> Result<json> {
    sheet.print.orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
    return json(nullptr);
  });
}

JsonResult paper(Session& session, const json& params) {
  const std::string name = str_param(params, "paper").value_or("Letter");
  return on_active_sheet(session, [&](Sheet& sheet) -> Result<json> {
    sheet.print.paper = name;
    return json(nullptr);
  });
}

JsonResult margins(Session& session, const json& params) {
  const auto preset = str_param(params, "preset");
  return on_active_sheet(session, [&](Sheet& sheet) -> Result<json> {
    auto& m = sheet.print.margins;
    for (const auto& p : PRESETS) {
      if (preset != p.name) continue;
      for (std::size_t i = 0; i < m.size(); ++i) m[i] = *support::Finite<float>::of(p.inches[i]);
    }
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (const auto v = f64_param(params, MARGIN_KEYS[i])) {
        m[i] = *support::Finite<float>::of(static_cast<float>(std::clamp(*v, 0.0, 20.0)));
      }
    }
    return json(nullptr);
  });
}

JsonResult scale_fit(Session& session, const json& params) {
  return on_active_sheet(session, [&](Sheet& sheet) -> Result<json> {
    auto& print = sheet.print;
    if (const auto scale = f64_param(params, "scale")) {
      print.scale = static_cast<std::uint16_t>(std::trunc(std::clamp(*scale, 10.0, 400.0)));
      print.fit_to.reset();
    }
    if (member(params, "width") || member(params, "height")) {
      print.fit_to = std::pair{pages(params, "width"), pages(params, "height")};
    }
    return json(nullptr);
  });
}

}  // namespace tabulex_engine::cmd::view
