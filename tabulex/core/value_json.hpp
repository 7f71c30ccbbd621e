// JSON forms of values, errors and arrays. A value is {"t": tag, "v": content}
// ("v" absent for Empty) or the array [tag, content]; an error is its variant
// name ("Div0", not "#DIV/0!"); an array is {"rows", "cols", "data"}. Sharing
// does not survive: every text and array read is fresh. An array read must
// keep its invariant (rows, cols >= 1, rows * cols = number of values) or the
// read fails; a non-finite number fails the writer rather than reach a file.
#pragma once

#include "support/json/codec.hpp"
#include "support/json/enumeration.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/core/value.hpp"

namespace tabulex_core::value {

constexpr auto json_enum(const CellError*) {
  return support::json::enumeration<CellError>(
      "CellError", {"Null", "Div0", "Value", "Ref", "Name", "Num", "NA", "GettingData", "Spill", "Calc", "Circ"});
}

}  // namespace tabulex_core::value

template <>
struct support::json::Codec<tabulex_core::value::Value> {
  static void write(Writer& w, const tabulex_core::value::Value& v);
  static bool read(Reader& r, tabulex_core::value::Value& v);
};

template <>
struct support::json::Codec<tabulex_core::value::Array> {
  static void write(Writer& w, const tabulex_core::value::Array& a);
  static bool read(Reader& r, tabulex_core::value::Array& a);
};
