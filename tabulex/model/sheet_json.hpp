// JSON form of a worksheet: an object of 35 keys in declared order ("name",
// "cells", "cell_pictures", ..., "view"), or the array of their values. The
// spill maps and kept file parts are never written; "cell_pictures" and
// "edit_ranges" are left out when empty. The workbook's "sheets" is the array
// of its sheets, each read into a new unshared sheet.
#pragma once

#include <memory>
#include <vector>

#include "support/json/json.hpp"
#include "tabulex/core/addr_json.hpp"
#include "tabulex/model/cell_json.hpp"
#include "tabulex/model/features_autofilter_json.hpp"
#include "tabulex/model/features_chart_json.hpp"
#include "tabulex/model/features_comment_json.hpp"
#include "tabulex/model/features_cond_format_json.hpp"
#include "tabulex/model/features_image_json.hpp"
#include "tabulex/model/features_pivot_json.hpp"
#include "tabulex/model/features_print_json.hpp"
#include "tabulex/model/features_protection_json.hpp"
#include "tabulex/model/features_shape_json.hpp"
#include "tabulex/model/features_slicer_json.hpp"
#include "tabulex/model/features_sparkline_json.hpp"
#include "tabulex/model/features_table_json.hpp"
#include "tabulex/model/features_validation_json.hpp"
#include "tabulex/model/line_json.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/store_json.hpp"
#include "tabulex/model/style_json.hpp"

namespace tabulex_model::sheet {

constexpr auto json_enum(const Visibility*) {
  return support::json::enumeration<Visibility>("Visibility", {"Visible", "Hidden", "VeryHidden"});
}
constexpr auto json_enum(const SheetViewMode*) {
  return support::json::enumeration<SheetViewMode>("SheetViewMode", {"normal", "pageLayout", "pageBreakPreview"});
}

// In-cell pictures as [[cell, picture], ...] in cell order.
namespace picture_map {
using Codec = tabulex_core::addr::CellPairList<std::shared_ptr<const cell::CellPicture>>;
}

constexpr auto json_record(const Sheet*) {
  using support::json::field;
  using tabulex_core::addr::CellKeyedObject;
  using S = Sheet;
  return support::json::record<S>(
      "Sheet", field("name", &S::name), field("cells", &S::cells),
      field("cell_pictures", &S::cell_pictures).with<picture_map::Codec>().defaulted().omit_if_empty(),
      field("cols", &S::cols), field("rows", &S::rows), field("default_col_width", &S::default_col_width),
      field("default_row_height", &S::default_row_height), field("merges", &S::merges), field("freeze", &S::freeze),
      field("tab_color", &S::tab_color), field("visibility", &S::visibility),
      field("show_gridlines", &S::show_gridlines), field("show_headings", &S::show_headings),
      field("show_formulas", &S::show_formulas), field("show_zeros", &S::show_zeros),
      field("right_to_left", &S::right_to_left), field("zoom", &S::zoom), field("cond_formats", &S::cond_formats),
      field("validations", &S::validations), field("tables", &S::tables), field("autofilter", &S::autofilter),
      field("comments", &S::comments).with<CellKeyedObject<features::Comment>>(),
      field("hyperlinks", &S::hyperlinks).with<CellKeyedObject<features::Hyperlink>>(), field("charts", &S::charts),
      field("images", &S::images), field("shapes", &S::shapes), field("sparklines", &S::sparklines),
      field("slicers", &S::slicers).defaulted(), field("pivots", &S::pivots).defaulted(),
      field("protection", &S::protection), field("edit_ranges", &S::edit_ranges).defaulted().omit_if_empty(),
      field("print", &S::print), field("view_active", &S::view_active), field("view_top_left", &S::view_top_left),
      field("view", &S::view).defaulted());
}

// The workbook's "sheets": support::json::Codec<SheetList> reads each element
// into a new shared sheet.
using SheetList = std::vector<std::shared_ptr<const Sheet>>;

}  // namespace tabulex_model::sheet
