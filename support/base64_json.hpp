// JSON field functions for byte fields: the bytes as one Base64 string. A
// string that does not decode fails the read with "invalid base64"; any other
// JSON value is the reader's own type error. The optional form writes and
// reads null for absent, which differs from present and empty ("").
#pragma once

#include <optional>
#include <span>

#include "support/base64.hpp"
#include "support/json/reader.hpp"
#include "support/json/writer.hpp"

namespace support::base64 {

void serialize(std::span<const std::uint8_t> bytes, support::json::Writer& w);
bool deserialize(support::json::Reader& r, Bytes& out);

// For record fields: field("data", &Image::data).with<support::base64::Field>().
struct Field {
  static void write(support::json::Writer& w, const Bytes& v) { serialize(v, w); }
  static bool read(support::json::Reader& r, Bytes& v) { return deserialize(r, v); }
};

namespace opt {

void serialize(const std::optional<Bytes>& bytes, support::json::Writer& w);
bool deserialize(support::json::Reader& r, std::optional<Bytes>& out);

struct Field {
  static void write(support::json::Writer& w, const std::optional<Bytes>& v) { serialize(v, w); }
  static bool read(support::json::Reader& r, std::optional<Bytes>& v) { return deserialize(r, v); }
};

}  // namespace opt
}  // namespace support::base64
