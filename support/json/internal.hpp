// Internally tagged values: an object whose tag member ("kind" of the text
// model's blocks, "type" of its inline objects) names the variant and stands
// anywhere among the variant's own members, or the array [tag, values...] of
// the variant's values in declared order. A tag that comes first is read
// straight through in one pass; otherwise the object is held (checked for
// being well-formed), searched for its tag and replayed into the variant, so
// a second tag, a missing tag and an unknown variant fail before any content
// is read.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "support/json/reader.hpp"

namespace support::json {

// Where the variant's content stands when the content reader is called.
enum class Rest : unsigned char {
  Members,   // the object is open and its tag member was read; a second tag is a duplicate
  Object,    // the whole object follows, its tag member among the others (to be skipped)
  Elements,  // the array is open and its tag element was read; the values follow, then "]"
};

struct InternalForm {
  std::string_view tag_key;   // "kind"
  std::string_view expected;  // "internally tagged enum Block", for a value that is no object or array
};

// The tag of a variant: its name (exact match) or its index as an unsigned
// integer. An unknown name fails with "unknown variant", an index past the end
// with "invalid value: integer `n`, expected variant index 0 <= i < N", any
// other value with "invalid type: ..., expected variant identifier".
bool read_variant_tag(Reader& r, std::span<const std::string_view> names, std::size_t& index);

// "invalid length {n}, expected struct variant {name} with {size} elements":
// an array form with too few or too many values for its variant.
bool invalid_variant_length(Reader& r, std::size_t length, std::string_view name, std::size_t size);

// tag(Reader&) reads the tag value and remembers the variant; content(Reader&,
// Rest) then reads the variant's content from where it stands.
template <class TagFn, class ContentFn>
bool read_internal(Reader& r, const InternalForm& form, TagFn&& tag, ContentFn&& content) {
  switch (r.peek()) {
    case Kind::Object: {
      if (r.next_key_is(form.tag_key)) {
        std::string_view key;
        if (!r.begin_object("") || !r.next_member(key)) return false;
        return tag(r) && content(r, Rest::Members);
      }
      Held held;
      if (!r.hold(held)) return false;
      auto find_tag = [&](Reader& rr) {
        if (!rr.begin_object("")) return false;
        bool seen = false;
        std::string_view key;
        while (rr.next_member(key)) {
          if (key != form.tag_key) {
            if (!rr.skip()) return false;
            continue;
          }
          if (seen) return rr.duplicate_field(form.tag_key);
          seen = true;
          if (!tag(rr)) return false;
        }
        return !rr.failed() && (seen || rr.missing_field(form.tag_key));
      };
      if (!r.replay(held, find_tag)) return false;
      return r.replay(held, [&](Reader& rr) { return content(rr, Rest::Object); });
    }
    case Kind::Array:
      if (!r.begin_array("")) return false;
      if (!r.next_element()) return !r.failed() && r.missing_field(form.tag_key);
      return tag(r) && content(r, Rest::Elements);
    default: return r.invalid_type(form.expected);
  }
}

// Reads the members of a tagged object (Rest::Members or Rest::Object),
// calling member(Reader&, key) for every key but the tag; member must read or
// skip the value. Returns false on an error (the reader holds it).
template <class MemberFn>
bool read_tagged_members(Reader& r, Rest rest, std::string_view tag_key, MemberFn&& member) {
  if (rest == Rest::Object && !r.begin_object("")) return false;
  std::string_view key;
  while (r.next_member(key)) {
    if (key == tag_key) {
      // In the held form the search pass already refused a second tag.
      if (rest == Rest::Members) return r.duplicate_field(tag_key);
      if (!r.skip()) return false;
      continue;
    }
    if (!member(r, key)) return false;
  }
  return !r.failed();
}

}  // namespace support::json
