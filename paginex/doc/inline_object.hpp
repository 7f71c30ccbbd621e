// The objects a paragraph holds, one per U+FFFC of its text. The markers of
// fields, controls, notes, bookmarks, comments and permissions are complete
// records; pictures, graphics, shapes, groups, equations, ruby, positional
// tabs and kept markup are stand-ins until their own subsystems replace them:
// they keep every member they were given (in their declared key order) and
// type only what the document core reads or changes: a shape's text-box
// story, a group's children. A group's nesting comes only from its JSON form,
// whose depth the reader bounds, or from code that checks group_depth().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "paginex/doc/box.hpp"
#include "paginex/doc/control.hpp"
#include "paginex/doc/raw_object.hpp"

namespace paginex_doc::para {

enum class NoteKind : std::uint8_t { Footnote, Endnote };

enum class ObjectKind : std::uint8_t {
  Image,
  Graphic,
  Shape,
  Group,
  Field,
  FieldStart,
  FieldEnd,
  ControlStart,
  ControlEnd,
  NoteRef,
  BookmarkStart,
  BookmarkEnd,
  CommentStart,
  CommentEnd,
  PermStart,
  PermEnd,
  Equation,
  Ruby,
  PositionalTab,
  Opaque,
};

// A stand-in kind: its members in declared key order, as given.
template <ObjectKind K>
struct Kept {
  raw::Object m;
  friend bool operator==(const Kept&, const Kept&) = default;
};
using Image = Kept<ObjectKind::Image>;
using Graphic = Kept<ObjectKind::Graphic>;
using Equation = Kept<ObjectKind::Equation>;
using Ruby = Kept<ObjectKind::Ruby>;
using PositionalTab = Kept<ObjectKind::PositionalTab>;
using Opaque = Kept<ObjectKind::Opaque>;

struct Shape {
  raw::Object m;                       // every member but "story"
  std::optional<std::uint32_t> story;  // the text-box part it shows
  friend bool operator==(const Shape&, const Shape&) = default;
};

struct GroupChild;
struct Group {
  raw::Object m;  // every member but "children"
  std::vector<GroupChild> children;
  friend bool operator==(const Group&, const Group&);
};

struct Field {
  std::string instr;
  std::string result;
  bool locked = false;
  bool dirty = false;
  bool code = false;
  std::string form;
  friend bool operator==(const Field&, const Field&) = default;
};
struct FieldStart {
  std::string instr;
  bool locked = false;
  bool dirty = false;
  friend bool operator==(const FieldStart&, const FieldStart&) = default;
};
struct FieldEnd {
  friend bool operator==(const FieldEnd&, const FieldEnd&) = default;
};
struct ControlStart {
  Box<control::ContentControl> control;
  friend bool operator==(const ControlStart&, const ControlStart&) = default;
};
struct ControlEnd {
  friend bool operator==(const ControlEnd&, const ControlEnd&) = default;
};
struct NoteRef {
  NoteKind kind = NoteKind::Footnote;
  std::uint32_t id = 0;
  std::string custom;
  friend bool operator==(const NoteRef&, const NoteRef&) = default;
};
struct BookmarkStart {
  std::string name;
  friend bool operator==(const BookmarkStart&, const BookmarkStart&) = default;
};
struct BookmarkEnd {
  std::string name;
  friend bool operator==(const BookmarkEnd&, const BookmarkEnd&) = default;
};
struct CommentStart {
  std::uint32_t id = 0;
  friend bool operator==(const CommentStart&, const CommentStart&) = default;
};
struct CommentEnd {
  std::uint32_t id = 0;
  friend bool operator==(const CommentEnd&, const CommentEnd&) = default;
};
struct PermStart {
  std::uint32_t id = 0;
  std::string group;
  std::string editor;
  friend bool operator==(const PermStart&, const PermStart&) = default;
};
struct PermEnd {
  std::uint32_t id = 0;
  friend bool operator==(const PermEnd&, const PermEnd&) = default;
};

// A rectangle of a group member: x, y, width, height in points.
struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
};

class InlineObject {
 public:
  using Variant = std::variant<Image, Graphic, Shape, Group, Field, FieldStart, FieldEnd, ControlStart, ControlEnd,
                               NoteRef, BookmarkStart, BookmarkEnd, CommentStart, CommentEnd, PermStart, PermEnd,
                               Equation, Ruby, PositionalTab, Opaque>;
  static constexpr std::size_t KINDS = std::variant_size_v<Variant>;

  InlineObject() = default;
  template <class T>
  requires std::is_constructible_v<Variant, T&&> InlineObject(T&& v)
      : v(std::forward<T>(v)) {}  // NOLINT: an object is any of its kinds

  Variant v;

  ObjectKind kind() const { return static_cast<ObjectKind>(v.index()); }
  // The "type" tag of a kind ("image" ... "opaque").
  static std::string_view type_name(ObjectKind k);
  template <class T>
  const T* as() const {
    return std::get_if<T>(&v);
  }
  template <class T>
  T* as() {
    return std::get_if<T>(&v);
  }

  // The text that stands for the object in plain text: a field's result, an
  // equation's linear form, a ruby's base text, one tab for a positional tab,
  // kept markup's text; empty for every other kind.
  std::string plain_text() const;

  // Text-box ids: a shape's story when set; for a group, that of each direct
  // child shape that has one, in child order.
  std::vector<std::uint32_t> text_boxes() const;
  // The changeable story slots, set or not: the shape's own, or a group's
  // direct child shapes' (child groups are not entered).
  std::vector<std::optional<std::uint32_t>*> text_box_slots();

  // For a group: the rectangles of its first 1000 children that are not
  // groups, placed at (x, y) with the group scaled to (w, h).
  std::vector<std::pair<Rect, const InlineObject*>> group_rects(float x, float y, float w, float h) const;

  // A shape's drawing-object id ("extra" "id"), 0 when unset.
  std::uint32_t shape_id() const;
  // A drawing object's own size ("w", "h"); non-finite counts as 0.
  std::pair<float, float> size() const;
  // Levels of groups nested in this object (1 for a group of non-groups, 0
  // for anything else); computed without recursion.
  std::size_t group_depth() const;

  friend bool operator==(const InlineObject&, const InlineObject&) = default;
};

struct GroupChild {
  raw::Object m;  // "x", "y" and any other member but "obj"
  Box<InlineObject> obj;
  friend bool operator==(const GroupChild&, const GroupChild&) = default;
};

}  // namespace paginex_doc::para
