// The texts cells show, in one place: the canvas, formula bar, clipboard,
// exports and inspection commands all read them from here. Parsed number
// formats are shared through one process-wide cache. Nothing here changes a
// workbook.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/core/addr.hpp"
#include "tabulex/numfmt/number_format.hpp"

namespace tabulex_core::value {
class Value;
}
namespace tabulex_model::sheet {
class Sheet;
}
namespace tabulex_model::workbook {
struct Workbook;
}

namespace tabulex_engine::display {

using tabulex_model::sheet::Sheet;
using tabulex_model::workbook::Workbook;

struct Stats {
  std::uint64_t count = 0;
  std::uint64_t numeric = 0;
  double sum = 0;
  double min = 0;
  double max = 0;
  std::optional<double> average;

  nlohmann::json to_json() const;
};

inline constexpr std::size_t CACHE_LIMIT = 4096;

std::string cell_text(const Workbook& wb, const Sheet& sheet, std::uint32_t row, std::uint32_t col);
std::string value_text(const Workbook& wb, const Sheet& sheet, std::uint32_t row, std::uint32_t col);
std::string edit_text(const Workbook& wb, const Sheet& sheet, std::uint32_t row, std::uint32_t col);
bool formula_hidden(const Workbook& wb, const Sheet& sheet, std::uint32_t row, std::uint32_t col);
tabulex_numfmt::NumberFormat parsed(std::string_view code);
// Entries in the process-wide cache, for tests.
std::size_t cache_size();
tabulex_numfmt::Formatted format(const tabulex_core::value::Value& value, std::string_view code, const Workbook& wb);
// The text `value` shows under a parsed format, one space standing where a
// fill character repeats: value_text for a format parsed once by the caller.
std::string shown_text(const tabulex_core::value::Value& value, const tabulex_numfmt::NumberFormat& number_format,
                       const Workbook& wb);
std::string range_text(const Workbook& wb, std::size_t sheet, const tabulex_core::addr::RangeRef& range);
Stats stats(const Sheet& sheet, const std::vector<tabulex_core::addr::RangeRef>& ranges);

}  // namespace tabulex_engine::display
