// JSON form of a whole workbook: one object of fourteen members in declared
// order ("sheets" ... "csv_delimiter"), or the array of their values. It is
// both the spreadsheet model file and the "workbook" member of the compound
// document. "structure_password" and "csv_delimiter" are left out when
// absent; "vba_project" is always written, null when absent. Nothing read is
// checked against anything else: open_model_json does that for the engine.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "support/json/codec.hpp"
#include "support/json/error.hpp"
#include "tabulex/model/workbook.hpp"

// For a workbook nested in another record (the compound document): written
// at the enclosing writer's depth, read from the enclosing reader.
template <>
struct support::json::Codec<tabulex_model::workbook::Workbook> {
  static void write(Writer& w, const tabulex_model::workbook::Workbook& v);
  static bool read(Reader& r, tabulex_model::workbook::Workbook& v);
};

namespace tabulex_model::workbook {

// Appends the pretty-printed text to `out`; fails (leaving `out` as it was)
// only when the writer does, as for a number that is not finite.
[[nodiscard]] std::expected<void, support::json::Error> write_json(const Workbook& wb, std::string& out);

// The whole content of a model file; strings must be valid UTF-8 and only
// white space may follow the workbook.
[[nodiscard]] std::expected<Workbook, support::json::Error> read_json_bytes(std::string_view bytes);
// Text the program already decoded.
[[nodiscard]] std::expected<Workbook, support::json::Error> read_json_text(std::string_view text);

// Opening a model file: reads it, rebuilds the style index, replaces a
// workbook without sheets by a new one and brings an active_sheet past the
// last sheet back to the first. The opener shows an error as "not a Tabulex
// JSON workbook: {}".
[[nodiscard]] std::expected<Workbook, support::json::Error> open_model_json(std::string_view bytes);

}  // namespace tabulex_model::workbook
