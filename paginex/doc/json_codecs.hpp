// The JSON forms of the text model's records, shared by the document file,
// fragments of it in command parameters and the test driver. Private to the
// library: its public door is json_file.hpp. Readers return false with the
// error held by the reader; writers cannot fail (no record holds a
// non-finite number).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "paginex/doc/document.hpp"
#include "support/json/internal.hpp"
#include "support/json/reader.hpp"
#include "support/json/writer.hpp"

namespace paginex_doc::jsonio {

using support::json::Reader;
using support::json::Rest;
using support::json::Writer;

// While a scope is alive, formatting records read on this thread share one
// record per distinct content, so a document of many equal runs holds each
// formatting once.
class InternScope {
 public:
  InternScope();
  ~InternScope();
  InternScope(const InternScope&) = delete;
  InternScope& operator=(const InternScope&) = delete;

 private:
  InternScope* outer_;
  std::unordered_map<std::string, std::shared_ptr<const props::CharFields>> chars_;
  std::unordered_map<std::string, std::shared_ptr<const props::ParaFields>> paras_;
  friend bool read_char_props(Reader& r, props::CharProps& out);
  friend bool read_para_props(Reader& r, props::ParaProps& out);
};

// "invalid type: ..., expected struct {what}" and "invalid length {n},
// expected struct {what} with {size} elements".
bool invalid_struct(Reader& r, std::string_view what);
bool invalid_struct_length(Reader& r, std::size_t n, std::string_view what, std::size_t size);

// A record of known keys, read from an object (keys in any order, unknown
// keys skipped, a key given twice refused, the required ones checked) or
// from the array of its values (the values up to the last required one must
// be there); read(Reader&, i) reads the value of key i.
template <std::size_t N, class ReadFn>
bool read_keyed(Reader& r, const std::array<std::string_view, N>& keys, const std::array<bool, N>& required,
                std::string_view what, ReadFn&& read) {
  if (r.peek() == support::json::Kind::Array) {
    if (!r.begin_array("")) return false;
    std::size_t n = 0;
    while (r.next_element()) {
      if (n >= N) return invalid_struct_length(r, n + 1, what, N);
      if (!read(r, n++)) return false;
    }
    if (r.failed()) return false;
    for (std::size_t i = n; i < N; ++i) {
      if (required[i]) return invalid_struct_length(r, n, what, N);
    }
    return true;
  }
  if (r.peek() != support::json::Kind::Object) return invalid_struct(r, what);
  if (!r.begin_object("")) return false;
  std::array<bool, N> seen{};
  std::string_view key;
  while (r.next_member(key)) {
    std::size_t i = 0;
    while (i < N && keys[i] != key) ++i;
    if (i == N) {
      if (!r.skip()) return false;
      continue;
    }
    if (seen[i]) return r.duplicate_field(keys[i]);
    seen[i] = true;
    if (!read(r, i)) return false;
  }
  if (r.failed()) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (!seen[i] && required[i]) return r.missing_field(keys[i]);
  }
  return true;
}

// Stand-in records: an object's members kept as given ("struct {what}" in
// type errors; a key given twice fails).
bool read_raw_object(Reader& r, raw::Object& out, std::string_view what);
// The same over defaults: each member read replaces the default's.
bool read_raw_over(Reader& r, raw::Object& defaults, std::string_view what);
void write_raw_object(Writer& w, const raw::Object& o);

bool read_char_props(Reader& r, props::CharProps& out);
void write_char_props(Writer& w, const props::CharProps& c);
bool read_para_props(Reader& r, props::ParaProps& out);
void write_para_props(Writer& w, const props::ParaProps& p);

bool read_object(Reader& r, para::InlineObject& out);
void write_object(Writer& w, const para::InlineObject& o);

// A paragraph on its own (no "kind" tag needed; one is skipped).
bool read_paragraph(Reader& r, para::Paragraph& out);
void write_paragraph(Writer& w, const para::Paragraph& p);

bool read_block(Reader& r, BlockRef& out);
void write_block(Writer& w, const Block& b);
bool read_blocks(Reader& r, BlockList& out);
void write_blocks(Writer& w, const BlockList& l);

bool read_section(Reader& r, section::SectionProps& out);
void write_section(Writer& w, const section::SectionProps& s);

bool read_story(Reader& r, StoryRef& out);
void write_story(Writer& w, StoryRef s);
bool read_path(Reader& r, Path& out);
void write_path(Writer& w, const Path& p);
bool read_pos(Reader& r, Pos& out);
void write_pos(Writer& w, const Pos& p);

bool read_part_kind(Reader& r, PartKind& out);
bool read_part(Reader& r, Part& out);
void write_part(Writer& w, const Part& p);

bool read_document(Reader& r, Document& out);
void write_document(Writer& w, const Document& d);

}  // namespace paginex_doc::jsonio
