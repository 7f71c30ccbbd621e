// The page setup of one worksheet: orientation, paper, margins, print area and
// titles, scaling, printed gridlines and headings, centring, headers and
// footers, and manual page breaks. A plain value copied whole with its sheet;
// no field is range-checked here, but margins are always finite.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/finite.hpp"
#include "tabulex/core/addr.hpp"

namespace tabulex_model::features {

enum class Orientation : std::uint8_t { Portrait, Landscape };

struct PrintSettings {
  Orientation orientation = Orientation::Portrait;
  std::string paper = "Letter";
  // Inches: left, right, top, bottom, header distance, footer distance.
  std::array<support::Finite<float>, 6> margins = {0.7f, 0.7f, 0.75f, 0.75f, 0.3f, 0.3f};
  std::optional<tabulex_core::addr::RangeRef> print_area;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> title_rows;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> title_cols;
  std::uint16_t scale = 100;
  std::optional<std::pair<std::uint16_t, std::uint16_t>> fit_to;  // pages wide, tall
  bool gridlines = false;
  bool headings = false;
  bool center_h = false;
  bool center_v = false;
  std::string header;
  std::string footer;
  std::vector<std::uint32_t> row_breaks;
  std::vector<std::uint32_t> col_breaks;
  bool different_first = false;
  bool different_odd_even = false;
  std::string first_header;
  std::string first_footer;
  std::string even_header;
  std::string even_footer;
  bool hf_scale_with_doc = true;
  bool hf_align_with_margins = true;

  // Any of the six header and footer texts is not empty.
  bool has_header_footer() const {
    return !header.empty() || !footer.empty() || !first_header.empty() || !first_footer.empty() ||
           !even_header.empty() || !even_footer.empty();
  }

  friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

}  // namespace tabulex_model::features
