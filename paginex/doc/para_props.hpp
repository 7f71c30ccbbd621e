// The paragraph-formatting record of paragraphs, styles, the sheet's
// defaults and tracked changes: 41 optional fields, absent meaning inherited
// and a present false, 0 or empty list overriding what lies below. As with
// character formatting, the fields live in one shared block copied on
// write: an empty record is a null pointer and a copy costs a reference.
// Lengths are finite points, so every record writes and reads back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paginex/doc/color.hpp"
#include "paginex/doc/para_values.hpp"
#include "paginex/doc/prop_change.hpp"
#include "paginex/doc/text_frame.hpp"
#include "support/finite.hpp"

namespace paginex_doc::props {

class ParaProps;

// clang-format off
// The 41 fields in declaration order (also the JSON and diagnostic order):
// X(member, "jsonKey").
#define PAGINEX_PARA_FIELDS(X)                      \
  X(style, "style")                                 \
  X(align, "align")                                 \
  X(indent_left, "indentLeft")                      \
  X(indent_right, "indentRight")                    \
  X(indent_first, "indentFirst")                    \
  X(indent_left_chars, "indentLeftChars")           \
  X(indent_right_chars, "indentRightChars")         \
  X(indent_first_chars, "indentFirstChars")         \
  X(space_before, "spaceBefore")                    \
  X(space_after, "spaceAfter")                      \
  X(space_before_auto, "spaceBeforeAuto")           \
  X(space_after_auto, "spaceAfterAuto")             \
  X(line_spacing, "lineSpacing")                    \
  X(contextual_spacing, "contextualSpacing")        \
  X(mirror_indents, "mirrorIndents")                \
  X(keep_next, "keepNext")                          \
  X(keep_lines, "keepLines")                        \
  X(page_break_before, "pageBreakBefore")           \
  X(widow_control, "widowControl")                  \
  X(outline_level, "outlineLevel")                  \
  X(numbering, "numbering")                         \
  X(tabs, "tabs")                                   \
  X(shading, "shading")                             \
  X(borders, "borders")                             \
  X(suppress_hyphens, "suppressHyphens")            \
  X(suppress_line_numbers, "suppressLineNumbers")   \
  X(bidi, "bidi")                                   \
  X(drop_cap, "dropCap")                            \
  X(drop_cap_margin, "dropCapMargin")               \
  X(drop_cap_distance, "dropCapDistance")           \
  X(drop_cap_font, "dropCapFont")                   \
  X(frame, "frame")                                 \
  X(kinsoku, "kinsoku")                             \
  X(word_wrap, "wordWrap")                          \
  X(overflow_punct, "overflowPunct")                \
  X(top_line_punct, "topLinePunct")                 \
  X(auto_space_de, "autoSpaceDE")                   \
  X(auto_space_dn, "autoSpaceDN")                   \
  X(num_change, "numChange")                        \
  X(fmt_change, "fmtChange")                        \
  X(snap_to_grid, "snapToGrid")
// clang-format on

struct ParaFields {
  using Length = support::Finite<float>;
  std::optional<std::string> style;
  std::optional<Align> align;
  std::optional<Length> indent_left;
  std::optional<Length> indent_right;
  std::optional<Length> indent_first;
  std::optional<Length> indent_left_chars;
  std::optional<Length> indent_right_chars;
  std::optional<Length> indent_first_chars;
  std::optional<Length> space_before;
  std::optional<Length> space_after;
  std::optional<bool> space_before_auto;
  std::optional<bool> space_after_auto;
  std::optional<LineSpacing> line_spacing;
  std::optional<bool> contextual_spacing;
  std::optional<bool> mirror_indents;
  std::optional<bool> keep_next;
  std::optional<bool> keep_lines;
  std::optional<bool> page_break_before;
  std::optional<bool> widow_control;
  std::optional<std::uint8_t> outline_level;
  std::optional<NumRef> numbering;
  std::optional<std::vector<TabStop>> tabs;
  std::optional<Rgb> shading;
  std::optional<Borders> borders;
  std::optional<bool> suppress_hyphens;
  std::optional<bool> suppress_line_numbers;
  std::optional<bool> bidi;
  std::optional<std::uint8_t> drop_cap;
  std::optional<bool> drop_cap_margin;
  std::optional<Length> drop_cap_distance;
  std::optional<std::string> drop_cap_font;
  std::optional<TextFrame> frame;
  std::optional<bool> kinsoku;
  std::optional<bool> word_wrap;
  std::optional<bool> overflow_punct;
  std::optional<bool> top_line_punct;
  std::optional<bool> auto_space_de;
  std::optional<bool> auto_space_dn;
  std::optional<NumChange> num_change;
  ChangeBox<ParaProps> fmt_change;
  std::optional<bool> snap_to_grid;

  bool operator==(const ParaFields&) const;
};

class ParaProps {
 public:
  ParaProps() = default;

  const ParaFields& fields() const;
  // Changes the fields through `change`, copying a shared block first; a
  // record left with nothing set becomes empty again.
  template <class F>
  void edit(F&& change) {
    ParaFields f = p_ ? *p_ : ParaFields{};
    change(f);
    assign(std::move(f));
  }
  void assign(ParaFields f);

  bool is_empty() const { return !p_; }

  std::optional<std::string> style() const { return fields().style; }
  void set_style(std::optional<std::string_view> v);
  // The list reference ("numbering").
  std::optional<NumRef> num() const { return fields().numbering; }
  void set_num(std::optional<NumRef> v);

  // Each formatting field present in `patch` replaces this record's whole;
  // the two change records are never touched.
  void overlay(const ParaProps& patch);
  static ParaProps overlaid(ParaProps r, const ParaProps& patch);
  // Without num_change and fmt_change.
  ParaProps formatting() const;
  // Each character-unit indent whose flag is set becomes a present 0, so
  // that point indents set with it override inherited character indents.
  void cancel_char_indents(bool left, bool right, bool first);

  std::string compact() const;

  const std::shared_ptr<const ParaFields>& shared() const { return p_; }
  void share(std::shared_ptr<const ParaFields> p) { p_ = std::move(p); }

  friend bool operator==(const ParaProps& a, const ParaProps& b) {
    return a.p_ == b.p_ || (a.p_ && b.p_ && *a.p_ == *b.p_);
  }

 private:
  std::shared_ptr<const ParaFields> p_;
};

std::string to_string(const ParaProps& p);

}  // namespace paginex_doc::props

// The object of the present members ("{}" when empty) or the array of all 41
// in order; "struct ParaProps" in type errors.
template <>
struct support::json::Codec<paginex_doc::props::ParaProps> {
  static void write(Writer& w, const paginex_doc::props::ParaProps& p);
  static bool read(Reader& r, paginex_doc::props::ParaProps& p);
};
