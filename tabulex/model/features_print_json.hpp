// JSON form of the print settings: all 24 keys written in declared order,
// absent values as null; the first sixteen required on reading (null for an
// absent option), the eight header/footer extras taking their defaults when
// missing, also at the end of the array form.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "support/json/json.hpp"
#include "tabulex/core/addr_json.hpp"
#include "tabulex/model/features_print.hpp"

namespace tabulex_model::features {

constexpr auto json_enum(const Orientation*) {
  return support::json::enumeration<Orientation>("Orientation", {"Portrait", "Landscape"});
}

constexpr auto json_record(const PrintSettings*) {
  using support::json::field;
  using P = PrintSettings;
  return support::json::record<P>(
      "PrintSettings", field("orientation", &P::orientation), field("paper", &P::paper), field("margins", &P::margins),
      field("print_area", &P::print_area), field("title_rows", &P::title_rows), field("title_cols", &P::title_cols),
      field("scale", &P::scale), field("fit_to", &P::fit_to), field("gridlines", &P::gridlines),
      field("headings", &P::headings), field("center_h", &P::center_h), field("center_v", &P::center_v),
      field("header", &P::header), field("footer", &P::footer), field("row_breaks", &P::row_breaks),
      field("col_breaks", &P::col_breaks), field("different_first", &P::different_first).defaulted(),
      field("different_odd_even", &P::different_odd_even).defaulted(),
      field("first_header", &P::first_header).defaulted(), field("first_footer", &P::first_footer).defaulted(),
      field("even_header", &P::even_header).defaulted(), field("even_footer", &P::even_footer).defaulted(),
      field("hf_scale_with_doc", &P::hf_scale_with_doc).defaulted(),
      field("hf_align_with_margins", &P::hf_align_with_margins).defaulted());
}

// The same object as an in-memory value (keys sorted by name), each margin
// the exact 64-bit value of its 32-bit float (0.7 gives 0.699999988079071).
nlohmann::json to_tree(const PrintSettings& print);

}  // namespace tabulex_model::features
