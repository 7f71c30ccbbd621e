// Scheme colours are visited in the file's order (dk1, lt1, dk2, lt2, accents,
// links), which differs from the model's slot order in its first four.
#include "tabulex/xlsx/theme.hpp"

#include <charconv>
#include <cstdio>
#include <optional>

#include "support/text.hpp"
#include "tabulex/xlsx/xml/el.hpp"
#include "tabulex/xlsx/xml/text.hpp"

namespace tabulex_xlsx::theme {
namespace {

struct Slot {
  std::string_view element;
  int index;
};
constexpr Slot SLOTS[] = {{"dk1", 1},     {"lt1", 0},     {"dk2", 3},     {"lt2", 2},
                          {"accent1", 4}, {"accent2", 5}, {"accent3", 6}, {"accent4", 7},
                          {"accent5", 8}, {"accent6", 9}, {"hlink", 10},  {"folHlink", 11}};

std::optional<std::uint32_t> hex(const std::string* text) {
  if (!text) return std::nullopt;
  std::string_view s = support::text::trim(*text);
  if (s.starts_with('+')) s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint32_t v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
  return v & 0xFFFFFF;
}

}  // namespace

tabulex_model::style::Theme read_theme(const xml::El& root) {
  tabulex_model::style::Theme t;
  if (const auto* n = root.attr("name")) t.name = *n;
  const xml::El* elements = root.child("themeElements");
  if (!elements) return t;
  for (const auto* scheme : elements->kids("clrScheme")) {
    for (const auto& slot : SLOTS) {
      const xml::El* c = scheme->child(slot.element);
      if (!c) continue;
      if (const xml::El* srgb = c->child("srgbClr"); srgb && srgb->attr("val")) {
        if (const auto v = hex(srgb->attr("val"))) t.colors[slot.index] = *v;
      } else if (const xml::El* sys = c->child("sysClr")) {
        if (const auto v = hex(sys->attr("lastClr"))) {
          t.colors[slot.index] = *v;
        } else if (const auto* val = sys->attr("val")) {
          if (*val == "window") t.colors[slot.index] = 0xFFFFFF;
          if (*val == "windowText") t.colors[slot.index] = 0x000000;
        }
      }
    }
  }
  for (const auto* fonts : elements->kids("fontScheme")) {
    const auto face = [&](std::string_view which, std::string& into) {
      const xml::El* f = fonts->path({which, "latin"});
      const auto* tf = f ? f->attr("typeface") : nullptr;
      if (tf && !tf->empty()) into = *tf;
    };
    face("majorFont", t.major_font);
    face("minorFont", t.minor_font);
  }
  return t;
}

std::string write_theme(const tabulex_model::style::Theme& t) {
  const std::string n = t.name.empty() ? std::string("Mirtel") : xml::esc_attr(t.name);
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"" +
      n + "\"><a:themeElements><a:clrScheme name=\"" + n + "\">";
  for (const auto& slot : SLOTS) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", t.colors[slot.index] & 0xFFFFFFu);
    s += "<a:" + std::string(slot.element) + "><a:srgbClr val=\"" + buf + "\"/></a:" + std::string(slot.element) + ">";
  }
  s += "</a:clrScheme><a:fontScheme name=\"" + n + "\"><a:majorFont><a:latin typeface=\"" +
       xml::esc_attr(t.major_font) +
       "\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont><a:minorFont><a:latin typeface=\"" +
       xml::esc_attr(t.minor_font) + "\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont></a:fontScheme>";
  const std::string fill = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
  s += "<a:fmtScheme name=\"Mirtel\"><a:fillStyleLst>" + fill + fill + fill + "</a:fillStyleLst><a:lnStyleLst>";
  for (const char* w : {"6350", "12700", "19050"}) {
    s += std::string("<a:ln w=\"") + w + "\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\">" + fill +
         "<a:prstDash val=\"solid\"/></a:ln>";
  }
  s += "</a:lnStyleLst><a:effectStyleLst>";
  for (int i = 0; i < 3; ++i) s += "<a:effectStyle><a:effectLst/></a:effectStyle>";
  s += "</a:effectStyleLst><a:bgFillStyleLst>" + fill + fill + fill + "</a:bgFillStyleLst></a:fmtScheme>";
  s += "</a:themeElements><a:objectDefaults/><a:extraClrSchemeLst/></a:theme>";
  return s;
}

}  // namespace tabulex_xlsx::theme

namespace tabulex_xlsx::feature_bags {

std::vector<bool> checkbox_complements(const xml::El& root) {
  const auto bags = root.kids("bag");
  const auto type_is = [&](std::uint32_t i, std::string_view type) {
    const auto* t = i < bags.size() ? bags[i]->attr("type") : nullptr;
    return t && *t == type;
  };
  const auto ref = [&](const xml::El& bag, std::string_view k) -> std::optional<std::uint32_t> {
    for (const auto* id : bag.kids("bagId")) {
      const auto* key = id->attr("k");
      if (key && *key == k) return xml::read_u32(id->text);
    }
    return std::nullopt;
  };
  std::vector<bool> flags;
  const xml::El* mapped = nullptr;
  for (const auto* bag : bags) {
    const auto* t = bag->attr("type");
    if (!t || *t != "XFComplements") continue;
    for (const auto* a : bag->kids("a")) {
      const auto* k = a->attr("k");
      if (k && *k == "MappedFeaturePropertyBags") {
        mapped = a;
        break;
      }
    }
    break;
  }
  if (!mapped) return flags;
  for (const auto* id : mapped->kids("bagId")) {
    if (flags.size() >= 100'000) break;
    bool flag = false;
    const auto d = xml::read_u32(id->text);
    if (d && type_is(*d, "XFComplement")) {
      const auto e = ref(*bags[*d], "XFControls");
      if (e && type_is(*e, "XFControls")) {
        const auto u = ref(*bags[*e], "CellControl");
        flag = u && type_is(*u, "Checkbox");
      }
    }
    flags.push_back(flag);
  }
  return flags;
}

std::string part_xml() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<FeaturePropertyBags xmlns=\"http://schemas.microsoft.com/office/spreadsheetml/2022/featurepropertybag\" "
         "count=\"4\"><bag type=\"Checkbox\"/><bag type=\"XFControls\"><bagId k=\"CellControl\">0</bagId></bag>"
         "<bag type=\"XFComplement\"><bagId k=\"XFControls\">1</bagId></bag><bag type=\"XFComplements\">"
         "<a k=\"MappedFeaturePropertyBags\"><bagId>2</bagId></a></bag></FeaturePropertyBags>";
}

}  // namespace tabulex_xlsx::feature_bags
