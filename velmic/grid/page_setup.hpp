// The page format the page view draws its sheets of paper from: paper size
// and margins in 1/96 inch, `width` and `height` always of the upright page.
// Kept in the application state only, never in files.
#pragma once

#include <optional>
#include <string_view>

namespace Velmic {

struct PageSetup {
  float top = 72;
  float right = 72;
  float bottom = 72;
  float left = 72;
  float width = 793.7008f;
  float height = 1122.5198f;
  bool landscape = false;

  // The named paper size within 0.6 mm of the upright size, first match of
  // A4, A5, A3, Letter, Legal, B5.
  std::optional<std::string_view> format() const;
  void set_format(float width_mm, float height_mm);
  // Every margin into 0..min(width, height) / 3.
  void clamp_margins();
  friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

}  // namespace Velmic
