// The built-in sheet of the stand-in (the document defaults and the
// paragraph and character styles the text core and its commands name) and
// the resolution of a paragraph's list reference along basedOn chains.
#include "paginex/doc/styles.hpp"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "support/json/json.hpp"
#include "support/json/raw.hpp"
#include "support/json/reader.hpp"

namespace paginex_doc::styles {

namespace json = support::json;

struct StyleSheet::Index {
  struct Entry {
    std::optional<std::string> based_on;
    std::optional<props::NumRef> numbering;  // from the style's "para"
    bool has_numbering = false;
  };
  std::unordered_map<std::string, Entry> by_id;  // the first style of each id
};

namespace {

struct BuiltinStyle {
  const char* id;
  const char* name;
  const char* kind;
  const char* based_on;
  const char* next;
  int priority;
  bool quick;
  bool hidden;
};

constexpr BuiltinStyle BUILTIN[] = {
    {"Normal", "Normal", "paragraph", nullptr, nullptr, 0, true, false},
    {"DefaultParagraphFont", "Default Paragraph Font", "character", nullptr, nullptr, 1, false, true},
    {"NoSpacing", "No Spacing", "paragraph", "Normal", nullptr, 1, true, false},
    {"Heading1", "heading 1", "paragraph", "Normal", "Normal", 9, true, false},
    {"Heading2", "heading 2", "paragraph", "Normal", "Normal", 9, true, false},
    {"Heading3", "heading 3", "paragraph", "Normal", "Normal", 9, true, false},
    {"Title", "Title", "paragraph", "Normal", "Normal", 10, true, false},
    {"Subtitle", "Subtitle", "paragraph", "Normal", "Normal", 11, true, false},
    {"Emphasis", "Emphasis", "character", "DefaultParagraphFont", nullptr, 20, true, false},
    {"Strong", "Strong", "character", "DefaultParagraphFont", nullptr, 22, true, false},
    {"Quote", "Quote", "paragraph", "Normal", "Normal", 29, true, false},
    {"ListParagraph", "List Paragraph", "paragraph", "Normal", nullptr, 34, true, false},
    {"Hyperlink", "Hyperlink", "character", "DefaultParagraphFont", nullptr, 99, false, false},
    {"Caption", "Caption", "paragraph", "Normal", "Normal", 35, false, false},
    {"Header", "Header", "paragraph", "Normal", nullptr, 99, false, false},
    {"Footer", "Footer", "paragraph", "Normal", nullptr, 99, false, false},
    {"FootnoteText", "Footnote Text", "paragraph", "Normal", nullptr, 99, false, false},
    {"FootnoteReference", "Footnote Reference", "character", "DefaultParagraphFont", nullptr, 99, false, false},
    {"EndnoteText", "Endnote Text", "paragraph", "Normal", nullptr, 99, false, false},
    {"EndnoteReference", "Endnote Reference", "character", "DefaultParagraphFont", nullptr, 99, false, false},
};

std::string style_json(const BuiltinStyle& s) {
  auto opt = [](const char* v) { return v == nullptr ? std::string("null") : raw::quoted(v); };
  std::string out = "{\"id\":" + raw::quoted(s.id) + ",\"name\":" + raw::quoted(s.name) +
                    ",\"kind\":" + raw::quoted(s.kind) + ",\"basedOn\":" + opt(s.based_on) +
                    ",\"next\":" + opt(s.next) +
                    ",\"linked\":null,\"para\":{},\"chr\":{},\"priority\":" + std::to_string(s.priority) +
                    ",\"quick\":" + (s.quick ? "true" : "false") + ",\"hidden\":" + (s.hidden ? "true" : "false") +
                    ",\"builtin\":true,\"table\":null}";
  return out;
}

std::shared_ptr<const StyleSheet::Index> build_index(const raw::Object& members);

}  // namespace

StyleSheet StyleSheet::builtin() {
  std::string styles = "[";
  for (const auto& s : BUILTIN) {
    if (styles.size() > 1) styles.push_back(',');
    styles += style_json(s);
  }
  styles.push_back(']');
  raw::Object m;
  m.set("defaultChr", R"({"font":"Aptos","kern":1.0,"lang":"en-US","size":12.0})");
  m.set("defaultPara", R"({"spaceAfter":8.0,"spaceBefore":0.0,"widowControl":true})");
  m.set("defaultParaPresent", "true");
  m.set("styles", std::move(styles));
  return from_members(std::move(m));
}

StyleSheet StyleSheet::from_members(raw::Object members) {
  StyleSheet s;
  s.members_ = std::move(members);
  s.index_ = build_index(s.members_);
  return s;
}

namespace {

std::shared_ptr<const StyleSheet::Index> build_index(const raw::Object& members) {
  auto index = std::make_shared<StyleSheet::Index>();
  const std::string* styles = members.find("styles");
  if (styles == nullptr) return index;
  json::Reader r = json::Reader::from_text(*styles);
  if (!r.begin_array("")) return index;
  while (r.next_element()) {
    std::string text;
    if (!json::capture(r, text)) break;
    if (text.empty() || text[0] != '{') continue;
    const raw::Object style = raw::Object::parse(text);
    const auto id = style.string_at("id");
    if (!id || index->by_id.count(*id) != 0) continue;
    StyleSheet::Index::Entry e;
    e.based_on = style.string_at("basedOn");
    if (auto para = style.object_at("para")) {
      const std::string text = para->to_compact();
      if (auto p = json::from_text<props::ParaProps>(text); p && p->num()) {
        e.has_numbering = true;
        e.numbering = p->num();
      }
    }
    index->by_id.emplace(*id, std::move(e));
  }
  return index;
}

}  // namespace

resolve::ResolvedPara StyleSheet::resolve_para_in(const props::ParaProps& props,
                                                  const std::optional<std::string>&) const {
  resolve::ResolvedPara out;
  auto keep = [&](std::optional<props::NumRef> n) {
    if (n && n->num != 0) out.numbering = n;
  };
  if (props.num()) {
    keep(props.num());
    return out;
  }
  if (!index_) return out;
  std::optional<std::string> id = props.style();
  if (!id) id = "Normal";
  std::unordered_set<std::string> seen;
  while (id && seen.insert(*id).second) {
    auto it = index_->by_id.find(*id);
    if (it == index_->by_id.end()) break;
    if (it->second.has_numbering) {
      keep(it->second.numbering);
      break;
    }
    id = it->second.based_on;
  }
  return out;
}

}  // namespace paginex_doc::styles
