// Error texts and the tag reader of internally tagged values.
#include "support/json/internal.hpp"

#include <fmt/format.h>

namespace support::json {

bool read_variant_tag(Reader& r, std::span<const std::string_view> names, std::size_t& index) {
  switch (r.peek()) {
    case Kind::String: {
      std::string_view name;
      if (!r.read_str(name)) return false;
      for (index = 0; index < names.size(); ++index) {
        if (names[index] == name) return true;
      }
      return r.unknown_variant(name, names);
    }
    case Kind::Number: {
      Number n;
      if (!r.read_number(n, "variant identifier")) return false;
      if (n.type != Number::Type::Unsigned) {
        return r.fail(fmt::format("invalid type: {} `{}`, expected variant identifier",
                                  n.type == Number::Type::Signed ? "integer" : "floating point", n.text));
      }
      if (n.u >= names.size()) {
        return r.invalid_value(fmt::format("integer `{}`", n.u),
                               fmt::format("variant index 0 <= i < {}", names.size()));
      }
      index = static_cast<std::size_t>(n.u);
      return true;
    }
    default: return r.invalid_type("variant identifier");
  }
}

bool invalid_variant_length(Reader& r, std::size_t length, std::string_view name, std::size_t size) {
  return r.invalid_length(length, fmt::format("struct variant {} with {} element{}", name, size, size == 1 ? "" : "s"));
}

}  // namespace support::json
