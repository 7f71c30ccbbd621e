// Index of sections: palette and colours; reading fonts, fills, borders,
// alignment and cell formats; the number-format ids; writing the part.
#include "tabulex/xlsx/styles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "support/text.hpp"
#include "tabulex/model/workbook.hpp"
#include "tabulex/xlsx/xml/el.hpp"
#include "tabulex/xlsx/xml/text.hpp"

namespace tabulex_xlsx::styles {
namespace {

using namespace tabulex_model::style;
using xml::El;

// ---- palette and colours ----

constexpr std::uint32_t PALETTE[64] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x000000, 0xFFFFFF, 0xFF0000,
    0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080,
    0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080,
    0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99,
    0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99, 0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699,
    0x969696, 0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

bool truthy(const El* el, std::string_view key) {
  if (!el) return false;
  return el->attr_bool(key).value_or(false);
}

// ---- reading ----

Font read_font(const El& el, const std::vector<std::uint32_t>& palette) {
  Font f;
  const El* name = el.child("name");
  if (!name) name = el.child("rFont");
  if (name) {
    if (const auto* v = name->attr("val")) f.name = *v;
  }
  if (const El* sz = el.child("sz")) {
    if (const auto v = sz->attr_f64("val")) f.size = static_cast<float>(std::clamp(*v, 1.0, 409.0));
  }
  const auto flag = [&](std::string_view key) {
    const El* c = el.child(key);
    return c && c->attr_bool("val").value_or(true);
  };
  f.bold = flag("b");
  f.italic = flag("i");
  f.strike = flag("strike");
  if (const El* u = el.child("u")) {
    const auto* v = u->attr("val");
    if (v && *v == "none") {
      f.underline = Underline::None;
    } else if (v && *v == "double") {
      f.underline = Underline::Double;
    } else if (v && *v == "singleAccounting") {
      f.underline = Underline::SingleAccounting;
    } else if (v && *v == "doubleAccounting") {
      f.underline = Underline::DoubleAccounting;
    } else {
      f.underline = Underline::Single;
    }
  }
  if (const El* va = el.child("vertAlign")) {
    const auto* v = va->attr("val");
    f.vert = !v                    ? VertAlign::Baseline
             : *v == "superscript" ? VertAlign::Superscript
             : *v == "subscript"   ? VertAlign::Subscript
                                   : VertAlign::Baseline;
  }
  if (const El* c = el.child("color")) f.color = read_color(*c, palette);
  if (f.color == Color::theme(1, 0)) f.color = Color{};
  return f;
}

struct PatternName {
  std::string_view name;
  PatternType type;
};
constexpr PatternName PATTERNS[] = {
    {"solid", PatternType::Solid},
    {"mediumGray", PatternType::Gray50},
    {"darkGray", PatternType::Gray75},
    {"lightGray", PatternType::Gray25},
    {"gray125", PatternType::Gray125},
    {"gray0625", PatternType::Gray0625},
    {"darkHorizontal", PatternType::DarkHorizontal},
    {"darkVertical", PatternType::DarkVertical},
    {"darkDown", PatternType::DarkDown},
    {"darkUp", PatternType::DarkUp},
    {"darkGrid", PatternType::DarkGrid},
    {"darkTrellis", PatternType::DarkTrellis},
    {"lightHorizontal", PatternType::LightHorizontal},
    {"lightVertical", PatternType::LightVertical},
    {"lightDown", PatternType::LightDown},
    {"lightUp", PatternType::LightUp},
    {"lightGrid", PatternType::LightGrid},
    {"lightTrellis", PatternType::LightTrellis},
};

Fill read_fill(const El& el, const std::vector<std::uint32_t>& palette, bool differential) {
  Fill fill;
  if (const El* p = el.child("patternFill")) {
    Color fg, bg;
    if (const El* c = p->child("fgColor")) fg = read_color(*c, palette);
    if (const El* c = p->child("bgColor")) bg = read_color(*c, palette);
    const auto* type = p->attr("patternType");
    if (differential && (!type || *type == "solid")) {
      if (!type && fg.is_auto() && bg.is_auto()) return fill;
      fill.pattern = PatternType::Solid;
      fill.fg = bg.is_auto() ? fg : bg;
      return fill;
    }
    if (!type) return fill;
    for (const auto& pn : PATTERNS) {
      if (pn.name == *type) {
        fill.pattern = pn.type;
        fill.fg = fg;
        fill.bg = bg;
      }
    }
    return fill;
  }
  if (const El* g = el.child("gradientFill")) {
    const El* stop = g->child("stop");
    const El* c = stop ? stop->child("color") : nullptr;
    if (c) {
      fill.pattern = PatternType::Solid;
      fill.fg = read_color(*c, palette);
    }
  }
  return fill;
}

constexpr std::string_view LINE_NAMES[] = {
    "",     "thin",         "medium",  "thick",         "dashed",     "dotted",           "double",
    "hair", "mediumDashed", "dashDot", "mediumDashDot", "dashDotDot", "mediumDashDotDot", "slantDashDot"};

BorderLine read_line(const El* el, const std::vector<std::uint32_t>& palette) {
  BorderLine line;
  if (!el) return line;
  const auto* style = el->attr("style");
  if (!style) return line;
  for (std::size_t i = 1; i < std::size(LINE_NAMES); ++i) {
    if (LINE_NAMES[i] == *style) {
      line.style = static_cast<BorderStyle>(i);
      if (const El* c = el->child("color")) line.color = read_color(*c, palette);
    }
  }
  return line;
}

Borders read_border(const El& el, const std::vector<std::uint32_t>& palette) {
  Borders b;
  const auto either = [&](std::string_view a, std::string_view alt) {
    const El* e = el.child(a);
    return e ? e : el.child(alt);
  };
  b.left = read_line(either("left", "start"), palette);
  b.right = read_line(either("right", "end"), palette);
  b.top = read_line(el.child("top"), palette);
  b.bottom = read_line(el.child("bottom"), palette);
  const BorderLine diag = read_line(el.child("diagonal"), palette);
  if (el.attr_bool("diagonalDown").value_or(false)) b.diag_down = diag;
  if (el.attr_bool("diagonalUp").value_or(false)) b.diag_up = diag;
  return b;
}

Alignment read_alignment(const El& el) {
  Alignment a;
  if (const auto* h = el.attr("horizontal")) {
    a.h = *h == "left"               ? HAlign::Left
          : *h == "center"           ? HAlign::Center
          : *h == "right"            ? HAlign::Right
          : *h == "fill"             ? HAlign::Fill
          : *h == "justify"          ? HAlign::Justify
          : *h == "centerContinuous" ? HAlign::CenterAcross
          : *h == "distributed"      ? HAlign::Distributed
                                     : HAlign::General;
  }
  if (const auto* v = el.attr("vertical")) {
    a.v = *v == "top"           ? VAlign::Top
          : *v == "center"      ? VAlign::Center
          : *v == "justify"     ? VAlign::Justify
          : *v == "distributed" ? VAlign::Distributed
                                : VAlign::Bottom;
  }
  a.wrap = el.attr_bool("wrapText").value_or(false);
  a.shrink = el.attr_bool("shrinkToFit").value_or(false);
  if (const auto n = el.attr_u32("indent")) a.indent = static_cast<std::uint8_t>(std::min<std::uint32_t>(*n, 250));
  if (const auto r = el.attr_i64("textRotation")) {
    if (*r >= 0 && *r <= 90) {
      a.rotation = static_cast<std::int16_t>(*r);
    } else if (*r >= 91 && *r <= 180) {
      a.rotation = static_cast<std::int16_t>(90 - *r);
    } else if (*r == 255) {
      a.rotation = 255;
    }
  }
  return a;
}

NumFmt num_fmt_code(std::uint32_t id, const std::map<std::uint32_t, std::string>& custom) {
  if (const auto it = custom.find(id); it != custom.end()) return NumFmt(it->second);
  if (const auto b = tables::builtin_format(id)) return NumFmt(*b);
  return NumFmt();
}

void read_protection(const El& el, Style& s) {
  if (const El* p = el.child("protection")) {
    s.protection.locked = p->attr_bool("locked").value_or(true);
    s.protection.hidden = p->attr_bool("hidden").value_or(false);
  }
}

bool xf_is_checkbox(const El& xf, const std::vector<bool>& flags) {
  const El* ext_lst = xf.child("extLst");
  if (!ext_lst) return false;
  for (const auto* ext : ext_lst->kids("ext")) {
    const auto* uri = ext->attr("uri");
    if (!uri || !support::text::iequals_ascii(*uri, "{C7286773-470A-42A8-94C5-96B5CB345126}")) continue;
    const El* comp = ext->child("xfComplement");
    const auto i = comp ? comp->attr_u32("i") : std::nullopt;
    if (i && *i < flags.size() && flags[*i]) return true;
  }
  return false;
}

Style read_xf(const El& xf, const std::vector<Font>& fonts, const std::vector<Fill>& fills,
              const std::vector<Borders>& borders, const std::map<std::uint32_t, std::string>& num_fmts,
              const std::vector<bool>& checkbox) {
  Style s;
  const auto font_id = xf.attr_u32("fontId");
  if (font_id && *font_id < fonts.size()) {
    s.font = fonts[*font_id];
  } else if (!fonts.empty()) {
    s.font = fonts[0];
  }
  if (const auto id = xf.attr_u32("fillId"); id && *id < fills.size()) s.fill = fills[*id];
  if (const auto id = xf.attr_u32("borderId"); id && *id < borders.size()) s.borders = borders[*id];
  s.num_fmt = num_fmt_code(xf.attr_u32("numFmtId").value_or(0), num_fmts);
  if (xf_is_checkbox(xf, checkbox)) s.num_fmt = NumFmt("checkbox");
  if (const El* a = xf.child("alignment")) s.align = read_alignment(*a);
  read_protection(xf, s);
  return s;
}

Style read_dxf(const El& dxf, const std::vector<std::uint32_t>& palette,
               const std::map<std::uint32_t, std::string>& num_fmts) {
  Style s;
  if (const El* f = dxf.child("font")) {
    const Font read = read_font(*f, palette);
    s.font.color = read.color;
    s.font.bold = read.bold;
    s.font.italic = read.italic;
    s.font.strike = read.strike;
    s.font.vert = read.vert;
    s.font.underline = read.underline;
  }
  if (const El* n = dxf.child("numFmt")) {
    if (const auto* code = n->attr("formatCode")) {
      s.num_fmt = NumFmt(*code);
    } else if (const auto id = n->attr_u32("numFmtId")) {
      s.num_fmt = num_fmt_code(*id, num_fmts);
    }
  }
  if (const El* f = dxf.child("fill")) s.fill = read_fill(*f, palette, true);
  if (const El* b = dxf.child("border")) s.borders = read_border(*b, palette);
  if (const El* a = dxf.child("alignment")) s.align = read_alignment(*a);
  read_protection(dxf, s);
  return s;
}

template <typename T>
std::vector<T> read_list(const El& root, std::string_view list, std::string_view item, auto&& read) {
  std::vector<T> out;
  if (const El* l = root.child(list)) {
    for (const auto* e : l->kids(item)) out.push_back(read(*e));
  }
  return out;
}

// ---- writing ----

void hex6(std::string& out, std::uint32_t v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%06X", v & 0xFFFFFFu);
  out += buf;
}

template <typename T, typename Hash = std::hash<std::string>>
struct Interned {
  std::vector<T> list;
  std::size_t index(const T& v) {
    const auto it = std::find(list.begin(), list.end(), v);
    if (it != list.end()) return static_cast<std::size_t>(it - list.begin());
    list.push_back(v);
    return list.size() - 1;
  }
};

std::string font_xml(const Font& f, bool differential, bool minor) {
  std::string s = "<font>";
  if (f.bold) s += "<b/>";
  if (f.italic) s += "<i/>";
  if (f.strike) s += "<strike/>";
  switch (f.underline) {
    case Underline::Single: s += "<u/>"; break;
    case Underline::Double: s += "<u val=\"double\"/>"; break;
    case Underline::SingleAccounting: s += "<u val=\"singleAccounting\"/>"; break;
    case Underline::DoubleAccounting: s += "<u val=\"doubleAccounting\"/>"; break;
    case Underline::None: break;
  }
  if (f.vert == VertAlign::Superscript) s += "<vertAlign val=\"superscript\"/>";
  if (f.vert == VertAlign::Subscript) s += "<vertAlign val=\"subscript\"/>";
  if (differential) {
    if (!f.color.is_auto()) s += "<color " + color_attrs(f.color) + "/>";
  } else {
    s += "<sz val=\"" + xml::num(static_cast<double>(f.size)) + "\"/>";
    s += f.color.is_auto() ? std::string("<color theme=\"1\"/>") : "<color " + color_attrs(f.color) + "/>";
    s += "<name val=\"" + xml::esc_attr(f.name) + "\"/><family val=\"2\"/>";
    if (minor) s += "<scheme val=\"minor\"/>";
  }
  return s + "</font>";
}

std::string_view pattern_name(PatternType p) {
  for (const auto& pn : PATTERNS) {
    if (pn.type == p) return pn.name;
  }
  return "none";
}

std::string fill_xml(const Fill& f, bool differential) {
  if (f.pattern == PatternType::None) return "<fill><patternFill patternType=\"none\"/></fill>";
  if (differential && f.pattern == PatternType::Solid) {
    const std::string a = color_attrs(f.fg);
    return "<fill><patternFill patternType=\"solid\"><fgColor " + a + "/><bgColor " + a + "/></patternFill></fill>";
  }
  std::string s = "<fill><patternFill patternType=\"" + std::string(pattern_name(f.pattern)) + "\">";
  if (!f.fg.is_auto()) {
    s += "<fgColor " + color_attrs(f.fg) + "/>";
  } else if (f.pattern != PatternType::Gray125) {
    s += "<fgColor indexed=\"64\"/>";
  }
  s += f.bg.is_auto() ? std::string("<bgColor indexed=\"64\"/>") : "<bgColor " + color_attrs(f.bg) + "/>";
  return s + "</patternFill></fill>";
}

std::string line_xml(std::string_view name, const BorderLine& l) {
  if (l.style == BorderStyle::None) return "<" + std::string(name) + "/>";
  std::string s = "<" + std::string(name) + " style=\"" + std::string(LINE_NAMES[static_cast<int>(l.style)]) + "\">";
  s += l.color.is_auto() ? std::string("<color indexed=\"64\"/>") : "<color " + color_attrs(l.color) + "/>";
  return s + "</" + std::string(name) + ">";
}

std::string border_xml(const Borders& b) {
  std::string s = "<border";
  if (b.diag_up.style != BorderStyle::None) s += " diagonalUp=\"1\"";
  if (b.diag_down.style != BorderStyle::None) s += " diagonalDown=\"1\"";
  s += ">";
  s += line_xml("left", b.left) + line_xml("right", b.right) + line_xml("top", b.top) + line_xml("bottom", b.bottom);
  s += line_xml("diagonal", b.diag_down.style != BorderStyle::None ? b.diag_down : b.diag_up);
  return s + "</border>";
}

std::optional<std::string> alignment_xml(const Alignment& a) {
  if (a == Alignment{}) return std::nullopt;
  static constexpr std::string_view H[] = {"",     "left",    "center",           "right",
                                           "fill", "justify", "centerContinuous", "distributed"};
  static constexpr std::string_view V[] = {"top", "center", "", "justify", "distributed"};
  std::string s = "<alignment";
  if (a.h != HAlign::General) s += " horizontal=\"" + std::string(H[static_cast<int>(a.h)]) + "\"";
  if (a.v != VAlign::Bottom) s += " vertical=\"" + std::string(V[static_cast<int>(a.v)]) + "\"";
  if (a.rotation >= 1 && a.rotation <= 90) {
    s += " textRotation=\"" + std::to_string(a.rotation) + "\"";
  } else if (a.rotation >= -90 && a.rotation <= -1) {
    s += " textRotation=\"" + std::to_string(90 - a.rotation) + "\"";
  } else if (a.rotation == 255) {
    s += " textRotation=\"255\"";
  }
  if (a.wrap) s += " wrapText=\"1\"";
  if (a.indent != 0) s += " indent=\"" + std::to_string(a.indent) + "\"";
  if (a.shrink) s += " shrinkToFit=\"1\"";
  return s + "/>";
}

constexpr std::string_view CHECKBOX_EXT =
    "<extLst><ext uri=\"{C7286773-470A-42A8-94C5-96B5CB345126}\" "
    "xmlns:xfpb=\"http://schemas.microsoft.com/office/spreadsheetml/2022/featurepropertybag\">"
    "<xfpb:xfComplement i=\"0\"/></ext></extLst>";

}  // namespace

const std::vector<std::uint32_t>& default_palette() {
  static const std::vector<std::uint32_t> p(std::begin(PALETTE), std::end(PALETTE));
  return p;
}

Color read_color(const El& el, const std::vector<std::uint32_t>& palette) {
  if (el.attr_bool("auto").value_or(false)) return Color{};
  if (const auto* rgb = el.attr("rgb")) {
    const auto c = Color::from_hex(*rgb);
    return c ? Color::rgb(c->rgb_value() & 0xFFFFFF) : Color{};
  }
  if (const auto theme = el.attr_u32("theme")) {
    if (*theme > 11) return Color{};
    double tint = el.attr_f64("tint").value_or(0.0);
    tint = std::clamp(std::round(tint * 1000.0), -1000.0, 1000.0);
    return Color::theme(static_cast<std::uint8_t>(*theme), static_cast<std::int16_t>(tint));
  }
  if (const auto i = el.attr_u32("indexed"); i && *i < palette.size()) return Color::rgb(palette[*i]);
  return Color{};
}

StylesIn read_styles(const El& root, const std::vector<bool>& checkbox) {
  StylesIn in;
  in.palette = default_palette();
  if (const El* list = root.path({"colors", "indexedColors"})) {
    std::vector<std::uint32_t> p;
    for (const auto* c : list->kids("rgbColor")) {
      const Color col = read_color(*c, default_palette());
      p.push_back(col.kind() == Color::Kind::Rgb ? col.rgb_value() : 0);
    }
    if (!p.empty()) in.palette = std::move(p);
  }
  if (const El* list = root.child("numFmts")) {
    for (const auto* n : list->kids("numFmt")) {
      const auto id = n->attr_u32("numFmtId");
      const auto* code = n->attr("formatCode");
      if (id && code) in.num_fmts[*id] = *code;
    }
  }
  const auto fonts = read_list<Font>(root, "fonts", "font", [&](const El& e) { return read_font(e, in.palette); });
  const auto fills =
      read_list<Fill>(root, "fills", "fill", [&](const El& e) { return read_fill(e, in.palette, false); });
  const auto borders =
      read_list<Borders>(root, "borders", "border", [&](const El& e) { return read_border(e, in.palette); });
  in.cell_xfs = read_list<Style>(root, "cellXfs", "xf",
                                 [&](const El& e) { return read_xf(e, fonts, fills, borders, in.num_fmts, checkbox); });
  const auto named_xfs = read_list<Style>(
      root, "cellStyleXfs", "xf", [&](const El& e) { return read_xf(e, fonts, fills, borders, in.num_fmts, {}); });
  if (const El* list = root.child("cellStyles")) {
    for (const auto* cs : list->kids("cellStyle")) {
      const auto* name = cs->attr("name");
      const auto xf = cs->attr_u32("xfId");
      if (!name || !xf || *xf >= named_xfs.size() || *name == "Normal") continue;
      in.named.emplace_back(*name, named_xfs[*xf]);
    }
  }
  in.dxfs = read_list<Style>(root, "dxfs", "dxf", [&](const El& e) { return read_dxf(e, in.palette, in.num_fmts); });
  return in;
}

std::uint32_t NumFmts::id(std::string_view code) {
  for (std::uint32_t i = 0; i < 50; ++i) {
    if (i >= 5 && i <= 8) continue;
    if (const auto b = tables::builtin_format(i); b && *b == code) return i;
  }
  if (const auto it = map_.find(std::string(code)); it != map_.end()) return it->second;
  const auto id = static_cast<std::uint32_t>(164 + list_.size());
  list_.emplace_back(id, std::string(code));
  map_.emplace(std::string(code), id);
  return id;
}

std::string color_attrs(const Color& c) {
  switch (c.kind()) {
    case Color::Kind::Auto: return "auto=\"1\"";
    case Color::Kind::Rgb: {
      std::string s = "rgb=\"FF";
      hex6(s, c.rgb_value());
      return s + "\"";
    }
    case Color::Kind::Theme: {
      std::string s = "theme=\"" + std::to_string(c.slot()) + "\"";
      if (c.tint() != 0) s += " tint=\"" + xml::num(c.tint() / 1000.0) + "\"";
      return s;
    }
  }
  return "auto=\"1\"";
}

std::uint32_t dxf_id(std::vector<Style>& dxfs, const Style& style) {
  const auto it = std::find(dxfs.begin(), dxfs.end(), style);
  if (it != dxfs.end()) return static_cast<std::uint32_t>(it - dxfs.begin());
  dxfs.push_back(style);
  return static_cast<std::uint32_t>(dxfs.size() - 1);
}

StylesOut write_styles(const tabulex_model::workbook::Workbook& wb, const std::vector<Style>& dxfs,
                       const std::vector<std::string>& extra_codes) {
  StylesOut out;
  const auto& styles = wb.styles.styles();
  Interned<Font> fonts;
  Interned<Fill> fills;
  Interned<Borders> borders;
  fonts.list.push_back(wb.styles.get(0).font);
  fills.list.push_back(Fill{});
  fills.list.push_back(Fill{PatternType::Gray125, {}, {}});
  borders.list.push_back(Borders{});

  std::string xfs;
  const std::size_t count = std::max<std::size_t>(styles.size(), 1);
  for (std::size_t i = 0; i < count; ++i) {
    const Style& s = wb.styles.get(static_cast<StyleId>(i));
    const auto font = fonts.index(s.font);
    const auto fill = fills.index(s.fill);
    const auto border = borders.index(s.borders);
    const bool checkbox = s.num_fmt.code() == "checkbox";
    const auto num = checkbox ? 0u : out.num_fmts.id(s.num_fmt.code());
    const auto align = alignment_xml(s.align);
    const bool protect = !(s.protection.locked && !s.protection.hidden);
    xfs += "<xf numFmtId=\"" + std::to_string(num) + "\" fontId=\"" + std::to_string(font) + "\" fillId=\"" +
           std::to_string(fill) + "\" borderId=\"" + std::to_string(border) + "\" xfId=\"0\"";
    if (num != 0) xfs += " applyNumberFormat=\"1\"";
    if (font != 0) xfs += " applyFont=\"1\"";
    if (fill != 0) xfs += " applyFill=\"1\"";
    if (border != 0) xfs += " applyBorder=\"1\"";
    if (align) xfs += " applyAlignment=\"1\"";
    if (protect) xfs += " applyProtection=\"1\"";
    if (align || protect || checkbox) {
      xfs += ">";
      if (align) xfs += *align;
      if (protect) {
        xfs += std::string("<protection locked=\"") + (s.protection.locked ? "1" : "0") + "\" hidden=\"" +
               (s.protection.hidden ? "1" : "0") + "\"/>";
      }
      if (checkbox) xfs += CHECKBOX_EXT;
      xfs += "</xf>";
    } else {
      xfs += "/>";
    }
  }

  std::string named_xfs = "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>";
  std::string named = "<cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>";
  std::uint32_t counter = 1;
  for (const auto& [name, s] : wb.cell_styles) {
    if (name.empty() || name == "Normal") continue;
    const auto align = alignment_xml(s.align);
    const bool protect = !(s.protection.locked && !s.protection.hidden);
    named_xfs += "<xf numFmtId=\"" + std::to_string(out.num_fmts.id(s.num_fmt.code())) + "\" fontId=\"" +
                 std::to_string(fonts.index(s.font)) + "\" fillId=\"" + std::to_string(fills.index(s.fill)) +
                 "\" borderId=\"" + std::to_string(borders.index(s.borders)) + "\"";
    if (align || protect) {
      named_xfs += ">" + align.value_or("");
      if (protect) {
        named_xfs += std::string("<protection locked=\"") + (s.protection.locked ? "1" : "0") + "\" hidden=\"" +
                     (s.protection.hidden ? "1" : "0") + "\"/>";
      }
      named_xfs += "</xf>";
    } else {
      named_xfs += "/>";
    }
    named += "<cellStyle name=\"" + xml::esc_attr(name) + "\" xfId=\"" + std::to_string(counter) +
             "\" customBuiltin=\"1\"/>";
    ++counter;
  }

  std::string dxf_text;
  const Font plain_font;
  for (const auto& s : dxfs) {
    dxf_text += "<dxf>";
    const Font& f = s.font;
    if (f.bold != plain_font.bold || f.italic != plain_font.italic || f.strike != plain_font.strike ||
        f.underline != plain_font.underline || f.vert != plain_font.vert || !(f.color == plain_font.color)) {
      dxf_text += font_xml(f, true, false);
    }
    if (s.num_fmt.code() != "General") {
      dxf_text += "<numFmt numFmtId=\"" + std::to_string(out.num_fmts.id(s.num_fmt.code())) + "\" formatCode=\"" +
                  xml::esc_attr(s.num_fmt.code()) + "\"/>";
    }
    if (!(s.fill == Fill{})) dxf_text += fill_xml(s.fill, true);
    if (const auto a = alignment_xml(s.align)) dxf_text += *a;
    if (!(s.borders == Borders{})) dxf_text += border_xml(s.borders);
    dxf_text += "</dxf>";
  }
  for (const auto& code : extra_codes) out.num_fmts.id(code);

  std::string& x = out.xml;
  x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  if (!out.num_fmts.custom().empty()) {
    x += "<numFmts count=\"" + std::to_string(out.num_fmts.custom().size()) + "\">";
    for (const auto& [id, code] : out.num_fmts.custom()) {
      x += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + xml::esc_attr(code) + "\"/>";
    }
    x += "</numFmts>";
  }
  x += "<fonts count=\"" + std::to_string(fonts.list.size()) + "\">";
  for (std::size_t i = 0; i < fonts.list.size(); ++i) {
    x += font_xml(fonts.list[i], false, i == 0 && fonts.list[i].name == wb.theme.minor_font);
  }
  x += "</fonts><fills count=\"" + std::to_string(fills.list.size()) + "\">";
  for (const auto& f : fills.list) x += fill_xml(f, false);
  x += "</fills><borders count=\"" + std::to_string(borders.list.size()) + "\">";
  for (const auto& b : borders.list) x += border_xml(b);
  x += "</borders><cellStyleXfs count=\"" + std::to_string(counter) + "\">" + named_xfs + "</cellStyleXfs>";
  x += "<cellXfs count=\"" + std::to_string(count) + "\">" + xfs + "</cellXfs>";
  x += "<cellStyles count=\"" + std::to_string(counter) + "\">" + named + "</cellStyles>";
  x += "<dxfs count=\"" + std::to_string(dxfs.size()) + "\">" + dxf_text + "</dxfs>";
  x += "<tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium2\" defaultPivotStyle=\"PivotStyleLight16\"/>"
       "</styleSheet>";
  return out;
}

}  // namespace tabulex_xlsx::styles
