// One worksheet: its cells, row and column records, view settings, spilled
// array results and feature records. Copying a sheet copies its records and
// shares every cell band, in-cell picture and kept file part, so a copy costs
// in proportion to bands and records, never to cells. Addresses are not
// checked: callers pass rows 0..1,048,575 and columns 0..16,383.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "tabulex/core/value.hpp"
#include "tabulex/model/cell.hpp"
#include "tabulex/model/color.hpp"
#include "tabulex/model/features_autofilter.hpp"
#include "tabulex/model/features_chart.hpp"
#include "tabulex/model/features_comment.hpp"
#include "tabulex/model/features_cond_format.hpp"
#include "tabulex/model/features_hyperlink.hpp"
#include "tabulex/model/features_image.hpp"
#include "tabulex/model/features_pivot.hpp"
#include "tabulex/model/features_print.hpp"
#include "tabulex/model/features_protection.hpp"
#include "tabulex/model/features_shape.hpp"
#include "tabulex/model/features_slicer.hpp"
#include "tabulex/model/features_sparkline.hpp"
#include "tabulex/model/features_table.hpp"
#include "tabulex/model/features_validation.hpp"
#include "tabulex/model/line_info.hpp"
#include "tabulex/model/spill_store.hpp"
#include "tabulex/model/store.hpp"

namespace tabulex_model::preserved {
struct Preserved;
}

namespace tabulex_model::sheet {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::Value;

enum class Visibility : std::uint8_t { Visible, Hidden, VeryHidden };
enum class SheetViewMode : std::uint8_t { normal, pageLayout, pageBreakPreview };

// "Visible", "Hidden", "VeryHidden".
std::string_view visibility_name(Visibility v);

inline constexpr std::uint32_t ROW_COUNT = 1'048'576;
inline constexpr std::uint32_t COL_COUNT = 16'384;

using PictureMap = std::map<CellRef, std::shared_ptr<const cell::CellPicture>>;

class Sheet {
 public:
  Sheet() = default;
  explicit Sheet(std::string name) : name(std::move(name)) {}
  explicit Sheet(std::string_view name) : name(name) {}
  explicit Sheet(const char* name) : name(name) {}

  std::string name;
  store::CellStore cells;
  PictureMap cell_pictures;
  // Written only by the recalculation; never saved.
  SpillStore spills;
  features::LineMap cols;
  features::LineMap rows;
  std::vector<RangeRef> merges;
  float default_col_width = 64.0f;
  float default_row_height = 20.0f;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> freeze;  // rows, columns
  std::optional<style::Color> tab_color;
  Visibility visibility = Visibility::Visible;
  bool show_gridlines = true;
  bool show_headings = true;
  bool show_formulas = false;
  bool show_zeros = true;
  bool right_to_left = false;
  std::uint16_t zoom = 100;
  std::vector<features::CondFormat> cond_formats;
  std::vector<features::Validation> validations;
  std::vector<features::Table> tables;
  std::optional<features::AutoFilter> autofilter;
  std::map<CellRef, features::Comment> comments;
  std::map<CellRef, features::Hyperlink> hyperlinks;
  std::vector<features::Chart> charts;
  std::vector<features::Image> images;
  std::vector<features::Shape> shapes;
  std::vector<features::Sparkline> sparklines;
  std::vector<features::Slicer> slicers;
  std::vector<features::PivotTable> pivots;
  std::optional<features::SheetProtection> protection;
  std::vector<features::EditRange> edit_ranges;
  features::PrintSettings print;
  CellRef view_active;
  CellRef view_top_left;
  SheetViewMode view = SheetViewMode::normal;
  // Parts of an imported file the model does not hold; never saved.
  std::shared_ptr<const preserved::Preserved> preserved;

  // ---- cells ----
  const cell::Cell* cell(std::uint32_t row, std::uint32_t col) const { return cells.get(row, col); }
  // The cell's own value; for an address without content, a spilled value.
  Value value(std::uint32_t row, std::uint32_t col) const;
  const Value* value_ref(std::uint32_t row, std::uint32_t col) const;
  // The cell's own style, else the row's, else the column's, else 0.
  style::StyleId style_id(std::uint32_t row, std::uint32_t col) const;
  std::string input_text(std::uint32_t row, std::uint32_t col) const;
  void set_cell(std::uint32_t row, std::uint32_t col, cell::Cell cell);
  // Keeps the address's style; drops its formula and picture.
  void set_value(std::uint32_t row, std::uint32_t col, Value value);
  void set_style(std::uint32_t row, std::uint32_t col, style::StyleId style);
  // The cell shows #VALUE! under the picture.
  void set_picture(std::uint32_t row, std::uint32_t col, std::shared_ptr<const cell::CellPicture> picture);
  std::optional<cell::Cell> remove_cell(std::uint32_t row, std::uint32_t col);
  std::vector<std::pair<CellRef, cell::Cell>> take_cells(const RangeRef& range);
  // The stored cells and every spill area.
  std::optional<RangeRef> used_range() const;
  std::optional<RangeRef> merge_at(std::uint32_t row, std::uint32_t col) const;
  const features::Table* table_at(std::uint32_t row, std::uint32_t col) const;

  // ---- geometry, in 1/96 inch ----
  float row_height(std::uint32_t row) const;
  float col_width(std::uint32_t col) const;
  bool is_row_hidden(std::uint32_t row) const;
  bool is_col_hidden(std::uint32_t col) const;
  // Hidden and inside a filtered autofilter or table data range.
  bool is_row_filtered(std::uint32_t row) const;
  double row_top(std::uint32_t row) const;
  double col_left(std::uint32_t col) const;
  std::uint32_t row_at(double y) const;
  std::uint32_t col_at(double x) const;
  // Room a filter drop-down takes in a header cell; 0 elsewhere.
  float filter_button_space(std::uint32_t row, std::uint32_t col) const;

  friend bool operator==(const Sheet& a, const Sheet& b);

 private:
  style::StyleId inherited_style(std::uint32_t row, std::uint32_t col) const;
};

// The line at offset `p` among `count` lines of default size `default_size`
// and the records of `lines`; an offset at a line's top belongs to that line.
std::uint32_t line_at(double p, double default_size, const features::LineMap& lines, std::uint32_t count);

}  // namespace tabulex_model::sheet
