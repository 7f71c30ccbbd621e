// The character-formatting record of runs, paragraph marks, styles, list
// levels and tracked changes: 43 optional fields, absent meaning inherited
// and a present "off" value (false, None, empty text) overriding what lies
// below. The fields live in one shared, immutable block that is copied on
// write, so an empty record is a null pointer, a copy costs a reference and
// equal records read from a file share one block. Lengths are finite points:
// a number that is not finite never enters, so every record writes and reads
// back. Copies are deep in effect: no change to one record shows in another.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "paginex/doc/border.hpp"
#include "paginex/doc/char_values.hpp"
#include "paginex/doc/color.hpp"
#include "paginex/doc/east_asian.hpp"
#include "paginex/doc/ligatures.hpp"
#include "paginex/doc/prop_change.hpp"
#include "paginex/doc/text_effects.hpp"
#include "support/finite.hpp"

namespace paginex_doc::props {

class CharProps;
using Length = support::Finite<float>;

// clang-format off
// The 43 fields in declaration order (also the JSON and diagnostic order):
// X(member, "jsonKey").
#define PAGINEX_CHAR_FIELDS(X)            \
  X(style, "style")                       \
  X(font, "font")                         \
  X(sym_font, "symFont")                  \
  X(size, "size")                         \
  X(bold, "bold")                         \
  X(italic, "italic")                     \
  X(underline, "underline")               \
  X(underline_color, "underlineColor")    \
  X(strike, "strike")                     \
  X(double_strike, "doubleStrike")        \
  X(color, "color")                       \
  X(highlight, "highlight")               \
  X(shading, "shading")                   \
  X(border, "border")                     \
  X(vert_align, "vertAlign")              \
  X(caps, "caps")                         \
  X(small_caps, "smallCaps")              \
  X(hidden, "hidden")                     \
  X(spacing, "spacing")                   \
  X(scale, "scale")                       \
  X(position, "position")                 \
  X(kern, "kern")                         \
  X(ligatures, "ligatures")               \
  X(outline, "outline")                   \
  X(shadow, "shadow")                     \
  X(emboss, "emboss")                     \
  X(engrave, "engrave")                   \
  X(text_effects, "textEffects")          \
  X(lang, "lang")                         \
  X(no_proof, "noProof")                  \
  X(rtl, "rtl")                           \
  X(cs, "cs")                             \
  X(font_cs, "fontCs")                    \
  X(font_ea, "fontEa")                    \
  X(size_cs, "sizeCs")                    \
  X(bold_cs, "boldCs")                    \
  X(italic_cs, "italicCs")                \
  X(lang_bidi, "langBidi")                \
  X(east_asian_layout, "eastAsianLayout") \
  X(link, "link")                         \
  X(ins, "ins")                           \
  X(del, "del")                           \
  X(fmt_change, "fmtChange")
// clang-format on

struct CharFields {
  std::optional<std::string> style;
  std::optional<std::string> font;
  std::optional<std::string> sym_font;
  std::optional<Length> size;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<Underline> underline;
  std::optional<Rgb> underline_color;
  std::optional<bool> strike;
  std::optional<bool> double_strike;
  std::optional<TextColor> color;
  std::optional<Highlight> highlight;
  std::optional<Rgb> shading;
  std::optional<Border> border;
  std::optional<VertAlign> vert_align;
  std::optional<bool> caps;
  std::optional<bool> small_caps;
  std::optional<bool> hidden;
  std::optional<Length> spacing;
  std::optional<Length> scale;
  std::optional<Length> position;
  std::optional<Length> kern;
  std::optional<Ligatures> ligatures;
  std::optional<bool> outline;
  std::optional<bool> shadow;
  std::optional<bool> emboss;
  std::optional<bool> engrave;
  std::optional<wordart::TextEffects> text_effects;
  std::optional<std::string> lang;
  std::optional<bool> no_proof;
  std::optional<bool> rtl;
  std::optional<bool> cs;
  std::optional<std::string> font_cs;
  std::optional<std::string> font_ea;
  std::optional<Length> size_cs;
  std::optional<bool> bold_cs;
  std::optional<bool> italic_cs;
  std::optional<std::string> lang_bidi;
  std::optional<EastAsianLayout> east_asian_layout;
  std::optional<std::string> link;
  std::optional<std::uint32_t> ins;  // position in the document's revision list
  std::optional<std::uint32_t> del;
  ChangeBox<CharProps> fmt_change;

  bool operator==(const CharFields&) const;
};

class CharProps {
 public:
  CharProps() = default;

  // The fields (all absent for an empty record).
  const CharFields& fields() const;
  // Changes the fields through `change`; the block is copied first when
  // shared, and a record left with nothing set becomes empty again.
  template <class F>
  void edit(F&& change) {
    CharFields f = p_ ? *p_ : CharFields{};
    change(f);
    assign(std::move(f));
  }
  void assign(CharFields f);

  // No field present, the non-formatting ones included.
  bool is_empty() const { return !p_; }

  // Accessors of the fields the document core works with.
  std::optional<std::string> style() const { return fields().style; }
  std::optional<std::string> font() const { return fields().font; }
  std::optional<std::string> sym_font() const { return fields().sym_font; }
  std::optional<std::string> link() const { return fields().link; }
  std::optional<std::uint32_t> ins() const { return fields().ins; }
  std::optional<std::uint32_t> del() const { return fields().del; }
  bool has_fmt_change() const { return fields().fmt_change.has_value(); }
  void set_style(std::optional<std::string_view> v);
  void set_font(std::optional<std::string_view> v);
  void set_sym_font(std::optional<std::string_view> v);
  void set_link(std::optional<std::string_view> v);
  void set_ins(std::optional<std::uint32_t> v);
  void set_del(std::optional<std::uint32_t> v);
  // Takes `other`'s insertion and deletion marks and tracked change.
  void set_revision_marks(const CharProps& other);

  // Each field present in `patch` replaces this record's whole, except text
  // effects, which are merged effect by effect.
  void overlay(const CharProps& patch);
  static CharProps overlaid(CharProps r, const CharProps& patch);
  // The same on a working set of fields, for folding many layers (style
  // resolution) without a shared block per step.
  static void overlay_into(CharFields& f, const CharProps& patch);
  // `r` without the fields equal to the base's.
  static CharProps minus(CharProps r, const CharProps& base);
  // Without link, ins, del and fmt_change: the previous formatting a tracked
  // change stores.
  CharProps formatting() const;
  // Only sym_font, link, ins, del and fmt_change.
  CharProps cleared() const;
  static CharProps without_symbol(CharProps r);
  // Without the hyperlink, and without a "Hyperlink" style that came with it.
  CharProps unlinked() const;
  // The symbol font when it holds more than white space, else the font.
  std::optional<std::string_view> shown_font() const;

  // Compact JSON text: the members in declaration order, "{}" when empty.
  std::string compact() const;

  // Readers share one block among equal records.
  const std::shared_ptr<const CharFields>& shared() const { return p_; }
  void share(std::shared_ptr<const CharFields> p) { p_ = std::move(p); }

  friend bool operator==(const CharProps& a, const CharProps& b) {
    return a.p_ == b.p_ || (a.p_ && b.p_ && *a.p_ == *b.p_);
  }

 private:
  std::shared_ptr<const CharFields> p_;
};

// "CharProps { style: Some(\"Strong\"), font: None, ... }": every field by
// name; texts quoted with JSON escapes so different records never print
// alike, and 0 and −0 print alike.
std::string to_string(const CharProps& c);

}  // namespace paginex_doc::props

template <>
struct support::json::Codec<paginex_doc::props::CharFields> {
  static void write(Writer& w, const paginex_doc::props::CharFields& f);
  static bool read(Reader& r, paginex_doc::props::CharFields& f);
};

// The object of the present members ("{}" when empty), or the array of all
// 43 in order; "struct CharProps" in type errors.
template <>
struct support::json::Codec<paginex_doc::props::CharProps> {
  static void write(Writer& w, const paginex_doc::props::CharProps& c);
  static bool read(Reader& r, paginex_doc::props::CharProps& c);
};
