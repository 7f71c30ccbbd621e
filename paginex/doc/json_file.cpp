// The text document's JSON file: the document record, its parts and
// text-box bodies, the stores, and positions. Reading takes every missing key
// from a new document, skips unknown keys, refuses a key given twice and
// checks no invariant of the model (open_json does that, json_file.hpp).
#include <array>

#include <fmt/format.h>

#include "paginex/doc/json_codecs.hpp"
#include "paginex/doc/json_file.hpp"
#include "support/json/codec.hpp"
#include "support/json/enumeration.hpp"
#include "support/json/raw.hpp"
#include "support/json/record.hpp"

namespace paginex_doc {

constexpr auto json_record(const CoreProps*) {
  using support::json::field;
  return support::json::record<CoreProps>(
      "CoreProps", field("title", &CoreProps::title).defaulted(), field("subject", &CoreProps::subject).defaulted(),
      field("creator", &CoreProps::creator).defaulted(), field("keywords", &CoreProps::keywords).defaulted(),
      field("description", &CoreProps::description).defaulted(), field("category", &CoreProps::category).defaulted(),
      field("lastModifiedBy", &CoreProps::last_modified_by).defaulted(),
      field("created", &CoreProps::created).defaulted(), field("modified", &CoreProps::modified).defaulted(),
      field("revision", &CoreProps::revision).defaulted());
}

constexpr auto json_record(const CustomProp*) {
  using support::json::field;
  return support::json::record<CustomProp>("CustomProp", field("name", &CustomProp::name).defaulted(),
                                           field("kind", &CustomProp::kind).defaulted(),
                                           field("value", &CustomProp::value).defaulted());
}

}  // namespace paginex_doc

namespace paginex_doc::jsonio {

namespace json = support::json;

namespace {

template <class E, std::size_t N>
bool read_unit_enum(Reader& r, E& out, std::string_view name, const std::array<std::string_view, N>& names) {
  json::Tag tag;
  if (!json::read_tag(r, tag, name)) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == tag.name) {
      out = static_cast<E>(i);
      return json::read_unit_content(r, tag) && json::end_tag(r, tag);
    }
  }
  return r.unknown_variant(tag.name, names);
}

constexpr std::array<std::string_view, 6> PART_KINDS = {"header",  "footer",  "footnote",
                                                        "endnote", "comment", "textBox"};
constexpr std::array<std::string_view, 3> VALIGNS = {"top", "center", "bottom"};

bool read_text_body(Reader& r, TextBody& out) {
  static constexpr std::array<std::string_view, 6> KEYS = {"vert", "anchor", "next", "inset", "autoFit", "autoColor"};
  static constexpr std::array<bool, 6> REQUIRED{};
  return read_keyed(r, KEYS, REQUIRED, "TextBody", [&](Reader& rr, std::size_t i) {
    const bool null = rr.peek() == json::Kind::Null;
    switch (i) {
      case 0: return json::read(rr, out.vert);
      case 1: return read_unit_enum(rr, out.anchor, "VAlign", VALIGNS);
      case 2:
        if (null) return rr.read_null();
        return rr.read_int(out.next.emplace());
      case 3:
        if (null) return rr.read_null();
        return json::Codec<std::array<std::uint32_t, 4>>::read(rr, out.inset.emplace());
      case 4: return rr.read_bool(out.auto_fit);
      default:
        if (null) return rr.read_null();
        return json::read(rr, out.auto_color.emplace());
    }
  });
}

void write_text_body(Writer& w, const TextBody& b) {
  w.begin_object();
  w.key("vert");
  json::write(w, b.vert);
  w.key("anchor");
  w.string(VALIGNS[static_cast<std::size_t>(b.anchor)]);
  w.key("next");
  if (b.next) {
    w.u64(*b.next);
  } else {
    w.null();
  }
  w.key("inset");
  if (b.inset) {
    json::write(w, *b.inset);
  } else {
    w.null();
  }
  w.key("autoFit");
  w.boolean(b.auto_fit);
  if (b.auto_color) {
    w.key("autoColor");
    json::write(w, *b.auto_color);
  }
  w.end_object();
}

}  // namespace

bool read_part_kind(Reader& r, PartKind& out) { return read_unit_enum(r, out, "PartKind", PART_KINDS); }

bool read_part(Reader& r, Part& out) {
  static constexpr std::array<std::string_view, 3> KEYS = {"kind", "blocks", "body"};
  static constexpr std::array<bool, 3> REQUIRED = {true, true, false};
  return read_keyed(r, KEYS, REQUIRED, "Part", [&](Reader& rr, std::size_t i) {
    switch (i) {
      case 0: return read_part_kind(rr, out.kind);
      case 1: return read_blocks(rr, out.blocks);
      default: return read_text_body(rr, out.body);
    }
  });
}

void write_part(Writer& w, const Part& p) {
  w.begin_object();
  w.key("kind");
  w.string(PART_KINDS[static_cast<std::size_t>(p.kind)]);
  w.key("blocks");
  write_blocks(w, p.blocks);
  if (!p.body.is_default()) {
    w.key("body");
    write_text_body(w, p.body);
  }
  w.end_object();
}

// ---- Positions ----

bool read_story(Reader& r, StoryRef& out) {
  static constexpr std::string_view NAMES[] = {"body", "part"};
  json::Tag tag;
  if (!json::read_tag(r, tag, "StoryRef")) return false;
  if (tag.name == "body") {
    out = StoryRef::body();
    return json::read_unit_content(r, tag) && json::end_tag(r, tag);
  }
  if (tag.name != "part") return r.unknown_variant(tag.name, NAMES);
  if (!tag.object) return json::content_missing(r, "newtype variant");
  std::uint32_t id = 0;
  if (!r.read_int(id)) return false;
  out = StoryRef::part(id);
  return json::end_tag(r, tag);
}

void write_story(Writer& w, StoryRef s) {
  if (s.is_body()) return w.string("body");
  w.begin_object();
  w.key("part");
  w.u64(*s.part_id());
  w.end_object();
}

bool read_path(Reader& r, Path& out) { return json::Codec<std::vector<std::uint32_t>>::read(r, out.ix); }
void write_path(Writer& w, const Path& p) { json::write(w, p.ix); }

bool read_pos(Reader& r, Pos& out) {
  static constexpr std::array<std::string_view, 3> KEYS = {"story", "path", "off"};
  static constexpr std::array<bool, 3> REQUIRED = {true, true, true};
  return read_keyed(r, KEYS, REQUIRED, "Pos", [&](Reader& rr, std::size_t i) {
    switch (i) {
      case 0: return read_story(rr, out.story);
      case 1: return read_path(rr, out.path);
      default: return rr.read_int(out.off);
    }
  });
}

void write_pos(Writer& w, const Pos& p) {
  w.begin_object();
  w.key("story");
  write_story(w, p.story);
  w.key("path");
  write_path(w, p.path);
  w.key("off");
  w.u64(p.off);
  w.end_object();
}

// ---- Stores ----

namespace {

template <class V, class ReadV>
bool read_id_map(Reader& r, std::map<std::uint32_t, V>& out, ReadV&& read_value) {
  if (!r.begin_object("a map")) return false;
  std::string_view key;
  while (r.next_member(key)) {
    std::uint32_t id = 0;
    if (!json::MapKey<std::uint32_t>::parse(r, key, id)) return false;
    V v{};
    if (!read_value(r, v)) return false;
    out.insert_or_assign(id, std::move(v));
  }
  return !r.failed();
}

template <class V, class WriteV>
void write_id_map(Writer& w, const std::map<std::uint32_t, V>& m, WriteV&& write_value) {
  w.begin_object();
  std::string buf;
  for (const auto& [id, v] : m) {
    w.key(json::MapKey<std::uint32_t>::text(id, buf));
    write_value(w, v);
  }
  w.end_object();
}

template <class V>
bool read_raw_list(Reader& r, std::vector<V>& out, std::string_view what) {
  if (!r.begin_array("a sequence")) return false;
  while (r.next_element()) {
    if (!read_raw_object(r, out.emplace_back().members, what)) return false;
  }
  return !r.failed();
}

template <class V>
void write_raw_list(Writer& w, const std::vector<V>& l) {
  w.begin_array();
  for (const auto& v : l) write_raw_object(w, v.members);
  w.end_array();
}

bool read_bytes(Reader& r, ByteStore& out) {
  if (!r.begin_object("a map")) return false;
  std::string_view key;
  while (r.next_member(key)) {
    std::string name(key);
    auto bytes = std::make_shared<std::string>();
    if (!r.begin_array("a sequence")) return false;
    while (r.next_element()) {
      std::uint8_t b = 0;
      if (!r.read_int(b)) return false;
      bytes->push_back(static_cast<char>(b));
    }
    if (r.failed()) return false;
    out.insert(std::move(name), std::move(bytes));
  }
  return !r.failed();
}

void write_bytes(Writer& w, const ByteStore& s) {
  w.begin_object();
  for (const auto& [name, bytes] : s.entries()) {
    w.key(name);
    w.begin_array();
    for (char c : *bytes) w.u64(static_cast<unsigned char>(c));
    w.end_array();
  }
  w.end_object();
}

bool read_separators(Reader& r, NoteSeparators& out) {
  static constexpr std::array<std::string_view, 3> KEYS = {"separator", "continuationSeparator", "continuationNotice"};
  static constexpr std::array<bool, 3> REQUIRED{};
  return read_keyed(r, KEYS, REQUIRED, "NoteSeparators", [&](Reader& rr, std::size_t i) {
    std::optional<BlockList>& slot =
        i == 0 ? out.separator : (i == 1 ? out.continuation_separator : out.continuation_notice);
    if (rr.peek() == json::Kind::Null) {
      slot.reset();
      return rr.read_null();
    }
    return read_blocks(rr, slot.emplace());
  });
}

void write_separators(Writer& w, const NoteSeparators& s) {
  w.begin_object();
  const std::pair<std::string_view, const std::optional<BlockList>*> lists[] = {
      {"separator", &s.separator},
      {"continuationSeparator", &s.continuation_separator},
      {"continuationNotice", &s.continuation_notice}};
  for (const auto& [key, l] : lists) {
    w.key(key);
    if (*l) {
      write_blocks(w, **l);
    } else {
      w.null();
    }
  }
  w.end_object();
}

}  // namespace

// ---- The document ----

bool read_document(Reader& r, Document& d) {
  static constexpr std::array<std::string_view, 16> KEYS = {
      "body",        "lastSection", "parts",   "styles",      "numbering",          "comments",          "revisions",
      "settings",    "core",        "sources", "customProps", "footnoteSeparators", "endnoteSeparators", "media",
      "passthrough", "glossary"};
  static constexpr std::array<bool, 16> REQUIRED{};
  return read_keyed(r, KEYS, REQUIRED, "Document", [&](Reader& rr, std::size_t i) {
    switch (i) {
      case 0: return read_blocks(rr, d.body);
      case 1: {
        section::SectionProps s;
        if (!read_section(rr, s)) return false;
        d.last_section = std::move(s);
        return true;
      }
      case 2: {
        PartMap parts;
        if (!read_id_map(rr, parts, [](Reader& r2, Part& p) { return read_part(r2, p); })) return false;
        d.parts = std::move(parts);
        return true;
      }
      case 3: {
        raw::Object m = styles::StyleSheet::builtin().members();
        if (!read_raw_over(rr, m, "StyleSheet")) return false;
        d.styles = styles::StyleSheet::from_members(std::move(m));
        return true;
      }
      case 4: {
        raw::Object m = numbering::Numbering().members();
        if (!read_raw_over(rr, m, "Numbering")) return false;
        d.numbering = numbering::Numbering::from_members(std::move(m));
        return true;
      }
      case 5: {
        std::map<std::uint32_t, Comment> comments;
        if (!read_id_map(rr, comments,
                         [](Reader& r2, Comment& c) { return read_raw_object(r2, c.members, "Comment"); })) {
          return false;
        }
        d.comments = std::move(comments);
        return true;
      }
      case 6: {
        std::vector<Revision> v;
        if (!read_raw_list(rr, v, "Revision")) return false;
        d.revisions = std::move(v);
        return true;
      }
      case 7: {
        Settings s;
        if (!read_raw_over(rr, s.members, "Settings")) return false;
        d.settings = std::move(s);
        return true;
      }
      case 8: {
        CoreProps c;
        if (!json::read(rr, c)) return false;
        d.core = std::move(c);
        return true;
      }
      case 9: {
        std::vector<Source> v;
        if (!read_raw_list(rr, v, "Source")) return false;
        d.sources = std::move(v);
        return true;
      }
      case 10: {
        std::vector<CustomProp> v;
        if (!json::read(rr, v)) return false;
        d.custom_props = std::move(v);
        return true;
      }
      case 11:
      case 12: {
        NoteSeparators s;
        if (!read_separators(rr, s)) return false;
        (i == 11 ? d.footnote_separators : d.endnote_separators) = std::move(s);
        return true;
      }
      case 13:
      case 14: {
        ByteStore s;
        if (!read_bytes(rr, s)) return false;
        (i == 13 ? d.media : d.passthrough) = std::move(s);
        return true;
      }
      default: {
        std::vector<BuildingBlock> v;
        if (!read_raw_list(rr, v, "BuildingBlock")) return false;
        d.glossary = std::move(v);
        return true;
      }
    }
  });
}

void write_document(Writer& w, const Document& d) {
  w.begin_object();
  w.key("body");
  write_blocks(w, d.body);
  w.key("lastSection");
  write_section(w, *d.last_section);
  w.key("parts");
  write_id_map(w, *d.parts, [](Writer& w2, const Part& p) { write_part(w2, p); });
  w.key("styles");
  write_raw_object(w, d.styles->members());
  w.key("numbering");
  write_raw_object(w, d.numbering->members());
  w.key("comments");
  write_id_map(w, *d.comments, [](Writer& w2, const Comment& c) { write_raw_object(w2, c.members); });
  w.key("revisions");
  write_raw_list(w, *d.revisions);
  w.key("settings");
  write_raw_object(w, d.settings->members);
  w.key("core");
  json::write(w, *d.core);
  w.key("sources");
  write_raw_list(w, *d.sources);
  w.key("customProps");
  json::write(w, *d.custom_props);
  if (!d.footnote_separators->is_empty()) {
    w.key("footnoteSeparators");
    write_separators(w, *d.footnote_separators);
  }
  if (!d.endnote_separators->is_empty()) {
    w.key("endnoteSeparators");
    write_separators(w, *d.endnote_separators);
  }
  if (!d.media->empty()) {
    w.key("media");
    write_bytes(w, *d.media);
  }
  if (!d.passthrough->empty()) {
    w.key("passthrough");
    write_bytes(w, *d.passthrough);
  }
  if (!d.glossary->empty()) {
    w.key("glossary");
    write_raw_list(w, *d.glossary);
  }
  w.end_object();
}

}  // namespace paginex_doc::jsonio

namespace paginex_doc::file {

std::string write_json(const Document& d) {
  std::string out;
  support::json::Writer w(out, support::json::Layout::Pretty);
  jsonio::write_document(w, d);
  return out;
}

std::expected<Document, std::string> read_json(std::string_view bytes) {
  jsonio::InternScope intern;
  support::json::Reader r = support::json::Reader::from_bytes(bytes);
  Document d;
  if (!jsonio::read_document(r, d) || !r.finish()) return std::unexpected(r.error().to_string());
  return d;
}

}  // namespace paginex_doc::file
