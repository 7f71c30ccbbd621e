// The workbook's calculation settings. max_change is always finite: the only
// way to set it from outside a file is set_max_change, which refuses NaN and
// infinities, and the JSON reader accepts only JSON numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tabulex_model::workbook {

enum class CalcMode : std::uint8_t { Automatic, AutomaticExceptTables, Manual };

// The variant names in declared order: the text and JSON forms of a mode.
inline constexpr std::string_view CALC_MODE_NAMES[] = {"Automatic", "AutomaticExceptTables", "Manual"};

// "Automatic", "AutomaticExceptTables" or "Manual".
std::string_view calc_mode_name(CalcMode mode);
// The mode whose name is exactly the given text.
std::optional<CalcMode> calc_mode_named(std::string_view name);

inline constexpr std::uint32_t MAX_ITERATIONS_LIMIT = 32767;

struct CalcSettings {
  CalcMode mode = CalcMode::Automatic;
  bool iterative = false;
  std::uint32_t max_iterations = 100;
  double max_change = 0.001;
  bool precision_as_displayed = false;

  // 0 becomes 1 and anything above 32767 becomes 32767.
  void set_max_iterations(std::uint32_t n);
  // Stores the absolute value; a NaN or infinity is refused (false) and
  // leaves the setting as it was.
  bool set_max_change(double value);

  bool operator==(const CalcSettings&) const = default;
};

}  // namespace tabulex_model::workbook
