// Header sets and note settings read from, and written into, the members of
// the section stand-in.
#include "paginex/doc/section.hpp"

#include <array>

namespace paginex_doc::section {

namespace {

constexpr std::array<std::string_view, 4> POS_NAMES = {"pageBottom", "beneathText", "sectEnd", "docEnd"};
constexpr std::array<std::string_view, 3> RESTART_NAMES = {"continuous", "eachSect", "eachPage"};

template <class E, std::size_t N>
std::optional<E> parse_name(const std::array<std::string_view, N>& names, const std::optional<std::string>& s) {
  if (!s) return std::nullopt;
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == *s) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace

std::string_view note_pos_name(NotePos p) { return POS_NAMES[static_cast<std::size_t>(p)]; }
std::string_view note_restart_name(NoteRestart r) { return RESTART_NAMES[static_cast<std::size_t>(r)]; }

SectionProps SectionProps::letter() {
  SectionProps s;
  s.members = raw::Object::parse(
      R"({"start":"nextPage","pageW":612.0,"pageH":792.0,"landscape":false,"marginTop":72.0,)"
      R"("marginBottom":72.0,"marginLeft":72.0,"marginRight":72.0,"header":36.0,"footer":36.0,"gutter":0.0,)"
      R"("columns":{"count":1,"space":36.0,"separator":false,"widths":[]},)"
      R"("headers":{"default":null,"first":null,"even":null},"footers":{"default":null,"first":null,"even":null},)"
      R"("titlePage":false,"pageNumFormat":"decimal","pageNumSet":false,"valign":"top","rtl":false,)"
      R"("textDirection":"horizontal","textDirectionSet":false,"footnotePr":{},"endnotePr":{}})");
  return s;
}

HeaderSet SectionProps::header_set(std::string_view key) const {
  HeaderSet s;
  if (auto o = members.object_at(key)) {
    s.default_id = o->u32_at("default");
    s.first = o->u32_at("first");
    s.even = o->u32_at("even");
  }
  return s;
}

void SectionProps::set_header_set(std::string_view key, const HeaderSet& s) {
  raw::Object o;
  auto put = [&](std::string_view k, const std::optional<std::uint32_t>& v) {
    if (v) {
      o.set_u32(k, *v);
    } else {
      o.set_null(k);
    }
  };
  put("default", s.default_id);
  put("first", s.first);
  put("even", s.even);
  members.set_object(key, o);
}

NoteProps SectionProps::note_props(std::string_view key) const {
  NoteProps p;
  if (auto o = members.object_at(key)) {
    p.pos = parse_name<NotePos>(POS_NAMES, o->string_at("pos"));
    if (auto f = o->string_at("numFmt")) p.num_fmt = NumFormat{*f};
    p.num_start = o->u32_at("numStart");
    p.num_restart = parse_name<NoteRestart>(RESTART_NAMES, o->string_at("numRestart"));
  }
  return p;
}

void SectionProps::set_note_props(std::string_view key, const NoteProps& p) {
  raw::Object o;
  if (p.pos) o.set_string("pos", note_pos_name(*p.pos));
  if (p.num_fmt) o.set_string("numFmt", p.num_fmt->name);
  if (p.num_start) o.set_u32("numStart", *p.num_start);
  if (p.num_restart) o.set_string("numRestart", note_restart_name(*p.num_restart));
  members.set_object(key, o);
}

void SectionProps::absorb(const SectionProps& other) {
  auto merge = [](HeaderSet mine, const HeaderSet& theirs) {
    if (!mine.default_id) mine.default_id = theirs.default_id;
    if (!mine.first) mine.first = theirs.first;
    if (!mine.even) mine.even = theirs.even;
    return mine;
  };
  const HeaderSet h = merge(headers(), other.headers());
  const HeaderSet f = merge(footers(), other.footers());
  if (h != headers()) set_headers(h);
  if (f != footers()) set_footers(f);
}

}  // namespace paginex_doc::section
