// Sparklines: a small line, column or win/loss chart drawn inside one cell over
// the values its reference text gives. The text is kept exactly as given;
// plain values owned by their sheet, several per cell allowed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tabulex/core/addr.hpp"
#include "tabulex/model/color.hpp"

namespace tabulex_model::features {

enum class SparklineKind : std::uint8_t { Line, Column, WinLoss };
inline constexpr std::string_view SPARKLINE_KIND_NAMES[] = {"Line", "Column", "WinLoss"};

struct Sparkline {
  tabulex_core::addr::CellRef cell;
  std::string source;  // "A2:F2" or "Sheet1!A2:F2", as given
  SparklineKind kind = SparklineKind::Line;
  style::Color color;
  bool markers = false;
  friend bool operator==(const Sparkline&, const Sparkline&) = default;
};

}  // namespace tabulex_model::features
