// Calculation settings: the text form of the mode and the range-keeping
// setters used by the calculation-options command and the package readers.
#include "tabulex/model/calc_settings.hpp"

#include <algorithm>
#include <iterator>
#include <cmath>

namespace tabulex_model::workbook {
std::string_view calc_mode_name(CalcMode mode) { return CALC_MODE_NAMES[static_cast<std::size_t>(mode)]; }

std::optional<CalcMode> calc_mode_named(std::string_view name) {
  for (std::size_t i = 0; i < std::size(CALC_MODE_NAMES); ++i) {
    if (CALC_MODE_NAMES[i] == name) return static_cast<CalcMode>(i);
  }
  return std::nullopt;
}

void CalcSettings::set_max_iterations(std::uint32_t n) {
  max_iterations = std::clamp<std::uint32_t>(n, 1, MAX_ITERATIONS_LIMIT);
}

bool CalcSettings::set_max_change(double value) {
  if (!std::isfinite(value)) return false;
  max_change = std::fabs(value);
  return true;
}

}  // namespace tabulex_model::workbook
