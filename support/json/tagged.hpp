// Externally tagged unions held as std::variant: an alternative without
// content (an empty type) is the bare string of its name, any other is a
// one-member object {"Name": content}. The content of an alternative is a
// record (its fields) or, for a type that declares `json_newtype`, the one
// value it wraps:
//   struct FillColor { Color color; };
//   constexpr auto json_newtype(const FillColor*) { return &FillColor::color; }
// A bare string naming an alternative with content, an object with a second
// member and a name outside the list fail the read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "support/json/codec.hpp"
#include "support/json/enumeration.hpp"

namespace support::json {

template <class A>
concept HasNewtype = requires {
  json_newtype(static_cast<const A*>(nullptr));
};

// A type that wraps one value is written and read as that value.
template <class A>
requires HasNewtype<A>
struct Codec<A> {
  static constexpr auto MEMBER = json_newtype(static_cast<const A*>(nullptr));
  using Member = std::remove_cvref_t<decltype(std::declval<const A&>().*MEMBER)>;
  static void write(Writer& w, const A& v) { Codec<Member>::write(w, v.*MEMBER); }
  static bool read(Reader& r, A& v) { return Codec<Member>::read(r, v.*MEMBER); }
};

// V is a std::variant; names[i] names its i-th alternative.
template <class V, std::size_t N>
struct TaggedVariant {
  static void write(Writer& w, const V& v, const std::string_view (&names)[N]) {
    std::visit(
        [&](const auto& alt) {
          using A = std::remove_cvref_t<decltype(alt)>;
          const std::string_view name = names[v.index()];
          if constexpr (std::is_empty_v<A>) {
            w.string(name);
          } else {
            w.begin_object();
            w.key(name);
            Codec<A>::write(w, alt);
            w.end_object();
          }
        },
        v);
  }

  static bool read(Reader& r, V& v, std::string_view enum_name, const std::string_view (&names)[N]) {
    Tag tag;
    if (!read_tag(r, tag, enum_name)) return false;
    const std::size_t i = static_cast<std::size_t>(std::find(names, names + N, tag.name) - names);
    if (i == N) return r.unknown_variant(tag.name, names);
    return read_alt(r, v, tag, i, std::make_index_sequence<N>{});
  }

 private:
  template <std::size_t... I>
  static bool read_alt(Reader& r, V& v, const Tag& tag, std::size_t i, std::index_sequence<I...>) {
    bool ok = false;
    (void)((i == I ? (ok = read_one<I>(r, v, tag), true) : false) || ...);
    return ok;
  }

  template <std::size_t I>
  static bool read_one(Reader& r, V& v, const Tag& tag) {
    using A = std::variant_alternative_t<I, V>;
    auto& alt = v.template emplace<I>();
    if constexpr (std::is_empty_v<A>) {
      return read_unit_content(r, tag) && end_tag(r, tag);
    } else {
      if (!tag.object) return content_missing(r, HasNewtype<A> ? "newtype variant" : "struct variant");
      return Codec<A>::read(r, alt) && end_tag(r, tag);
    }
  }
};

}  // namespace support::json
