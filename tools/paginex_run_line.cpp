// The line reader of paginex-run: one JSON line in, one JSON line out. One
// State holds one document and named fragment and snapshot slots. Verbs have
// no dot, so they never meet an engine command.
#include "tools/paginex_run_line.hpp"

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "paginex/doc/bidi.hpp"
#include "paginex/doc/cluster.hpp"
#include "paginex/doc/document.hpp"
#include "paginex/doc/edit.hpp"
#include "paginex/doc/encoding.hpp"
#include "paginex/doc/invariants.hpp"
#include "paginex/doc/json_file.hpp"
#include "paginex/doc/link.hpp"
#include "paginex/doc/symbol_fonts.hpp"
#include "paginex/geom/region.hpp"
#include "paginex/geom/unit.hpp"
#include "support/json/generic.hpp"
#include "support/json/number.hpp"
#include "support/utf8.hpp"
#include "tools/json_lines.hpp"

namespace {

using nlohmann::json;
using namespace paginex_doc;

using paginex_run::State;

using Result = std::expected<json, std::string>;
using Handler = Result (*)(State&, const json&);
using json_lines::error_line;

// ---- Parameters ----

std::unexpected<std::string> bad(std::string text) { return std::unexpected(std::move(text)); }
std::unexpected<std::string> required(const char* key, const char* kind) {
  return bad(fmt::format("`{}` ({}) is required", key, kind));
}

const json* find(const json& p, const char* key) {
  if (!p.is_object()) return nullptr;
  auto it = p.find(key);
  return it == p.end() || it->is_null() ? nullptr : &*it;
}

std::expected<std::string, std::string> text_param(const json& p, const char* key) {
  const json* v = find(p, key);
  if (v == nullptr || !v->is_string()) return required(key, "text");
  return v->get<std::string>();
}

std::expected<std::uint64_t, std::string> uint_param(const json& p, const char* key, std::uint64_t max) {
  const json* v = find(p, key);
  if (v == nullptr || !v->is_number_unsigned() || v->get<std::uint64_t>() > max)
    return required(key, "unsigned number");
  return v->get<std::uint64_t>();
}

bool flag(const json& p, const char* key) {
  const json* v = find(p, key);
  return v != nullptr && v->is_boolean() && v->get<bool>();
}

std::string slot_name(const json& p, const char* key = "slot") {
  const json* v = find(p, key);
  return v != nullptr && v->is_string() ? v->get<std::string>() : "clip";
}

// A record parameter read by the model's own JSON reader.
template <class T>
std::expected<T, std::string> record(const json& p, const char* key, const char* kind,
                                     std::expected<T, std::string> (*read)(std::string_view)) {
  const json* v = find(p, key);
  if (v == nullptr) return required(key, kind);
  auto r = read(v->is_string() && std::string_view(kind) == "document" ? v->get<std::string>() : v->dump());
  if (!r) return bad(fmt::format("`{}`: {}", key, r.error()));
  return r;
}

std::expected<Pos, std::string> pos_param(const json& p, const char* key) {
  return record<Pos>(p, key, "position", json_form::read_pos);
}

std::expected<StoryRef, std::string> story_param(const json& p, const char* key = "story") {
  if (find(p, key) == nullptr) return StoryRef::body();
  return record<StoryRef>(p, key, "story", json_form::read_story);
}

std::expected<Path, std::string> path_param(const json& p, const char* key = "path") {
  const json* v = find(p, key);
  if (v == nullptr || !v->is_array()) return required(key, "array of indexes");
  Path out;
  for (const auto& e : *v) {
    if (!e.is_number_unsigned() || e.get<std::uint64_t>() > 0xFFFFFFFFu) return required(key, "array of indexes");
    out.ix.push_back(static_cast<std::uint32_t>(e.get<std::uint64_t>()));
  }
  return out;
}

std::expected<props::CharProps, std::string> char_props_param(const json& p, const char* key = "props") {
  if (find(p, key) == nullptr) return props::CharProps{};
  return record<props::CharProps>(p, key, "character properties", json_form::read_char_props);
}

// ---- Results ----

json parse_out(const std::string& compact) { return json::parse(compact, nullptr, false); }
json pos_out(const Pos& p) { return parse_out(json_form::pos(p)); }
json path_out(const Path& p) { return json(p.ix); }
json paths_out(const std::vector<Path>& ps) {
  json out = json::array();
  for (const auto& p : ps) out.push_back(path_out(p));
  return out;
}
json story_out(StoryRef s) { return parse_out(json_form::story(s)); }

Result doc_error(const DocError& e) { return bad(e.text()); }

json fragment_out(const edit::Fragment& f) {
  json blocks = json::array();
  for (const Block& b : f.blocks) blocks.push_back(parse_out(json_form::block(b)));
  json parts = json::object();
  for (const auto& [id, part] : f.parts) parts[std::to_string(id)] = parse_out(json_form::part(part));
  return json{{"blocks", blocks}, {"parts", parts}};
}

std::expected<edit::Fragment*, std::string> fragment(State& s, const json& p, const char* key = "slot") {
  auto it = s.fragments.find(slot_name(p, key));
  if (it == s.fragments.end()) return bad(fmt::format("no fragment in slot `{}`", slot_name(p, key)));
  return &it->second;
}

// ---- Verbs ----

Result v_new(State& s, const json&) {
  s.doc = Document();
  return nullptr;
}

Result v_from_text(State& s, const json& p) {
  auto t = text_param(p, "text");
  if (!t) return bad(t.error());
  s.doc = Document::from_text(*t);
  return nullptr;
}

Result read_doc(State& s, const json& p, bool open) {
  const json* v = find(p, "json");
  if (v == nullptr) return required("json", "document text or object");
  const std::string text = v->is_string() ? v->get<std::string>() : v->dump();
  auto d = open ? file::open_json(text) : file::read_json(text);
  if (!d) return bad(d.error());
  s.doc = std::move(*d);
  return nullptr;
}
Result v_read(State& s, const json& p) { return read_doc(s, p, false); }
Result v_open(State& s, const json& p) { return read_doc(s, p, true); }
Result v_write(State& s, const json&) { return file::write_json(s.doc); }

Result v_get(State& s, const json& p) {
  json d = json::parse(file::write_json(s.doc), nullptr, false);
  const json* key = find(p, "key");
  if (key == nullptr) return d;
  if (!key->is_string()) return required("key", "text");
  auto it = d.find(key->get<std::string>());
  return it == d.end() ? json(nullptr) : *it;
}

Result v_paras(State& s, const json& p) {
  auto st = story_param(p);
  if (!st) return bad(st.error());
  return paths_out(s.doc.para_paths(*st));
}

Result two_positions(State& s, const json& p, std::vector<Path> (Document::*fn)(const Pos&, const Pos&) const) {
  auto a = pos_param(p, "a");
  if (!a) return bad(a.error());
  auto b = pos_param(p, "b");
  if (!b) return bad(b.error());
  return paths_out((s.doc.*fn)(*a, *b));
}
Result v_between(State& s, const json& p) { return two_positions(s, p, &Document::paths_between); }
Result v_paras_in(State& s, const json& p) { return two_positions(s, p, &Document::para_paths_in); }

Result neighbour(State& s, const json& p, bool next) {
  auto st = story_param(p);
  if (!st) return bad(st.error());
  auto path = path_param(p);
  if (!path) return bad(path.error());
  auto r = next ? s.doc.next_para(*st, *path) : s.doc.prev_para(*st, *path);
  return r ? path_out(*r) : json(nullptr);
}
Result v_next(State& s, const json& p) { return neighbour(s, p, true); }
Result v_prev(State& s, const json& p) { return neighbour(s, p, false); }

Result v_clamp(State& s, const json& p) {
  auto pos = pos_param(p, "pos");
  if (!pos) return bad(pos.error());
  return pos_out(s.doc.clamp(*pos));
}

Result v_start_of(State& s, const json& p) {
  auto st = story_param(p);
  if (!st) return bad(st.error());
  return pos_out(s.doc.start_of(*st));
}

Result v_end_of(State& s, const json& p) {
  auto st = story_param(p);
  if (!st) return bad(st.error());
  return pos_out(s.doc.end_of(*st));
}

Result v_para(State& s, const json& p) {
  auto st = story_param(p);
  if (!st) return bad(st.error());
  auto path = path_param(p);
  if (!path) return bad(path.error());
  const para::Paragraph* para = s.doc.para(*st, *path);
  return para == nullptr ? json(nullptr) : parse_out(json_form::paragraph(*para));
}

Result v_insert_text(State& s, const json& p) {
  auto pos = pos_param(p, "pos");
  if (!pos) return bad(pos.error());
  auto t = text_param(p, "text");
  if (!t) return bad(t.error());
  auto props = char_props_param(p);
  if (!props) return bad(props.error());
  auto r = s.doc.insert_text(*pos, *t, *props);
  return r ? pos_out(*r) : doc_error(r.error());
}

Result v_insert_object(State& s, const json& p) {
  auto pos = pos_param(p, "pos");
  if (!pos) return bad(pos.error());
  auto o = record<para::InlineObject>(p, "object", "inline object", json_form::read_object);
  if (!o) return bad(o.error());
  auto props = char_props_param(p);
  if (!props) return bad(props.error());
  auto r = s.doc.insert_object(*pos, std::move(*o), *props);
  return r ? pos_out(*r) : doc_error(r.error());
}

Result v_split(State& s, const json& p) {
  auto pos = pos_param(p, "pos");
  if (!pos) return bad(pos.error());
  auto r = s.doc.split_paragraph(*pos);
  return r ? pos_out(*r) : doc_error(r.error());
}

Result v_delete_range(State& s, const json& p) {
  auto a = pos_param(p, "a");
  if (!a) return bad(a.error());
  auto b = pos_param(p, "b");
  if (!b) return bad(b.error());
  auto r = s.doc.delete_range(*a, *b);
  return r ? pos_out(*r) : doc_error(r.error());
}

Result v_format_range(State& s, const json& p) {
  auto a = pos_param(p, "a");
  if (!a) return bad(a.error());
  auto b = pos_param(p, "b");
  if (!b) return bad(b.error());
  auto patch = record<props::CharProps>(p, "props", "character properties", json_form::read_char_props);
  if (!patch) return bad(patch.error());
  auto r = s.doc.format_range(*a, *b, [&](props::CharProps& cp) { cp.overlay(*patch); });
  return r ? json(nullptr) : doc_error(r.error());
}

Result v_format_paras(State& s, const json& p) {
  auto a = pos_param(p, "a");
  if (!a) return bad(a.error());
  auto b = pos_param(p, "b");
  if (!b) return bad(b.error());
  auto patch = record<props::ParaProps>(p, "props", "paragraph properties", json_form::read_para_props);
  if (!patch) return bad(patch.error());
  auto r = s.doc.format_paragraphs(*a, *b, [&](props::ParaProps& pp) { pp.overlay(*patch); });
  return r ? json(nullptr) : doc_error(r.error());
}

Result v_restyle(State& s, const json& p) {
  auto old_id = text_param(p, "old");
  if (!old_id) return bad(old_id.error());
  std::optional<std::string> new_id;
  if (find(p, "new") != nullptr) {
    auto n = text_param(p, "new");
    if (!n) return bad(n.error());
    new_id = *n;
  }
  return s.doc.restyle(*old_id, new_id);
}

Result v_insert_block(State& s, const json& p) {
  auto st = story_param(p);
  if (!st) return bad(st.error());
  auto path = path_param(p);
  if (!path) return bad(path.error());
  auto b = record<BlockRef>(p, "block", "block", json_form::read_block);
  if (!b) return bad(b.error());
  auto r = s.doc.insert_block(*st, *path, std::move(*b));
  return r ? json(nullptr) : doc_error(r.error());
}

Result v_remove_block(State& s, const json& p) {
  auto st = story_param(p);
  if (!st) return bad(st.error());
  auto path = path_param(p);
  if (!path) return bad(path.error());
  auto r = s.doc.remove_block(*st, *path);
  return r ? parse_out(json_form::block(**r)) : doc_error(r.error());
}

Result v_set_story(State& s, const json& p) {
  auto st = story_param(p);
  if (!st) return bad(st.error());
  auto blocks = record<BlockList>(p, "blocks", "array of blocks", json_form::read_blocks);
  if (!blocks) return bad(blocks.error());
  auto r = s.doc.set_story(*st, std::move(*blocks));
  return r ? json(nullptr) : doc_error(r.error());
}

Result v_remove_section_break(State& s, const json& p) {
  auto i = uint_param(p, "index", std::numeric_limits<std::size_t>::max());
  if (!i) return bad(i.error());
  return s.doc.remove_section_break(*i);
}

Result v_normalize_runs(State& s, const json&) {
  s.doc.normalize_runs();
  return nullptr;
}

Result v_ensure_nonempty(State& s, const json&) {
  s.doc.ensure_nonempty();
  return nullptr;
}

Result v_copy(State& s, const json& p) {
  auto a = pos_param(p, "a");
  if (!a) return bad(a.error());
  auto b = pos_param(p, "b");
  if (!b) return bad(b.error());
  edit::Fragment& f = s.fragments[slot_name(p)] = s.doc.copy_range(*a, *b);
  return fragment_out(f);
}

Result v_body_fragment(State& s, const json& p) {
  return fragment_out(s.fragments[slot_name(p)] = s.doc.body_fragment());
}

Result v_fragment_from_text(State& s, const json& p) {
  auto t = text_param(p, "text");
  if (!t) return bad(t.error());
  return fragment_out(s.fragments[slot_name(p)] = edit::Fragment::from_text(*t));
}

Result v_append_piece(State& s, const json& p) {
  auto from = fragment(s, p, "from");
  if (!from) return bad(from.error());
  edit::Fragment piece = **from;
  edit::Fragment& into = s.fragments[slot_name(p)];
  into.append_piece(std::move(piece));
  return fragment_out(into);
}

Result v_paste(State& s, const json& p) {
  auto pos = pos_param(p, "pos");
  if (!pos) return bad(pos.error());
  auto f = fragment(s, p);
  if (!f) return bad(f.error());
  auto r = s.doc.insert_fragment(*pos, **f);
  return r ? pos_out(*r) : doc_error(r.error());
}

Result v_fragment_text(State& s, const json& p) {
  auto f = fragment(s, p);
  if (!f) return bad(f.error());
  const json* mode = find(p, "mode");
  const bool clipboard = mode != nullptr && mode->is_string() && mode->get<std::string>() == "clipboard";
  return clipboard ? (*f)->clipboard_text() : (*f)->plain_text();
}

Result v_sole_equation(State& s, const json& p) {
  auto f = fragment(s, p);
  if (!f) return bad(f.error());
  auto eq = (*f)->sole_equation();
  return eq ? json{{"linear", eq->first}, {"display", eq->second}} : json(nullptr);
}

Result v_text(State& s, const json& p) {
  auto st = story_param(p);
  if (!st) return bad(st.error());
  TextMode mode = TextMode::Plain;
  if (const json* m = find(p, "mode")) {
    const std::string name = m->is_string() ? m->get<std::string>() : "";
    if (name == "shown") {
      mode = TextMode::Shown;
    } else if (name == "final") {
      mode = TextMode::Final;
    } else if (name != "plain") {
      return bad("`mode` is one of \"plain\", \"shown\", \"final\"");
    }
  }
  return s.doc.story_text(*st, mode);
}

Result v_word_count(State& s, const json&) { return s.doc.word_count(); }
Result v_paragraph_count(State& s, const json&) { return s.doc.paragraph_count(); }

Result v_count_words(State&, const json& p) {
  auto t = text_param(p, "text");
  if (!t) return bad(t.error());
  return count_words(*t);
}

Result v_boundary(State& s, const json& p) {
  auto st = story_param(p);
  if (!st) return bad(st.error());
  auto path = path_param(p);
  if (!path) return bad(path.error());
  auto off = uint_param(p, "off", std::numeric_limits<std::size_t>::max());
  if (!off) return bad(off.error());
  auto op = text_param(p, "op");
  if (!op) return bad(op.error());
  const para::Paragraph* para = s.doc.para(*st, *path);
  if (para == nullptr) return doc_error(DocError::no_paragraph(*path));
  auto range = [](para::Range r) { return json::array({r.first, r.second}); };
  if (*op == "next_boundary" || *op == "nextBoundary") return para->next_boundary(*off);
  if (*op == "prev_boundary" || *op == "prevBoundary") return para->prev_boundary(*off);
  if (*op == "backspace_from" || *op == "backspaceFrom") return para->backspace_from(*off);
  if (*op == "word_start" || *op == "wordStart") return para->word_start(*off);
  if (*op == "word_end" || *op == "wordEnd") return para->word_end(*off);
  if (*op == "word_at" || *op == "wordAt") return range(para->word_at(*off));
  if (*op == "sentence_at" || *op == "sentenceAt") return range(para->sentence_at(*off));
  return bad(fmt::format("unknown boundary operation `{}`", *op));
}

Result v_clusters(State&, const json& p) {
  auto t = text_param(p, "text");
  if (!t) return bad(t.error());
  return cluster::cluster_starts(*t);
}

Result v_myanmar_breaks(State&, const json& p) {
  auto t = text_param(p, "text");
  if (!t) return bad(t.error());
  return cluster::myanmar_breaks(*t);
}

Result v_rtl(State&, const json& p) {
  auto t = text_param(p, "text");
  if (!t) return bad(t.error());
  return json{{"firstStrong", bidi::first_strong_is_rtl(*t)}, {"any", bidi::has_rtl(*t)}};
}

Result v_add_part(State& s, const json& p) {
  auto kind = record<PartKind>(p, "kind", "part kind", json_form::read_part_kind);
  if (!kind) return bad(kind.error());
  BlockList blocks;
  if (find(p, "blocks") != nullptr) {
    auto b = record<BlockList>(p, "blocks", "array of blocks", json_form::read_blocks);
    if (!b) return bad(b.error());
    blocks = std::move(*b);
  }
  auto r = s.doc.try_add_part(*kind, std::move(blocks));
  return r ? json(*r) : doc_error(r.error());
}

Result v_convert_notes(State& s, const json& p) {
  return s.doc.convert_notes(flag(p, "footnotes"), flag(p, "endnotes"));
}

Result v_counted_stories(State& s, const json&) {
  json out = json::array();
  for (StoryRef st : s.doc.counted_stories()) out.push_back(story_out(st));
  return out;
}

Result v_text_box_chains(State& s, const json&) { return s.doc.text_box_chains(); }

Result v_text_box_anchor(State& s, const json& p) {
  auto id = uint_param(p, "id", 0xFFFFFFFFu);
  if (!id) return bad(id.error());
  auto r = s.doc.text_box_anchor(static_cast<std::uint32_t>(*id));
  return r ? pos_out(*r) : json(nullptr);
}

Result v_prune_text_boxes(State& s, const json&) { return s.doc.prune_text_boxes(); }

Result v_notes_in_text_box(State& s, const json& p) {
  auto id = uint_param(p, "id", 0xFFFFFFFFu);
  if (!id) return bad(id.error());
  return s.doc.notes_in_text_box(static_cast<std::uint32_t>(*id));
}

Result v_bookmarks(State& s, const json&) {
  json out = json::array();
  for (const auto& [name, pos] : s.doc.bookmarks()) out.push_back(json{{"name", name}, {"pos", pos_out(pos)}});
  return out;
}

Result v_perm_ranges(State& s, const json&) {
  json out = json::array();
  for (const auto& r : s.doc.perm_ranges()) {
    out.push_back(json{
        {"group", r.group}, {"editor", r.editor}, {"start", pos_out(r.start)}, {"end", pos_out(r.end)}, {"id", r.id}});
  }
  return out;
}

Result v_next_shape_id(State& s, const json&) {
  auto id = s.doc.next_shape_id();
  return id ? json(*id) : json(nullptr);
}

Result v_add_media(State& s, const json& p) {
  const json* b = find(p, "bytes");
  std::string bytes;
  if (b != nullptr && b->is_string()) {
    bytes = b->get<std::string>();
  } else if (b != nullptr && b->is_array()) {
    for (const auto& e : *b) {
      if (!e.is_number_unsigned() || e.get<std::uint64_t>() > 255) return required("bytes", "array of bytes");
      bytes.push_back(static_cast<char>(e.get<std::uint64_t>()));
    }
  } else {
    return required("bytes", "array of bytes");
  }
  auto ext = text_param(p, "ext");
  if (!ext) return bad(ext.error());
  return s.doc.add_media(std::move(bytes), *ext);
}

Result v_set_custom_prop(State& s, const json& p) {
  auto name = text_param(p, "name");
  if (!name) return bad(name.error());
  auto value = text_param(p, "value");
  if (!value) return bad(value.error());
  s.doc.set_custom_prop(*name, *value);
  return nullptr;
}

Result v_remove_custom_prop(State& s, const json& p) {
  auto name = text_param(p, "name");
  if (!name) return bad(name.error());
  return s.doc.remove_custom_prop(*name);
}

Result v_free_id(State&, const json& p) {
  const json* ids = find(p, "ids");
  if (ids == nullptr || !ids->is_array()) return required("ids", "array of ids");
  std::vector<std::uint32_t> v;
  for (const auto& e : *ids) {
    if (!e.is_number_unsigned() || e.get<std::uint64_t>() > 0xFFFFFFFFu) return required("ids", "array of ids");
    v.push_back(static_cast<std::uint32_t>(e.get<std::uint64_t>()));
  }
  auto start = uint_param(p, "start", 0xFFFFFFFFu);
  if (!start) return bad(start.error());
  auto id = free_id(std::move(v), static_cast<std::uint32_t>(*start));
  return id ? json(*id) : json(nullptr);
}

Result v_snapshot(State& s, const json& p) {
  s.snapshots.insert_or_assign(slot_name(p), s.doc);
  return nullptr;
}

Result v_restore(State& s, const json& p) {
  auto it = s.snapshots.find(slot_name(p));
  if (it == s.snapshots.end()) return bad(fmt::format("no snapshot in slot `{}`", slot_name(p)));
  s.doc = it->second;
  return nullptr;
}

Result v_shared(State& s, const json& p) {
  auto it = s.snapshots.find(slot_name(p));
  if (it == s.snapshots.end()) return bad(fmt::format("no snapshot in slot `{}`", slot_name(p)));
  json out = json::array();
  const BlockList& snap = it->second.body;
  for (std::size_t i = 0; i < s.doc.body.size(); ++i)
    out.push_back(i < snap.size() && s.doc.body.same_block(i, snap, i));
  return out;
}

Result v_invariants(State& s, const json&) { return invariant_breaks(s.doc); }

json char_out(char32_t c) {
  std::string t;
  support::utf8::append(t, c);
  return json{{"char", t}, {"cp", static_cast<std::uint32_t>(c)}};
}

Result v_decode(State&, const json& p) {
  auto fn = text_param(p, "fn");
  if (!fn) return bad(fn.error());
  auto cp = uint_param(p, "cp", 0xFFFF);
  if (!cp) return bad(cp.error());
  const auto code_page = static_cast<std::uint16_t>(*cp);
  if (*fn == "is_byte_code_page" || *fn == "isByteCodePage") return encoding::is_byte_code_page(code_page);
  auto byte = uint_param(p, "byte", 255);
  if (!byte) return bad(byte.error());
  const auto b = static_cast<std::uint8_t>(*byte);
  if (*fn == "cp1252") return char_out(encoding::cp1252(b));
  if (*fn == "windows_byte" || *fn == "windowsByte") return char_out(encoding::windows_byte(code_page, b));
  if (*fn == "code_page_byte" || *fn == "codePageByte") return char_out(encoding::code_page_byte(code_page, b));
  if (*fn == "oem_byte" || *fn == "oemByte") return char_out(encoding::oem_byte(code_page, b));
  return bad(fmt::format("unknown decoding function `{}`", *fn));
}

Result v_symbol_char(State&, const json& p) {
  auto font = text_param(p, "font");
  if (!font) return bad(font.error());
  auto ch = text_param(p, "char");
  if (!ch) return bad(ch.error());
  std::size_t i = 0;
  if (ch->empty()) return required("char", "one character");
  const char32_t c = support::utf8::decode(*ch, i);
  if (i != ch->size()) return required("char", "one character");
  auto r = symbol_fonts::symbol_char(*font, c);
  return r ? char_out(*r) : json(nullptr);
}

Result v_safe_href(State&, const json& p) {
  auto h = text_param(p, "href");
  if (!h) return bad(h.error());
  return link::is_safe_href(*h);
}

Result v_web_link(State&, const json& p) {
  auto h = text_param(p, "href");
  if (!h) return bad(h.error());
  return link::is_web_or_mail_link(*h);
}

// ---- Units, paper, regions, colours ----

std::expected<paginex_geom::Unit, std::string> unit_param(const json& p, const char* key = "unit") {
  const json* v = find(p, key);
  if (v == nullptr) return required(key, "unit name");
  auto u = support::json::from_generic<paginex_geom::Unit>(*v);
  if (!u) return bad(fmt::format("`{}`: {}", key, u.error().message));
  return *u;
}

// A length as the shortest text of its 32-bit value, so 70.86614f prints so.
json length_out(float v) {
  std::string text;
  support::json::append_f32(text, v);
  return json::parse(text);
}

Result v_parse_measure(State&, const json& p) {
  auto t = text_param(p, "text");
  if (!t) return bad(t.error());
  auto u = unit_param(p);
  if (!u) return bad(u.error());
  const auto pt = paginex_geom::parse_measure(*t, *u);
  return pt ? length_out(*pt) : json(nullptr);
}

Result v_format_length(State&, const json& p) {
  auto u = unit_param(p);
  if (!u) return bad(u.error());
  const json* pt = find(p, "pt");
  if (pt == nullptr || !pt->is_number()) return required("pt", "number");
  const double d = pt->get<double>();
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return bad("`pt` is beyond the range of lengths");
  char32_t sep = U'.';
  if (const json* s = find(p, "sep")) {
    const std::string text = s->is_string() ? s->get<std::string>() : std::string();
    std::size_t pos = 0;
    if (text.empty() || (sep = support::utf8::decode(text, pos), pos != text.size()) || sep == 0xFFFD)
      return required("sep", "one character");
  }
  return u->format_with(static_cast<float>(d), sep);
}

json paper_out(const paginex_geom::Paper& paper) {
  return json{{"name", paper.name}, {"width", length_out(paper.width)}, {"height", length_out(paper.height)}};
}

Result v_paper(State&, const json& p) {
  auto n = text_param(p, "name");
  if (!n) return bad(n.error());
  const auto paper = paginex_geom::paper_by_name(*n);
  return paper ? paper_out(*paper) : json(nullptr);
}

Result v_region(State&, const json& p) {
  auto t = text_param(p, "tag");
  if (!t) return bad(t.error());
  const auto r = paginex_geom::region::Region::from_tag(*t);
  std::string decimal;
  support::utf8::append(decimal, r.decimal());
  return json{{"language", r.language},
              {"territory", r.territory},
              {"paper", paper_out(r.paper())},
              {"units", r.units().json_name()},
              {"decimal", decimal}};
}

Result v_rgb(State&, const json& p) {
  auto t = text_param(p, "text");
  if (!t) return bad(t.error());
  const auto c = props::Rgb::parse(*t);
  return c ? json(c->hex()) : json(nullptr);
}

// The record read by the model's reader from the JSON value given, written
// back as compact text (members in declaration order), or the reader's error.
Result v_char_props(State&, const json& p) {
  const json* v = find(p, "json");
  if (v == nullptr) return required("json", "character properties");
  auto c = support::json::from_generic<props::CharProps>(*v);
  if (!c) return bad(c.error().message);
  return c->compact();
}

Result v_para_props(State&, const json& p) {
  const json* v = find(p, "json");
  if (v == nullptr) return required("json", "paragraph properties");
  auto r = support::json::from_generic<props::ParaProps>(*v);
  if (!r) return bad(r.error().message);
  return r->compact();
}

const std::map<std::string, Handler>& verbs() {
  static const std::map<std::string, Handler> VERBS = {
      {"new", v_new},
      {"fromText", v_from_text},
      {"read", v_read},
      {"open", v_open},
      {"write", v_write},
      {"get", v_get},
      {"paras", v_paras},
      {"between", v_between},
      {"parasIn", v_paras_in},
      {"next", v_next},
      {"prev", v_prev},
      {"clamp", v_clamp},
      {"startOf", v_start_of},
      {"endOf", v_end_of},
      {"para", v_para},
      {"insertText", v_insert_text},
      {"insertObject", v_insert_object},
      {"split", v_split},
      {"deleteRange", v_delete_range},
      {"formatRange", v_format_range},
      {"formatParas", v_format_paras},
      {"restyle", v_restyle},
      {"insertBlock", v_insert_block},
      {"removeBlock", v_remove_block},
      {"setStory", v_set_story},
      {"removeSectionBreak", v_remove_section_break},
      {"normalizeRuns", v_normalize_runs},
      {"ensureNonempty", v_ensure_nonempty},
      {"copy", v_copy},
      {"bodyFragment", v_body_fragment},
      {"fragmentFromText", v_fragment_from_text},
      {"appendPiece", v_append_piece},
      {"paste", v_paste},
      {"fragmentText", v_fragment_text},
      {"soleEquation", v_sole_equation},
      {"text", v_text},
      {"wordCount", v_word_count},
      {"paragraphCount", v_paragraph_count},
      {"countWords", v_count_words},
      {"boundary", v_boundary},
      {"clusters", v_clusters},
      {"myanmarBreaks", v_myanmar_breaks},
      {"rtl", v_rtl},
      {"addPart", v_add_part},
      {"convertNotes", v_convert_notes},
      {"countedStories", v_counted_stories},
      {"textBoxChains", v_text_box_chains},
      {"textBoxAnchor", v_text_box_anchor},
      {"pruneTextBoxes", v_prune_text_boxes},
      {"notesInTextBox", v_notes_in_text_box},
      {"bookmarks", v_bookmarks},
      {"permRanges", v_perm_ranges},
      {"nextShapeId", v_next_shape_id},
      {"addMedia", v_add_media},
      {"setCustomProp", v_set_custom_prop},
      {"removeCustomProp", v_remove_custom_prop},
      {"freeId", v_free_id},
      {"snapshot", v_snapshot},
      {"restore", v_restore},
      {"shared", v_shared},
      {"invariants", v_invariants},
      {"decode", v_decode},
      {"symbolChar", v_symbol_char},
      {"safeHref", v_safe_href},
      {"webLink", v_web_link},
      {"parseMeasure", v_parse_measure},
      {"formatLength", v_format_length},
      {"paper", v_paper},
      {"region", v_region},
      {"rgb", v_rgb},
      {"charProps", v_char_props},
      {"paraProps", v_para_props},
  };
  return VERBS;
}

}  // namespace

namespace paginex_run {

json run_line(State& state, const std::string& line) {
  json request = json::parse(line, nullptr, false);
  if (request.is_discarded()) return error_line("not a JSON line");
  if (!request.is_object()) return error_line("a command line must be a JSON object");
  const auto cmd = request.find("cmd");
  if (cmd == request.end() || !cmd->is_string()) return error_line("missing `cmd` (a verb)");
  const auto& table = verbs();
  const auto verb = table.find(cmd->get<std::string>());
  if (verb == table.end()) return error_line(fmt::format("unknown verb `{}`", cmd->get<std::string>()));
  const auto params = request.find("params");
  const json args = params == request.end() ? json::object() : *params;
  if (!args.is_object() && !args.is_null()) return error_line("`params` must be an object");
  auto result = verb->second(state, args);
  if (!result) return error_line(result.error());
  return json{{"ok", std::move(*result)}};
}

std::string answer_line(State& state, const std::string& line) {
  return json_lines::answer(line, [&](const std::string& l) { return run_line(state, l); });
}

}  // namespace paginex_run
