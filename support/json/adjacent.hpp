// Adjacently tagged values: an object with a tag key and a content key ("t"
// and "v" for cell values), or the two-element array [tag, content]. The tag
// decides how the content is read; content met before its tag is held back
// unread (checked only for being well-formed JSON) and replayed once the tag
// is known, so the usual tag-first order reads straight into the result.
#pragma once

#include <string_view>

#include "support/json/reader.hpp"

namespace support::json {

struct AdjacentForm {
  std::string_view tag_key = "t";
  std::string_view content_key = "v";
  std::string_view expected;  // "adjacently tagged enum Value"
};

// tag(Reader&, bool in_array) reads the tag and remembers the variant (in the
// array form only a string may name it); content(Reader&) reads the content
// of the remembered variant; no_content(Reader&) decides an object without a
// content key: true for a variant without content, else
// r.missing_field(content_key). Keys other than the two are skipped.
template <class TagFn, class ContentFn, class NoContentFn>
bool read_adjacent(Reader& r, const AdjacentForm& form, TagFn&& tag, ContentFn&& content, NoContentFn&& no_content) {
  switch (r.peek()) {
    case Kind::Object: {
      if (!r.begin_object("")) return false;
      bool have_tag = false;
      bool have_content = false;
      Held held;
      std::string_view key;
      while (r.next_member(key)) {
        if (key == form.tag_key) {
          if (have_tag) return r.duplicate_field(form.tag_key);
          have_tag = true;
          if (!tag(r, false)) return false;
          if (have_content && !r.replay(held, content)) return false;
        } else if (key == form.content_key) {
          if (have_content) return r.duplicate_field(form.content_key);
          have_content = true;
          if (have_tag) {
            if (!content(r)) return false;
          } else if (!r.hold(held)) {
            return false;
          }
        } else if (!r.skip()) {
          return false;
        }
      }
      if (r.failed()) return false;
      if (!have_tag) return r.missing_field(form.tag_key);
      if (!have_content) return no_content(r);
      return true;
    }
    case Kind::Array:
      if (!r.begin_array("")) return false;
      if (!r.next_element()) return !r.failed() && r.invalid_length(0, form.expected);
      if (!tag(r, true)) return false;
      if (!r.next_element()) return !r.failed() && r.invalid_length(1, form.expected);
      if (!content(r)) return false;
      return r.end_array();
    default: return r.invalid_type(form.expected);
  }
}

}  // namespace support::json
