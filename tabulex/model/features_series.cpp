// Text forms of trendline kinds, as the workbook inspection lists them.
#include "tabulex/model/features_series.hpp"

#include <fmt/format.h>

namespace tabulex_model::features {

std::string TrendlineKind::text() const {
  const std::string_view name = TRENDLINE_KIND_NAMES[kind.index()];
  if (const auto* p = std::get_if<Polynomial>(&kind)) return fmt::format("{}({})", name, unsigned{p->order});
  if (const auto* m = std::get_if<MovingAverage>(&kind)) return fmt::format("{}({})", name, m->period);
  return std::string(name);
}

}  // namespace tabulex_model::features
