// Charts: a floating object of one kind with its anchor, texts, switches, data
// series and two links kept as the text they were given (the source range and
// the pivot table followed). Plain values owned by their sheet; list order is
// stacking order. No link is resolved here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabulex/model/features_anchor.hpp"
#include "tabulex/model/features_chart_kind.hpp"
#include "tabulex/model/features_series.hpp"

namespace tabulex_model::features {

enum class LegendPos : std::uint8_t { None, Bottom, Top, Left, Right };
inline constexpr std::string_view LEGEND_POS_NAMES[] = {"None", "Bottom", "Top", "Left", "Right"};

struct Chart {
  std::uint32_t id = 0;  // shared id space with tables, pictures, shapes, slicers
  ChartKind kind = ChartKind::ColumnClustered;
  Anchor anchor;
  std::optional<std::string> title;
  std::vector<Series> series;
  LegendPos legend = LegendPos::Right;
  bool data_labels = false;
  bool gridlines = false;
  std::uint32_t style = 1;
  std::optional<std::string> x_title;
  std::optional<std::string> y_title;
  std::optional<std::string> source;  // "Sheet1!A1:C5" as given
  bool by_rows = false;
  std::optional<std::string> pivot;  // "Sheet1!PivotTable1" as given
  friend bool operator==(const Chart&, const Chart&) = default;
};

}  // namespace tabulex_model::features
