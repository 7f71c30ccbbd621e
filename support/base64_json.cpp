// Byte fields in JSON as Base64 strings.
#include "support/base64_json.hpp"

namespace support::base64 {

void serialize(std::span<const std::uint8_t> bytes, support::json::Writer& w) { w.string(encode(bytes)); }

bool deserialize(support::json::Reader& r, Bytes& out) {
  std::string_view text;
  if (!r.read_str(text)) return false;
  auto decoded = decode(text);
  if (!decoded) return r.fail("invalid base64");
  out = std::move(*decoded);
  return true;
}

namespace opt {

void serialize(const std::optional<Bytes>& bytes, support::json::Writer& w) {
  if (!bytes) return w.null();
  support::base64::serialize(*bytes, w);
}

bool deserialize(support::json::Reader& r, std::optional<Bytes>& out) {
  if (r.peek() == support::json::Kind::Null) {
    out.reset();
    return r.read_null();
  }
  return support::base64::deserialize(r, out.emplace());
}

}  // namespace opt
}  // namespace support::base64
