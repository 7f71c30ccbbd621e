// Error texts of the standard codecs, kept out of the templates.
#include "support/json/codec.hpp"

#include <fmt/format.h>

namespace support::json::detail {

bool invalid_tuple_length(Reader& r, std::size_t length, std::size_t size) {
  return r.invalid_length(length, fmt::format("a tuple of size {}", size));
}

bool invalid_array_length(Reader& r, std::size_t length, std::size_t size) {
  return r.invalid_length(length, fmt::format("an array of length {}", size));
}

bool invalid_numeric_key(Reader& r) { return r.fail_at_key("invalid value: expected key to be a number in quotes"); }

bool numeric_key_out_of_range(Reader& r, std::string_view key, std::string_view type) {
  return r.fail_at_key(fmt::format("invalid value: integer `{}`, expected {}", key, type));
}

}  // namespace support::json::detail
