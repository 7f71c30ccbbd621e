// The styles part both ways. Reading resolves every cell format into a
// complete model style (nothing of the file's index lists survives); writing
// gives one cell format per model style in id order, so a cell's `s` is its
// StyleId, with fonts, fills, borders and custom number formats interned.
// Reading never fails: what is missing or malformed falls back to a default.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tabulex/model/style.hpp"

namespace tabulex_model::workbook {
struct Workbook;
}

namespace tabulex_xlsx::xml {
struct El;
}

namespace tabulex_xlsx::styles {

using tabulex_model::style::Color;
using tabulex_model::style::Style;

// The 64 default indexed colours.
const std::vector<std::uint32_t>& default_palette();

struct StylesIn {
  std::vector<Style> cell_xfs;
  std::vector<Style> dxfs;
  std::vector<std::uint32_t> palette;
  std::vector<std::pair<std::string, Style>> named;
  std::map<std::uint32_t, std::string> num_fmts;
};

StylesIn read_styles(const xml::El& root, const std::vector<bool>& checkbox_flags);
Color read_color(const xml::El& el, const std::vector<std::uint32_t>& palette);

class NumFmts {
 public:
  std::uint32_t id(std::string_view code);
  const std::vector<std::pair<std::uint32_t, std::string>>& custom() const { return list_; }

 private:
  std::vector<std::pair<std::uint32_t, std::string>> list_;
  std::unordered_map<std::string, std::uint32_t> map_;
};

std::string color_attrs(const Color& c);
std::uint32_t dxf_id(std::vector<Style>& dxfs, const Style& style);

struct StylesOut {
  std::string xml;
  NumFmts num_fmts;
};

StylesOut write_styles(const tabulex_model::workbook::Workbook& wb, const std::vector<Style>& dxfs,
                       const std::vector<std::string>& extra_codes);

}  // namespace tabulex_xlsx::styles

namespace tabulex_xlsx::tables {
// The built-in number format of an id, or nothing.
std::optional<std::string_view> builtin_format(std::uint32_t id);
// The file form of a function name that needs a prefix, or nothing.
std::optional<std::string> file_function_name(std::string_view name);
}  // namespace tabulex_xlsx::tables
