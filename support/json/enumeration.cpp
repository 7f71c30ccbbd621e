// Reading the tag of externally tagged enumerations, shared by the plain
// enumeration codec and the hand-written codecs of enumerations with content.
#include "support/json/enumeration.hpp"

#include <fmt/format.h>

namespace support::json {

namespace detail {

bool invalid_enum_type(Reader& r, std::string_view name) { return r.invalid_type(fmt::format("enum {}", name)); }

void unnamed_enum_value(Writer& w, std::string_view name, std::size_t index) {
  w.fail(fmt::format("enum {} has no variant with index {}", name, index));
}

}  // namespace detail

bool read_tag(Reader& r, Tag& tag, std::string_view enum_name) {
  switch (r.peek()) {
    case Kind::String: tag.object = false; return r.read_str(tag.name);
    case Kind::Object:
      tag.object = true;
      if (!r.begin_object("")) return false;
      if (r.next_member(tag.name)) return true;
      // An empty object names no variant.
      return !r.failed() && r.fail("expected value");
    default: return detail::invalid_enum_type(r, enum_name);
  }
}

bool end_tag(Reader& r, const Tag& tag) { return !tag.object || r.end_object(); }

bool read_unit_content(Reader& r, const Tag& tag) { return !tag.object || r.read_null("unit"); }

bool content_missing(Reader& r, std::string_view expected) {
  return r.fail(fmt::format("invalid type: unit variant, expected {}", expected));
}

}  // namespace support::json
