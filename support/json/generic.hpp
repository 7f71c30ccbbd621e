// Generic JSON values (command parameters and results) as nlohmann::json,
// whose objects keep their keys sorted by name. They are read and written
// through the same reader and writer as records, so errors, nesting limit and
// layout are the same; a key met twice keeps the later value.
#pragma once

#include <nlohmann/json.hpp>

#include "support/json/codec.hpp"

namespace support::json {

bool read_generic(Reader& r, nlohmann::json& out);
void write_generic(Writer& w, const nlohmann::json& v);

template <>
struct Codec<nlohmann::json> {
  static void write(Writer& w, const nlohmann::json& v) { write_generic(w, v); }
  static bool read(Reader& r, nlohmann::json& v) { return read_generic(r, v); }
};

}  // namespace support::json
