// The workbook theme: twelve slot colours (lt1, dk1, lt2, dk2, accent1-6,
// hlink, folHlink, in that order) and the major and minor font families.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tabulex_model::style {

struct Theme {
  std::string name = "Mirtel";
  std::array<std::uint32_t, 12> colors = {0xFFFFFF, 0x000000, 0xE8E8E8, 0x0E2841, 0x156082, 0xE97132,
                                          0x196B24, 0x0F9ED5, 0xA02B93, 0x4EA72E, 0x467886, 0x96607D};
  std::string major_font = "Calibri";
  std::string minor_font = "Calibri";

  friend bool operator==(const Theme&, const Theme&) = default;
};

}  // namespace tabulex_model::style
