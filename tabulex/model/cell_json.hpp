// JSON forms of cells ({"value", "formula", "style"}), formulas ({"text",
// "array"}; the tree is never written, and a formula read keeps its text as
// written and has no tree) and in-cell pictures ({"data" in Base64, "mime",
// "alt"}). Each is also read from the array of its values in declared order.
#pragma once

#include "support/base64_json.hpp"
#include "support/json/json.hpp"
#include "tabulex/core/addr_json.hpp"
#include "tabulex/core/value_json.hpp"
#include "tabulex/model/cell.hpp"

namespace tabulex_model::cell {

// A cell's formula: null for none, and null or a missing key reads as none.
struct FormulaField {
  static void write(support::json::Writer& w, const std::shared_ptr<const Formula>& f);
  static bool read(support::json::Reader& r, std::shared_ptr<const Formula>& f);
};

constexpr auto json_record(const Formula*) {
  using support::json::field;
  return support::json::record<Formula>("Formula", field("text", &Formula::text), field("array", &Formula::array));
}

constexpr auto json_record(const Cell*) {
  using support::json::field;
  using support::json::Field;
  using support::json::Omit;
  using support::json::Presence;
  return support::json::record<Cell>("Cell", field("value", &Cell::value),
                                     Field<Cell, std::shared_ptr<const Formula>, FormulaField>{
                                         "formula", &Cell::formula, Presence::Optional, Omit::Never},
                                     field("style", &Cell::style));
}

constexpr auto json_record(const CellPicture*) {
  using support::json::field;
  return support::json::record<CellPicture>("CellPicture",
                                            field("data", &CellPicture::data).with<support::base64::Field>(),
                                            field("mime", &CellPicture::mime), field("alt", &CellPicture::alt));
}

}  // namespace tabulex_model::cell
