// JSON values kept as compact text: read over (checked to be well-formed,
// strings valid UTF-8, numbers kept digit for digit) and written back through
// a writer in its own layout. For members a model carries without
// interpreting them. Copying between reader and writer keeps an explicit
// stack, so the reader's nesting limit is the only bound on depth.
#pragma once

#include <string>
#include <string_view>

#include "support/json/codec.hpp"

namespace support::json {

// Copies one value from the reader to the writer, members in their order.
bool transcode(Reader& r, Writer& w);

// Reads one value and appends its compact text to `out`.
bool capture(Reader& r, std::string& out);

// Writes a value kept by capture (trusted to be compact, valid JSON).
void emit(Writer& w, std::string_view compact);

// Equality of two kept values by content: numbers as numbers (0 equals -0.0
// and 1 equals 1.0), strings by their characters, arrays element by element
// and objects member by member in order.
bool raw_equal(std::string_view a, std::string_view b);

// A kept value; an empty text holds nothing and is written as null.
struct RawValue {
  std::string text;

  bool empty() const { return text.empty(); }
  friend bool operator==(const RawValue& a, const RawValue& b) { return raw_equal(a.text, b.text); }
};

template <>
struct Codec<RawValue> {
  static void write(Writer& w, const RawValue& v) {
    if (v.text.empty()) return w.null();
    emit(w, v.text);
  }
  static bool read(Reader& r, RawValue& v) {
    v.text.clear();
    return capture(r, v.text);
  }
};

}  // namespace support::json
