// Error texts of the record codec ("struct Sheet", "struct Sheet with 35
// elements"), kept out of the templates.
#include "support/json/record.hpp"

#include <fmt/format.h>

namespace support::json::detail {

bool invalid_struct_type(Reader& r, std::string_view name) { return r.invalid_type(fmt::format("struct {}", name)); }

bool invalid_struct_length(Reader& r, std::size_t length, std::string_view name, std::size_t size) {
  return r.invalid_length(length, fmt::format("struct {} with {} element{}", name, size, size == 1 ? "" : "s"));
}

}  // namespace support::json::detail
