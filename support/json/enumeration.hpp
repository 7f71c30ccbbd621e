// Externally tagged enumerations. A variant without content is the bare
// string of its name; readers also take a one-member object naming it with
// the value null. A variant with content is an object whose one member is
// named after the variant. Names match byte for byte.
//
// An enumeration without content gets its codec from a `json_enum` function
// found by argument-dependent lookup, naming the variants in declared order
// (the value of the i-th name is static_cast<E>(i)):
//   constexpr auto json_enum(const CalcMode*) {
//     return support::json::enumeration<CalcMode>("CalcMode", {"Automatic", "Manual"});
//   }
// Enumerations with content write their own codec with read_tag() below.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "support/json/codec.hpp"

namespace support::json {

namespace detail {
bool invalid_enum_type(Reader& r, std::string_view name);
void unnamed_enum_value(Writer& w, std::string_view name, std::size_t index);
}  // namespace detail

// The tag of an externally tagged value, as read by read_tag.
struct Tag {
  std::string_view name;  // valid until the next read: match it first
  bool object = false;    // the object form: its content follows, then end_tag()
};

// Reads the tag: a string (unit form) or the key of a one-member object.
// Another value fails as "invalid type: ..., expected enum {name}".
bool read_tag(Reader& r, Tag& tag, std::string_view enum_name);
// Closes the object form after the content: the object must hold one member.
bool end_tag(Reader& r, const Tag& tag);
// The content of a unit variant: null in the object form, nothing otherwise.
bool read_unit_content(Reader& r, const Tag& tag);
// A variant that needs content was given as a bare string:
// "invalid type: unit variant, expected {expected}".
bool content_missing(Reader& r, std::string_view expected);

template <class E, std::size_t N>
class Enumeration {
 public:
  constexpr Enumeration(std::string_view name, const std::string_view (&names)[N]) : name_(name) {
    for (std::size_t i = 0; i < N; ++i) names_[i] = names[i];
  }

  std::string_view name() const { return name_; }
  std::span<const std::string_view> names() const { return names_; }

  // The index of `name`, or N.
  std::size_t find(std::string_view name) const {
    for (std::size_t i = 0; i < N; ++i) {
      if (names_[i] == name) return i;
    }
    return N;
  }

  void write(Writer& w, E v) const {
    const auto i = static_cast<std::size_t>(v);
    if (i >= N) return detail::unnamed_enum_value(w, name_, i);
    w.string(names_[i]);
  }

  bool read(Reader& r, E& v) const {
    Tag tag;
    if (!read_tag(r, tag, name_)) return false;
    const std::size_t i = find(tag.name);
    if (i == N) return r.unknown_variant(tag.name, names_);
    v = static_cast<E>(i);
    return read_unit_content(r, tag) && end_tag(r, tag);
  }

 private:
  std::string_view name_;
  std::array<std::string_view, N> names_{};
};

template <class E, std::size_t N>
constexpr Enumeration<E, N> enumeration(std::string_view name, const std::string_view (&names)[N]) {
  return Enumeration<E, N>(name, names);
}

template <class E>
concept HasEnum = requires {
  json_enum(static_cast<const E*>(nullptr));
};

template <class E>
requires HasEnum<E>
struct Codec<E> {
  static constexpr auto ENUM = json_enum(static_cast<const E*>(nullptr));
  static void write(Writer& w, E v) { ENUM.write(w, v); }
  static bool read(Reader& r, E& v) { return ENUM.read(r, v); }
};

}  // namespace support::json
