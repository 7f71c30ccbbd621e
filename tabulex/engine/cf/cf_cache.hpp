// Conditional-format evaluation for one sheet: the look a cell takes from the
// rules covering it (a style overlay, a colour-scale fill, a data bar, an
// icon). A cache serves one sheet; it keeps each rule's figures over its
// ranges, the rules' evaluation order, their parsed formulas and the results
// of formulas that cannot differ between cells, so a screen or a print costs
// each rule's scan once. Nothing here changes the workbook.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tabulex/model/color.hpp"
#include "tabulex/model/features_cond_format.hpp"
#include "tabulex/model/style.hpp"

namespace tabulex_model::workbook {
struct Workbook;
}
namespace tabulex_model::sheet {
struct Sheet;
}

namespace tabulex_engine::cf {

using tabulex_model::features::CfValueKind;
using tabulex_model::features::CondFormat;
using tabulex_model::style::Rgb;
using tabulex_model::workbook::Workbook;

// Figures over every cell a rule covers (inside the sheet's used range, at
// most MAX_CELLS_PER_RANGE positions per range). Inside a look the cache fills
// only the parts the rule's kind reads: counts for duplicates, numbers for
// ranks and averages, and for scales, bars and icon sets without a percentile
// threshold just the lowest and highest number. CfCache::stats and
// numbers_in give every part.
struct RuleStats {
  std::vector<double> numbers;                            // ascending
  std::unordered_map<std::string, std::uint32_t> counts;  // lower-cased display text -> cells
  double mean = 0;
  double deviation = 0;  // population standard deviation
};

inline constexpr std::uint64_t MAX_CELLS_PER_RANGE = 2'000'000;

struct DataBarLook {
  float length = 0;  // 0, or 0.1 to 1.0 of the cell's width
  Rgb color{};
  bool gradient = false;
  friend bool operator==(const DataBarLook&, const DataBarLook&) = default;
};

struct CfLook {
  std::optional<tabulex_model::style::Style> style;
  std::optional<Rgb> fill;
  std::optional<DataBarLook> bar;
  std::optional<std::pair<std::string, std::size_t>> icon;  // set name, icon (0: lowest values)
  bool hide_value = false;
};

// The date-time serial of "now" under the 1900 date system.
using Clock = std::function<double()>;

class CfCache {
 public:
  // Date periods read the system clock.
  CfCache();
  // Date periods read `now` (tests use a fixed day).
  explicit CfCache(Clock now);
  ~CfCache();
  CfCache(CfCache&&) noexcept;
  CfCache& operator=(CfCache&&) noexcept;

  // None when no rule covers the cell, the sheet does not exist, or no
  // covering rule contributed.
  std::optional<CfLook> look(const Workbook& workbook, std::size_t sheet, std::uint32_t row, std::uint32_t col);

  // A cache kept across frames calls this with the document's change
  // counter before each frame; a new value drops everything gathered.
  void follow(std::uint64_t version);

  // The complete figures of rule `rule` of the sheet, built on first use
  // (numbers and counts both). Empty for a missing sheet or rule.
  const RuleStats& stats(const Workbook& workbook, std::size_t sheet, std::size_t rule);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Every figure of `rule` over `sheet`.
RuleStats numbers_in(const tabulex_model::sheet::Sheet& sheet, const CondFormat& rule);

// The value of one threshold for the cell; `numbers` ascending.
double threshold(const Workbook& workbook, std::size_t sheet, std::uint32_t row, std::uint32_t col,
                 const std::vector<double>& numbers, const CfValueKind& kind);

// `formula`, written for the anchor cell, as it reads at (row, col); a text
// that does not parse comes back unchanged.
std::string relative(std::string_view formula, std::uint32_t anchor_row, std::uint32_t anchor_col, std::uint32_t row,
                     std::uint32_t col);

}  // namespace tabulex_engine::cf
