// JSON forms of paragraphs, runs, inline objects, tables and blocks. Blocks
// and inline objects are internally tagged ("kind", "type"): the tag may
// stand anywhere among the members, and a tag given first is read in one
// pass. Stand-in objects keep the members their kind declares, in declared
// order; markers are read and written field by field.
#include <algorithm>
#include <array>
#include <span>
#include <unordered_set>

#include <fmt/format.h>

#include "paginex/doc/json_codecs.hpp"
#include "support/json/enumeration.hpp"
#include "support/json/raw.hpp"

namespace paginex_doc::jsonio {

namespace json = support::json;

// ---- Stand-in records ----

namespace {

// A key list for duplicate detection that stays linear for small objects.
class SeenKeys {
 public:
  bool insert(std::string_view key) {
    if (set_.empty() && small_.size() < 16) {
      for (const auto& k : small_) {
        if (k == key) return false;
      }
      small_.emplace_back(key);
      return true;
    }
    if (set_.empty()) set_.insert(small_.begin(), small_.end());
    return set_.emplace(key).second;
  }

 private:
  std::vector<std::string> small_;
  std::unordered_set<std::string> set_;
};

}  // namespace

bool invalid_struct(Reader& r, std::string_view what) { return r.invalid_type(fmt::format("struct {}", what)); }

bool invalid_struct_length(Reader& r, std::size_t n, std::string_view what, std::size_t size) {
  return r.invalid_length(n, fmt::format("struct {} with {} elements", what, size));
}

bool read_raw_object(Reader& r, raw::Object& out, std::string_view what) {
  if (r.peek() != json::Kind::Object) return invalid_struct(r, what);
  if (!r.begin_object("")) return false;
  SeenKeys seen;
  std::string_view key;
  while (r.next_member(key)) {
    if (!seen.insert(key)) return r.duplicate_field(key);
    std::string k(key);
    std::string v;
    if (!json::capture(r, v)) return false;
    out.set(k, std::move(v));
  }
  return !r.failed();
}

bool read_raw_over(Reader& r, raw::Object& defaults, std::string_view what) {
  raw::Object read;
  if (!read_raw_object(r, read, what)) return false;
  for (const auto& m : read.members()) defaults.set(m.key, m.value);
  return true;
}

void write_raw_object(Writer& w, const raw::Object& o) {
  w.begin_object();
  for (const auto& m : o.members()) {
    if (m.value.empty()) continue;
    w.key(m.key);
    json::emit(w, m.value);
  }
  w.end_object();
}

namespace {
thread_local InternScope* g_scope = nullptr;
}  // namespace

InternScope::InternScope() : outer_(g_scope) { g_scope = this; }
InternScope::~InternScope() { g_scope = outer_; }

bool read_char_props(Reader& r, props::CharProps& out) {
  if (!json::read(r, out)) return false;
  if (g_scope == nullptr || out.is_empty()) return true;
  auto [it, fresh] = g_scope->chars_.try_emplace(out.compact(), out.shared());
  if (!fresh) out.share(it->second);
  return true;
}

void write_char_props(Writer& w, const props::CharProps& c) { json::write(w, c); }

bool read_para_props(Reader& r, props::ParaProps& out) {
  if (!json::read(r, out)) return false;
  if (g_scope == nullptr || out.is_empty()) return true;
  auto [it, fresh] = g_scope->paras_.try_emplace(out.compact(), out.shared());
  if (!fresh) out.share(it->second);
  return true;
}

void write_para_props(Writer& w, const props::ParaProps& p) { json::write(w, p); }

// ---- Content controls ----

namespace {

bool read_control(Reader& r, control::ContentControl& out) { return read_raw_object(r, out.members, "ContentControl"); }

bool read_wrap(Reader& r, control::ControlWrap& out) {
  static constexpr std::array<std::string_view, 2> KEYS = {"open", "close"};
  static constexpr std::array<bool, 2> REQUIRED{};
  return read_keyed(r, KEYS, REQUIRED, "ControlWrap", [&](Reader& rr, std::size_t i) {
    if (i == 1) return rr.read_int(out.close);
    if (!rr.begin_array("a sequence")) return false;
    while (rr.next_element()) {
      if (!read_control(rr, out.open.emplace_back())) return false;
    }
    return !rr.failed();
  });
}

void write_wrap(Writer& w, const control::ControlWrap& c) {
  w.begin_object();
  w.key("open");
  w.begin_array();
  for (const auto& o : c.open) write_raw_object(w, o.members);
  w.end_array();
  w.key("close");
  w.u64(c.close);
  w.end_object();
}

}  // namespace

// ---- Inline objects ----

namespace {

using para::ObjectKind;

constexpr std::string_view TYPE_NAMES[] = {"image",         "graphic",     "shape",        "group",         "field",
                                           "fieldStart",    "fieldEnd",    "controlStart", "controlEnd",    "noteRef",
                                           "bookmarkStart", "bookmarkEnd", "commentStart", "commentEnd",    "permStart",
                                           "permEnd",       "equation",    "ruby",         "positionalTab", "opaque"};

constexpr std::string_view VARIANT_NAMES[] = {
    "Image",        "Graphic",    "Shape",    "Group",         "Field",         "FieldStart",   "FieldEnd",
    "ControlStart", "ControlEnd", "NoteRef",  "BookmarkStart", "BookmarkEnd",   "CommentStart", "CommentEnd",
    "PermStart",    "PermEnd",    "Equation", "Ruby",          "PositionalTab", "Opaque"};

// The declared keys of the stand-in kinds, and which of them are required.
struct KeptKind {
  std::vector<std::string_view> keys;
  std::vector<bool> required;
};

const KeptKind& kept_kind(ObjectKind k) {
  static const KeptKind IMAGE{{"media", "w", "h", "alt", "float", "crop", "ole"},
                              {true, true, true, false, false, false, false}};
  static const KeptKind GRAPHIC{{"w", "h", "alt", "float", "graphic"}, {true, true, false, false, true}};
  static const KeptKind SHAPE{
      {"kind", "w", "h", "fill", "stroke", "stroke_width", "float", "story", "freeform", "effects", "extra"},
      {true, true, true, false, false, false, false, false, false, false, false}};
  static const KeptKind GROUP{{"w", "h", "float", "ch_w", "ch_h", "children", "canvas"},
                              {true, true, false, true, true, true, false}};
  static const KeptKind EQUATION{{"linear", "display", "math"}, {true, false, false}};
  static const KeptKind RUBY{{"base", "ruby", "align", "size", "raise", "base_size", "lang", "props"},
                             {true, true, false, true, true, false, false, false}};
  static const KeptKind PTAB{{"align", "relative_to", "leader"}, {false, false, false}};
  static const KeptKind OPAQUE{{"format", "xml", "text"}, {true, true, false}};
  static const KeptKind NONE{};
  switch (k) {
    case ObjectKind::Image: return IMAGE;
    case ObjectKind::Graphic: return GRAPHIC;
    case ObjectKind::Shape: return SHAPE;
    case ObjectKind::Group: return GROUP;
    case ObjectKind::Equation: return EQUATION;
    case ObjectKind::Ruby: return RUBY;
    case ObjectKind::PositionalTab: return PTAB;
    case ObjectKind::Opaque: return OPAQUE;
    default: return NONE;
  }
}

// The field count of each kind, for the array form's length errors.
constexpr std::size_t FIELD_COUNT[] = {7, 5, 11, 7, 6, 3, 0, 1, 0, 3, 1, 1, 1, 1, 3, 1, 3, 8, 3, 3};

std::string variant_name(ObjectKind k) {
  return fmt::format("InlineObject::{}", VARIANT_NAMES[static_cast<std::size_t>(k)]);
}

bool read_group_child(Reader& r, para::GroupChild& out);

// Typed members of stand-in kinds: the shape's story, the group's children.
bool read_typed(Reader& r, para::InlineObject& o, std::string_view key, bool& handled) {
  handled = false;
  if (auto* s = o.as<para::Shape>(); s != nullptr && key == "story") {
    handled = true;
    if (r.peek() == json::Kind::Null) {
      s->story.reset();
      return r.read_null();
    }
    std::uint32_t id = 0;
    if (!r.read_int(id)) return false;
    s->story = id;
    return true;
  }
  if (auto* g = o.as<para::Group>(); g != nullptr && key == "children") {
    handled = true;
    if (!r.begin_array("a sequence")) return false;
    while (r.next_element()) {
      if (!read_group_child(r, g->children.emplace_back())) return false;
    }
    return !r.failed();
  }
  return true;
}

raw::Object& kept_members(para::InlineObject& o) {
  switch (o.kind()) {
    case ObjectKind::Image: return o.as<para::Image>()->m;
    case ObjectKind::Graphic: return o.as<para::Graphic>()->m;
    case ObjectKind::Shape: return o.as<para::Shape>()->m;
    case ObjectKind::Group: return o.as<para::Group>()->m;
    case ObjectKind::Equation: return o.as<para::Equation>()->m;
    case ObjectKind::Ruby: return o.as<para::Ruby>()->m;
    case ObjectKind::PositionalTab: return o.as<para::PositionalTab>()->m;
    default: return o.as<para::Opaque>()->m;
  }
}

const raw::Object& kept_members(const para::InlineObject& o) {
  return kept_members(const_cast<para::InlineObject&>(o));
}

bool read_kept(Reader& r, para::InlineObject& o, Rest rest) {
  const KeptKind& kk = kept_kind(o.kind());
  std::vector<std::string> values(kk.keys.size());
  std::vector<bool> seen(kk.keys.size(), false);
  auto read_at = [&](Reader& rr, std::size_t i) {
    seen[i] = true;
    bool handled = false;
    if (!read_typed(rr, o, kk.keys[i], handled)) return false;
    if (handled) return true;
    return json::capture(rr, values[i]);
  };
  if (rest == Rest::Elements) {
    std::size_t n = 0;
    while (r.next_element()) {
      if (n >= kk.keys.size()) {
        if (!r.skip()) return false;
        ++n;
        continue;
      }
      if (!read_at(r, n)) return false;
      ++n;
    }
    if (r.failed()) return false;
    if (n > kk.keys.size()) return json::invalid_variant_length(r, n, variant_name(o.kind()), kk.keys.size());
    for (std::size_t i = n; i < kk.keys.size(); ++i) {
      if (kk.required[i]) return json::invalid_variant_length(r, n, variant_name(o.kind()), kk.keys.size());
    }
  } else {
    const bool ok = json::read_tagged_members(r, rest, "type", [&](Reader& rr, std::string_view key) {
      const auto it = std::find(kk.keys.begin(), kk.keys.end(), key);
      if (it == kk.keys.end()) return rr.skip();
      const auto i = static_cast<std::size_t>(it - kk.keys.begin());
      if (seen[i]) return rr.duplicate_field(kk.keys[i]);
      return read_at(rr, i);
    });
    if (!ok) return false;
    for (std::size_t i = 0; i < kk.keys.size(); ++i) {
      if (!seen[i] && kk.required[i]) return r.missing_field(kk.keys[i]);
    }
  }
  raw::Object& m = kept_members(o);
  for (std::size_t i = 0; i < kk.keys.size(); ++i) {
    if (!values[i].empty()) m.set(kk.keys[i], std::move(values[i]));
  }
  return true;
}

void write_kept(Writer& w, const para::InlineObject& o) {
  const KeptKind& kk = kept_kind(o.kind());
  const raw::Object& m = kept_members(o);
  for (std::string_view key : kk.keys) {
    if (const auto* s = o.as<para::Shape>(); s != nullptr && key == "story") {
      w.key(key);
      if (s->story) {
        w.u64(*s->story);
      } else {
        w.null();
      }
      continue;
    }
    if (const auto* g = o.as<para::Group>(); g != nullptr && key == "children") {
      w.key(key);
      w.begin_array();
      for (const auto& c : g->children) {
        w.begin_object();
        for (std::string_view ck : {"x", "y"}) {
          if (const std::string* v = c.m.find(ck)) {
            w.key(ck);
            json::emit(w, *v);
          }
        }
        w.key("obj");
        write_object(w, *c.obj);
        w.end_object();
      }
      w.end_array();
      continue;
    }
    if (const std::string* v = m.find(key)) {
      w.key(key);
      json::emit(w, *v);
    }
  }
}

bool read_group_child(Reader& r, para::GroupChild& out) {
  static constexpr std::array<std::string_view, 3> KEYS = {"x", "y", "obj"};
  static constexpr std::array<bool, 3> REQUIRED = {true, true, true};
  std::string xy[2];
  const bool ok = read_keyed(r, KEYS, REQUIRED, "GroupChild", [&](Reader& rr, std::size_t i) {
    if (i == 2) return read_object(rr, *out.obj);
    if (rr.peek() != json::Kind::Number) {
      float f = 0;
      return rr.read_f32(f);  // fails with the reader's invalid-type error
    }
    return json::capture(rr, xy[i]);
  });
  if (!ok) return false;
  // x before y whatever the order read, so equal children compare equal.
  out.m.set("x", std::move(xy[0]));
  out.m.set("y", std::move(xy[1]));
  return true;
}

// Marker fields: a reader per key and the required keys, shared by the
// object and array forms.
struct MarkerField {
  std::string_view key;
  bool required;
  bool (*read)(Reader&, para::InlineObject&);
};

template <class T>
T& as(para::InlineObject& o) {
  return *o.as<T>();
}

bool read_note_kind(Reader& r, para::NoteKind& k) {
  static constexpr std::string_view NAMES[] = {"footnote", "endnote"};
  json::Tag tag;
  if (!json::read_tag(r, tag, "NoteKind")) return false;
  if (tag.name == "footnote") {
    k = para::NoteKind::Footnote;
  } else if (tag.name == "endnote") {
    k = para::NoteKind::Endnote;
  } else {
    return r.unknown_variant(tag.name, NAMES);
  }
  return json::read_unit_content(r, tag) && json::end_tag(r, tag);
}

#define STR_FIELD(T, member) [](Reader& r, para::InlineObject& o) { return r.read_string(as<T>(o).member); }
#define BOOL_FIELD(T, member) [](Reader& r, para::InlineObject& o) { return r.read_bool(as<T>(o).member); }
#define ID_FIELD(T, member) [](Reader& r, para::InlineObject& o) { return r.read_int(as<T>(o).member); }

std::span<const MarkerField> marker_fields(ObjectKind k) {
  using namespace para;
  static const MarkerField FIELD[] = {
      {"instr", true, STR_FIELD(Field, instr)},     {"result", false, STR_FIELD(Field, result)},
      {"locked", false, BOOL_FIELD(Field, locked)}, {"dirty", false, BOOL_FIELD(Field, dirty)},
      {"code", false, BOOL_FIELD(Field, code)},     {"form", false, STR_FIELD(Field, form)}};
  static const MarkerField FIELD_START[] = {{"instr", true, STR_FIELD(FieldStart, instr)},
                                            {"locked", false, BOOL_FIELD(FieldStart, locked)},
                                            {"dirty", false, BOOL_FIELD(FieldStart, dirty)}};
  static const MarkerField CONTROL_START[] = {
      {"control", true, [](Reader& r, InlineObject& o) { return read_control(r, *as<ControlStart>(o).control); }}};
  static const MarkerField NOTE_REF[] = {
      {"kind", true, [](Reader& r, InlineObject& o) { return read_note_kind(r, as<NoteRef>(o).kind); }},
      {"id", true, ID_FIELD(NoteRef, id)},
      {"custom", false, STR_FIELD(NoteRef, custom)}};
  static const MarkerField BOOKMARK_START[] = {{"name", true, STR_FIELD(BookmarkStart, name)}};
  static const MarkerField BOOKMARK_END[] = {{"name", true, STR_FIELD(BookmarkEnd, name)}};
  static const MarkerField COMMENT_START[] = {{"id", true, ID_FIELD(CommentStart, id)}};
  static const MarkerField COMMENT_END[] = {{"id", true, ID_FIELD(CommentEnd, id)}};
  static const MarkerField PERM_START[] = {{"id", true, ID_FIELD(PermStart, id)},
                                           {"group", false, STR_FIELD(PermStart, group)},
                                           {"editor", false, STR_FIELD(PermStart, editor)}};
  static const MarkerField PERM_END[] = {{"id", true, ID_FIELD(PermEnd, id)}};
  switch (k) {
    case ObjectKind::Field: return FIELD;
    case ObjectKind::FieldStart: return FIELD_START;
    case ObjectKind::ControlStart: return CONTROL_START;
    case ObjectKind::NoteRef: return NOTE_REF;
    case ObjectKind::BookmarkStart: return BOOKMARK_START;
    case ObjectKind::BookmarkEnd: return BOOKMARK_END;
    case ObjectKind::CommentStart: return COMMENT_START;
    case ObjectKind::CommentEnd: return COMMENT_END;
    case ObjectKind::PermStart: return PERM_START;
    case ObjectKind::PermEnd: return PERM_END;
    default: return {};
  }
}

#undef STR_FIELD
#undef BOOL_FIELD
#undef ID_FIELD

bool read_marker(Reader& r, para::InlineObject& o, Rest rest) {
  const auto fields = marker_fields(o.kind());
  std::vector<bool> seen(fields.size(), false);
  if (rest == Rest::Elements) {
    std::size_t n = 0;
    while (r.next_element()) {
      if (n >= fields.size()) {
        if (!r.skip()) return false;
        ++n;
        continue;
      }
      if (!fields[n].read(r, o)) return false;
      ++n;
    }
    if (r.failed()) return false;
    bool short_of_required = false;
    for (std::size_t i = n; i < fields.size(); ++i) short_of_required = short_of_required || fields[i].required;
    if (n > fields.size() || short_of_required) {
      return json::invalid_variant_length(r, n, variant_name(o.kind()),
                                          FIELD_COUNT[static_cast<std::size_t>(o.kind())]);
    }
    return true;
  }
  const bool ok = json::read_tagged_members(r, rest, "type", [&](Reader& rr, std::string_view key) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].key != key) continue;
      if (seen[i]) return rr.duplicate_field(fields[i].key);
      seen[i] = true;
      return fields[i].read(rr, o);
    }
    return rr.skip();
  });
  if (!ok) return false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!seen[i] && fields[i].required) return r.missing_field(fields[i].key);
  }
  return true;
}

para::InlineObject make_kind(std::size_t index) {
  using namespace para;
  static const InlineObject::Variant PROTOTYPES[] = {
      Image{},        Graphic{},    Shape{},    Group{},         Field{},         FieldStart{},   FieldEnd{},
      ControlStart{}, ControlEnd{}, NoteRef{},  BookmarkStart{}, BookmarkEnd{},   CommentStart{}, CommentEnd{},
      PermStart{},    PermEnd{},    Equation{}, Ruby{},          PositionalTab{}, Opaque{}};
  InlineObject o;
  o.v = PROTOTYPES[index];
  return o;
}

}  // namespace

bool read_object(Reader& r, para::InlineObject& out) {
  static constexpr json::InternalForm FORM{"type", "internally tagged enum InlineObject"};
  return json::read_internal(
      r, FORM,
      [&](Reader& rr) {
        std::size_t index = 0;
        if (!json::read_variant_tag(rr, TYPE_NAMES, index)) return false;
        out = make_kind(index);
        return true;
      },
      [&](Reader& rr, Rest rest) {
        switch (out.kind()) {
          case ObjectKind::FieldEnd:
          case ObjectKind::ControlEnd:
            if (rest == Rest::Elements) {
              std::size_t extra = 0;
              while (rr.next_element()) {
                if (!rr.skip()) return false;
                ++extra;
              }
              return !rr.failed() &&
                     (extra == 0 || json::invalid_variant_length(rr, extra, variant_name(out.kind()), 0));
            }
            return json::read_tagged_members(rr, rest, "type", [](Reader& r2, std::string_view) { return r2.skip(); });
          case ObjectKind::Image:
          case ObjectKind::Graphic:
          case ObjectKind::Shape:
          case ObjectKind::Group:
          case ObjectKind::Equation:
          case ObjectKind::Ruby:
          case ObjectKind::PositionalTab:
          case ObjectKind::Opaque: return read_kept(rr, out, rest);
          default: return read_marker(rr, out, rest);
        }
      });
}

void write_object(Writer& w, const para::InlineObject& o) {
  using namespace para;
  w.begin_object();
  w.key("type");
  w.string(InlineObject::type_name(o.kind()));
  switch (o.kind()) {
    case ObjectKind::Field: {
      const auto& f = *o.as<Field>();
      w.key("instr");
      w.string(f.instr);
      w.key("result");
      w.string(f.result);
      w.key("locked");
      w.boolean(f.locked);
      if (f.dirty) {
        w.key("dirty");
        w.boolean(true);
      }
      if (f.code) {
        w.key("code");
        w.boolean(true);
      }
      if (!f.form.empty()) {
        w.key("form");
        w.string(f.form);
      }
      break;
    }
    case ObjectKind::FieldStart: {
      const auto& f = *o.as<FieldStart>();
      w.key("instr");
      w.string(f.instr);
      w.key("locked");
      w.boolean(f.locked);
      if (f.dirty) {
        w.key("dirty");
        w.boolean(true);
      }
      break;
    }
    case ObjectKind::ControlStart:
      w.key("control");
      write_raw_object(w, o.as<ControlStart>()->control->members);
      break;
    case ObjectKind::NoteRef: {
      const auto& n = *o.as<NoteRef>();
      w.key("kind");
      w.string(n.kind == NoteKind::Footnote ? "footnote" : "endnote");
      w.key("id");
      w.u64(n.id);
      w.key("custom");
      w.string(n.custom);
      break;
    }
    case ObjectKind::BookmarkStart:
      w.key("name");
      w.string(o.as<BookmarkStart>()->name);
      break;
    case ObjectKind::BookmarkEnd:
      w.key("name");
      w.string(o.as<BookmarkEnd>()->name);
      break;
    case ObjectKind::CommentStart:
      w.key("id");
      w.u64(o.as<CommentStart>()->id);
      break;
    case ObjectKind::CommentEnd:
      w.key("id");
      w.u64(o.as<CommentEnd>()->id);
      break;
    case ObjectKind::PermStart: {
      const auto& p = *o.as<PermStart>();
      w.key("id");
      w.u64(p.id);
      if (!p.group.empty()) {
        w.key("group");
        w.string(p.group);
      }
      if (!p.editor.empty()) {
        w.key("editor");
        w.string(p.editor);
      }
      break;
    }
    case ObjectKind::PermEnd:
      w.key("id");
      w.u64(o.as<PermEnd>()->id);
      break;
    case ObjectKind::FieldEnd:
    case ObjectKind::ControlEnd: break;
    default: write_kept(w, o);
  }
  w.end_object();
}

// ---- Sections ----

bool read_section(Reader& r, section::SectionProps& out) { return read_raw_object(r, out.members, "SectionProps"); }
void write_section(Writer& w, const section::SectionProps& s) { write_raw_object(w, s.members); }

// ---- Paragraphs ----

namespace {

bool read_runs(Reader& r, std::vector<para::Run>& out) {
  static constexpr std::array<std::string_view, 2> KEYS = {"len", "props"};
  static constexpr std::array<bool, 2> REQUIRED = {true, false};
  if (!r.begin_array("a sequence")) return false;
  while (r.next_element()) {
    para::Run& run = out.emplace_back();
    const bool ok = read_keyed(r, KEYS, REQUIRED, "Run", [&](Reader& rr, std::size_t i) {
      return i == 0 ? rr.read_int(run.len) : read_char_props(rr, run.props);
    });
    if (!ok) return false;
  }
  return !r.failed();
}

bool read_objects(Reader& r, std::vector<para::InlineObject>& out) {
  if (!r.begin_array("a sequence")) return false;
  while (r.next_element()) {
    if (!read_object(r, out.emplace_back())) return false;
  }
  return !r.failed();
}

constexpr std::string_view PARA_KEYS[] = {"text", "runs", "props", "mark", "objects", "section"};

bool read_para_field(Reader& r, para::Paragraph& p, std::size_t i) {
  switch (i) {
    case 0: return r.read_string(p.text);
    case 1: return read_runs(r, p.runs);
    case 2: return read_para_props(r, p.props);
    case 3: return read_char_props(r, p.mark);
    case 4: return read_objects(r, p.objects);
    default:
      if (r.peek() == json::Kind::Null) {
        p.section.reset();
        return r.read_null();
      }
      p.section = std::make_unique<section::SectionProps>();
      return read_section(r, *p.section);
  }
}

bool read_para_rest(Reader& r, para::Paragraph& p, Rest rest, std::string_view variant) {
  if (rest == Rest::Elements) {
    std::size_t n = 0;
    while (r.next_element()) {
      if (n >= 6) return json::invalid_variant_length(r, n + 1, variant, 6);
      if (!read_para_field(r, p, n++)) return false;
    }
    if (r.failed()) return false;
    if (n < 2) return json::invalid_variant_length(r, n, variant, 6);
    return true;
  }
  bool seen[6] = {};
  const bool ok = json::read_tagged_members(r, rest, "kind", [&](Reader& rr, std::string_view key) {
    const auto* it = std::find(std::begin(PARA_KEYS), std::end(PARA_KEYS), key);
    if (it == std::end(PARA_KEYS)) return rr.skip();
    const auto i = static_cast<std::size_t>(it - std::begin(PARA_KEYS));
    if (seen[i]) return rr.duplicate_field(PARA_KEYS[i]);
    seen[i] = true;
    return read_para_field(rr, p, i);
  });
  if (!ok) return false;
  if (!seen[0]) return r.missing_field("text");
  if (!seen[1]) return r.missing_field("runs");
  return true;
}

void write_para_members(Writer& w, const para::Paragraph& p) {
  w.key("text");
  w.string(p.text);
  w.key("runs");
  w.begin_array();
  for (const auto& run : p.runs) {
    w.begin_object();
    w.key("len");
    w.u64(run.len);
    if (!run.props.is_empty()) {
      w.key("props");
      write_char_props(w, run.props);
    }
    w.end_object();
  }
  w.end_array();
  if (!p.props.is_empty()) {
    w.key("props");
    write_para_props(w, p.props);
  }
  if (!p.mark.is_empty()) {
    w.key("mark");
    write_char_props(w, p.mark);
  }
  if (!p.objects.empty()) {
    w.key("objects");
    w.begin_array();
    for (const auto& o : p.objects) write_object(w, o);
    w.end_array();
  }
  if (p.section) {
    w.key("section");
    write_section(w, *p.section);
  }
}

}  // namespace

bool read_paragraph(Reader& r, para::Paragraph& out) {
  switch (r.peek()) {
    case json::Kind::Object: return read_para_rest(r, out, Rest::Object, "Paragraph");
    case json::Kind::Array: return r.begin_array("") && read_para_rest(r, out, Rest::Elements, "Paragraph");
    default: return invalid_struct(r, "Paragraph");
  }
}

void write_paragraph(Writer& w, const para::Paragraph& p) {
  w.begin_object();
  write_para_members(w, p);
  w.end_object();
}

// ---- Tables ----

namespace {

bool read_grid(Reader& r, std::vector<float>& grid) {
  if (!r.begin_array("a sequence")) return false;
  while (r.next_element()) {
    if (!r.read_f32(grid.emplace_back())) return false;
  }
  return !r.failed();
}

bool read_cell(Reader& r, table::Cell& c) {
  static constexpr std::array<std::string_view, 3> KEYS = {"props", "blocks", "controls"};
  static constexpr std::array<bool, 3> REQUIRED = {false, true, false};
  return read_keyed(r, KEYS, REQUIRED, "Cell", [&](Reader& rr, std::size_t i) {
    switch (i) {
      case 0: return read_raw_object(rr, c.props, "CellProps");
      case 1: return read_blocks(rr, c.blocks);
      default: return read_wrap(rr, c.controls);
    }
  });
}

bool read_row(Reader& r, table::Row& row) {
  static constexpr std::array<std::string_view, 3> KEYS = {"props", "cells", "controls"};
  static constexpr std::array<bool, 3> REQUIRED = {false, true, false};
  return read_keyed(r, KEYS, REQUIRED, "Row", [&](Reader& rr, std::size_t i) {
    switch (i) {
      case 0: return read_raw_object(rr, row.props, "RowProps");
      case 1:
        if (!rr.begin_array("a sequence")) return false;
        while (rr.next_element()) {
          if (!read_cell(rr, row.cells.emplace_back())) return false;
        }
        return !rr.failed();
      default: return read_wrap(rr, row.controls);
    }
  });
}

bool read_table_field(Reader& r, table::Table& t, std::size_t i) {
  switch (i) {
    case 0: return read_raw_object(r, t.props, "TableProps");
    case 1: return read_grid(r, t.grid);
    case 2:
      if (!r.begin_array("a sequence")) return false;
      while (r.next_element()) {
        if (!read_row(r, t.rows.emplace_back())) return false;
      }
      return !r.failed();
    default: return read_wrap(r, t.controls);
  }
}

bool read_table_rest(Reader& r, table::Table& t, Rest rest) {
  static constexpr std::string_view KEYS[] = {"props", "grid", "rows", "controls"};
  if (rest == Rest::Elements) {
    std::size_t n = 0;
    while (r.next_element()) {
      if (n >= 4) return json::invalid_variant_length(r, n + 1, "Block::Table", 4);
      if (!read_table_field(r, t, n++)) return false;
    }
    if (r.failed()) return false;
    if (n < 3) return json::invalid_variant_length(r, n, "Block::Table", 4);
    return true;
  }
  bool seen[4] = {};
  const bool ok = json::read_tagged_members(r, rest, "kind", [&](Reader& rr, std::string_view key) {
    const auto* it = std::find(std::begin(KEYS), std::end(KEYS), key);
    if (it == std::end(KEYS)) return rr.skip();
    const auto i = static_cast<std::size_t>(it - std::begin(KEYS));
    if (seen[i]) return rr.duplicate_field(KEYS[i]);
    seen[i] = true;
    return read_table_field(rr, t, i);
  });
  if (!ok) return false;
  if (!seen[1]) return r.missing_field("grid");
  if (!seen[2]) return r.missing_field("rows");
  return true;
}

void write_cell(Writer& w, const table::Cell& c) {
  w.begin_object();
  w.key("props");
  write_raw_object(w, c.props);
  w.key("blocks");
  write_blocks(w, c.blocks);
  if (!c.controls.empty()) {
    w.key("controls");
    write_wrap(w, c.controls);
  }
  w.end_object();
}

void write_table_members(Writer& w, const table::Table& t) {
  w.key("props");
  write_raw_object(w, t.props);
  w.key("grid");
  w.begin_array();
  for (float g : t.grid) w.f32(g);
  w.end_array();
  w.key("rows");
  w.begin_array();
  for (const auto& row : t.rows) {
    w.begin_object();
    w.key("props");
    write_raw_object(w, row.props);
    w.key("cells");
    w.begin_array();
    for (const auto& c : row.cells) write_cell(w, c);
    w.end_array();
    if (!row.controls.empty()) {
      w.key("controls");
      write_wrap(w, row.controls);
    }
    w.end_object();
  }
  w.end_array();
  if (!t.controls.empty()) {
    w.key("controls");
    write_wrap(w, t.controls);
  }
}

}  // namespace

// ---- Blocks ----

bool read_block(Reader& r, BlockRef& out) {
  static constexpr json::InternalForm FORM{"kind", "internally tagged enum Block"};
  static constexpr std::string_view NAMES[] = {"para", "table"};
  std::size_t kind = 0;
  return json::read_internal(
      r, FORM, [&](Reader& rr) { return json::read_variant_tag(rr, NAMES, kind); },
      [&](Reader& rr, Rest rest) {
        if (kind == 0) {
          para::Paragraph p;
          if (!read_para_rest(rr, p, rest, "Block::Para")) return false;
          out = Block::make(std::move(p));
          return true;
        }
        table::Table t;
        if (!read_table_rest(rr, t, rest)) return false;
        out = Block::make(std::move(t));
        return true;
      });
}

void write_block(Writer& w, const Block& b) {
  w.begin_object();
  w.key("kind");
  if (const para::Paragraph* p = b.para()) {
    w.string("para");
    write_para_members(w, *p);
  } else {
    w.string("table");
    write_table_members(w, *b.table());
  }
  w.end_object();
}

bool read_blocks(Reader& r, BlockList& out) {
  if (!r.begin_array("a sequence")) return false;
  std::vector<BlockRef> blocks;
  while (r.next_element()) {
    if (!read_block(r, blocks.emplace_back())) return false;
  }
  if (r.failed()) return false;
  out = BlockList(std::move(blocks));
  return true;
}

void write_blocks(Writer& w, const BlockList& l) {
  w.begin_array();
  for (const BlockRef& b : l) write_block(w, *b);
  w.end_array();
}

}  // namespace paginex_doc::jsonio
