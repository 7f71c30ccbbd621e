// JSON forms of the per-sheet feature records: the print settings in full,
// and every record not yet modelled as the JSON object it was read from,
// written back as it came (a table or autofilter built in memory without one
// writes the fields the sheet knows).
#pragma once

#include "support/json/json.hpp"
#include "tabulex/core/addr_json.hpp"
#include "tabulex/model/features.hpp"

namespace tabulex_model::features {

constexpr auto json_enum(const Orientation*) {
  return support::json::enumeration<Orientation>("Orientation", {"Portrait", "Landscape"});
}

constexpr auto json_record(const PrintSettings*) {
  using support::json::field;
  using P = PrintSettings;
  return support::json::record<P>(
      "PrintSettings", field("orientation", &P::orientation), field("paper", &P::paper),
      field("margins", &P::margins), field("print_area", &P::print_area),
      field("title_rows", &P::title_rows), field("title_cols", &P::title_cols),
      field("scale", &P::scale), field("fit_to", &P::fit_to), field("gridlines", &P::gridlines),
      field("headings", &P::headings), field("center_h", &P::center_h),
      field("center_v", &P::center_v), field("header", &P::header), field("footer", &P::footer),
      field("row_breaks", &P::row_breaks), field("col_breaks", &P::col_breaks),
      field("different_first", &P::different_first).defaulted(),
      field("different_odd_even", &P::different_odd_even).defaulted(),
      field("first_header", &P::first_header).defaulted(),
      field("first_footer", &P::first_footer).defaulted(),
      field("even_header", &P::even_header).defaulted(),
      field("even_footer", &P::even_footer).defaulted(),
      field("hf_scale_with_doc", &P::hf_scale_with_doc).defaulted(),
      field("hf_align_with_margins", &P::hf_align_with_margins).defaulted());
}

// Writes and reads a record kept as its JSON object.
struct OpaqueCodec {
  static void write(support::json::Writer& w, const Opaque& v);
  static bool read(support::json::Reader& r, Opaque& v, std::string_view name);
};

}  // namespace tabulex_model::features

#define TABULEX_OPAQUE_CODEC(Type)                                                    \
  template <>                                                                         \
  struct support::json::Codec<tabulex_model::features::Type> {                        \
    static void write(Writer& w, const tabulex_model::features::Type& v) {            \
      tabulex_model::features::OpaqueCodec::write(w, v);                              \
    }                                                                                 \
    static bool read(Reader& r, tabulex_model::features::Type& v) {                   \
      return tabulex_model::features::OpaqueCodec::read(r, v, "struct " #Type);       \
    }                                                                                 \
  };

TABULEX_OPAQUE_CODEC(CondFormat)
TABULEX_OPAQUE_CODEC(Validation)
TABULEX_OPAQUE_CODEC(Chart)
TABULEX_OPAQUE_CODEC(Image)
TABULEX_OPAQUE_CODEC(Shape)
TABULEX_OPAQUE_CODEC(Sparkline)
TABULEX_OPAQUE_CODEC(Slicer)
TABULEX_OPAQUE_CODEC(PivotTable)
TABULEX_OPAQUE_CODEC(SheetProtection)
TABULEX_OPAQUE_CODEC(EditRange)
TABULEX_OPAQUE_CODEC(Comment)
TABULEX_OPAQUE_CODEC(Hyperlink)

#undef TABULEX_OPAQUE_CODEC

template <>
struct support::json::Codec<tabulex_model::features::Table> {
  static void write(Writer& w, const tabulex_model::features::Table& v);
  static bool read(Reader& r, tabulex_model::features::Table& v);
};

template <>
struct support::json::Codec<tabulex_model::features::AutoFilter> {
  static void write(Writer& w, const tabulex_model::features::AutoFilter& v);
  static bool read(Reader& r, tabulex_model::features::AutoFilter& v);
};
