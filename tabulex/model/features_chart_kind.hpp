// The twenty-five chart kinds, in their fixed order; a kind's text name is its
// JSON name. A series may carry an optional kind of its own.
#pragma once

#include <cstdint>
#include <string_view>

namespace tabulex_model::features {

enum class ChartKind : std::uint8_t {
  ColumnClustered,
  ColumnStacked,
  ColumnStacked100,
  BarClustered,
  BarStacked,
  BarStacked100,
  Line,
  LineMarkers,
  LineStacked,
  Pie,
  Doughnut,
  Area,
  AreaStacked,
  Scatter,
  ScatterLines,
  Bubble,
  Radar,
  Histogram,
  Waterfall,
  Funnel,
  Treemap,
  Sunburst,
  BoxWhisker,
  Stock,
  Combo,
};

inline constexpr std::string_view CHART_KIND_NAMES[] = {
    "ColumnClustered", "ColumnStacked", "ColumnStacked100", "BarClustered", "BarStacked",
    "BarStacked100",   "Line",          "LineMarkers",      "LineStacked",  "Pie",
    "Doughnut",        "Area",          "AreaStacked",      "Scatter",      "ScatterLines",
    "Bubble",          "Radar",         "Histogram",        "Waterfall",    "Funnel",
    "Treemap",         "Sunburst",      "BoxWhisker",       "Stock",        "Combo"};

constexpr std::string_view chart_kind_name(ChartKind kind) { return CHART_KIND_NAMES[static_cast<std::size_t>(kind)]; }

// Pie, Doughnut, Radar, Funnel, Treemap and Sunburst draw no axes.
constexpr bool has_axes(ChartKind kind) {
  switch (kind) {
    case ChartKind::Pie:
    case ChartKind::Doughnut:
    case ChartKind::Radar:
    case ChartKind::Funnel:
    case ChartKind::Treemap:
    case ChartKind::Sunburst: return false;
    default: return true;
  }
}

}  // namespace tabulex_model::features
