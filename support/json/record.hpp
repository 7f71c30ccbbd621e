// Declaring a record's JSON form once: its name and its fields in declared
// order, each with its key, its member, whether reading requires it, whether
// writing leaves it out, and the codec of its value. From that one list the
// writer writes the keys in order and the reader takes the object form (keys
// in any order, unknown keys skipped, duplicates and missing keys refused) and
// the array form (the values in declared order).
//
// A type gets this codec by a `json_record` function found by argument-
// dependent lookup (declare it next to the type):
//   constexpr auto json_record(const CellRef*) {
//     using support::json::field;
//     return support::json::record<CellRef>("CellRef", field("row", &CellRef::row),
//                                                      field("col", &CellRef::col));
//   }
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "support/json/codec.hpp"
#include "support/json/internal.hpp"

namespace support::json {

// How reading treats a missing field.
enum class Presence : unsigned char {
  Required,   // missing in the object or the array form: an error
  Optional,   // missing in the object form: left absent; required in the array form
  Defaulted,  // missing in either form: the member keeps its default
};

// When writing leaves a field out.
enum class Omit : unsigned char { Never, IfEmpty, IfAbsent };

template <class T>
inline constexpr bool is_optional_v = false;
template <class T>
inline constexpr bool is_optional_v<std::optional<T>> = true;

template <class T, class M, class C = Codec<M>>
struct Field {
  using Owner = T;
  using Member = M;
  using CodecType = C;

  std::string_view key;
  M T::*member;
  Presence presence = Presence::Required;
  Omit omit = Omit::Never;

  // May be missing in either form; the member then keeps the value it had
  // in the default-constructed record.
  constexpr Field defaulted() const { return with_presence(Presence::Defaulted); }
  // Must be present in both forms, even for an optional member.
  constexpr Field required() const { return with_presence(Presence::Required); }
  // Not written when the member is empty (a container) or absent (an optional
  // or a pointer). Such a field is usually defaulted() as well.
  constexpr Field omit_if_empty() const { return with_omit(Omit::IfEmpty); }
  constexpr Field omit_if_absent() const { return with_omit(Omit::IfAbsent); }
  // The member's value is written and read by codec C2 instead of Codec<M>.
  template <class C2>
  constexpr Field<T, M, C2> with() const {
    return Field<T, M, C2>{key, member, presence, omit};
  }

 private:
  constexpr Field with_presence(Presence p) const {
    Field f = *this;
    f.presence = p;
    return f;
  }
  constexpr Field with_omit(Omit o) const {
    Field f = *this;
    f.omit = o;
    return f;
  }
};

// A field; an std::optional member is Optional (serde's rule: missing means
// absent in the object form), any other member Required.
template <class T, class M>
constexpr Field<T, M> field(std::string_view key, M T::*member) {
  return Field<T, M>{key, member, is_optional_v<M> ? Presence::Optional : Presence::Required, Omit::Never};
}

namespace detail {
bool invalid_struct_type(Reader& r, std::string_view name);
bool invalid_struct_length(Reader& r, std::size_t length, std::string_view name, std::size_t size);

template <class M>
bool is_omitted(const M& m, Omit omit) {
  if (omit == Omit::IfEmpty) {
    if constexpr (requires {
                    { m.empty() } -> std::convertible_to<bool>;
                  })
      return m.empty();
  }
  if (omit == Omit::IfAbsent) {
    if constexpr (requires { static_cast<bool>(m); }) return !static_cast<bool>(m);
  }
  return false;
}
}  // namespace detail

template <class T, class... F>
class Record {
 public:
  static constexpr std::size_t SIZE = sizeof...(F);

  constexpr Record(std::string_view name, F... fields)
      : name_(name), fields_(fields...), keys_{fields.key...}, presence_{fields.presence...} {}

  std::string_view name() const { return name_; }

  void write(Writer& w, const T& v) const {
    w.begin_object();
    std::apply([&](const auto&... f) { (write_field(w, v, f), ...); }, fields_);
    w.end_object();
  }

  bool read(Reader& r, T& v) const {
    switch (r.peek()) {
      case Kind::Object: return read_object(r, v);
      case Kind::Array: return read_array(r, v);
      default: return detail::invalid_struct_type(r, name_);
    }
  }

  // The record as the content of an internally tagged variant (internal.hpp):
  // its members around the tag, or its values after the tag in the array
  // form. `variant` names it in length errors ("InlineObject::Image").
  bool read_rest(Reader& r, T& v, Rest rest, std::string_view tag_key, std::string_view variant) const {
    if (rest == Rest::Elements) {
      for (std::size_t i = 0; i < SIZE; ++i) {
        if (!r.next_element()) {
          if (r.failed()) return false;
          for (std::size_t j = i; j < SIZE; ++j) {
            if (presence_[j] != Presence::Defaulted) return invalid_variant_length(r, i, variant, SIZE);
          }
          return true;
        }
        if (!read_field(i, r, v, std::index_sequence_for<F...>{})) return false;
      }
      std::size_t extra = 0;
      while (r.next_element()) {
        if (!r.skip()) return false;
        ++extra;
      }
      return !r.failed() && (extra == 0 || invalid_variant_length(r, SIZE + extra, variant, SIZE));
    }
    std::array<bool, SIZE> seen{};
    std::size_t hint = 0;
    const bool ok = read_tagged_members(r, rest, tag_key, [&](Reader& rr, std::string_view key) {
      const std::size_t i = find(key, hint);
      if (i == SIZE) return rr.skip();
      if (seen[i]) return rr.duplicate_field(keys_[i]);
      seen[i] = true;
      hint = i + 1;
      return read_field(i, rr, v, std::index_sequence_for<F...>{});
    });
    if (!ok) return false;
    for (std::size_t i = 0; i < SIZE; ++i) {
      if (!seen[i] && presence_[i] == Presence::Required) return r.missing_field(keys_[i]);
    }
    return true;
  }

  // Index of the field with this key, or SIZE. Keys usually come in declared
  // order, so the field after the previous one is tried first.
  std::size_t find(std::string_view key, std::size_t hint) const {
    if (hint < SIZE && keys_[hint] == key) return hint;
    for (std::size_t i = 0; i < SIZE; ++i) {
      if (keys_[i] == key) return i;
    }
    return SIZE;
  }

 private:
  template <class Fd>
  static void write_field(Writer& w, const T& v, const Fd& f) {
    const auto& m = v.*(f.member);
    if (f.omit != Omit::Never && detail::is_omitted(m, f.omit)) return;
    w.key(f.key);
    Fd::CodecType::write(w, m);
  }

  template <std::size_t... I>
  bool read_field(std::size_t i, Reader& r, T& v, std::index_sequence<I...>) const {
    bool ok = false;
    (void)((i == I ? (ok = read_one<I>(r, v), true) : false) || ...);
    return ok;
  }

  template <std::size_t I>
  bool read_one(Reader& r, T& v) const {
    const auto& f = std::get<I>(fields_);
    using Fd = std::remove_cvref_t<decltype(f)>;
    return Fd::CodecType::read(r, v.*(f.member));
  }

  bool read_object(Reader& r, T& v) const {
    if (!r.begin_object("")) return false;
    std::array<bool, SIZE> seen{};
    std::size_t hint = 0;
    std::string_view key;
    while (r.next_member(key)) {
      const std::size_t i = find(key, hint);
      if (i == SIZE) {
        if (!r.skip()) return false;
        continue;
      }
      if (seen[i]) return r.duplicate_field(keys_[i]);
      seen[i] = true;
      hint = i + 1;
      if (!read_field(i, r, v, std::index_sequence_for<F...>{})) return false;
    }
    if (r.failed()) return false;
    for (std::size_t i = 0; i < SIZE; ++i) {
      if (!seen[i] && presence_[i] == Presence::Required) return r.missing_field(keys_[i]);
    }
    return true;
  }

  bool read_array(Reader& r, T& v) const {
    if (!r.begin_array("")) return false;
    for (std::size_t i = 0; i < SIZE; ++i) {
      if (!r.next_element()) {
        if (r.failed()) return false;
        // The array ended early: the first later field that may not be
        // missing decides the error; defaulted ones keep their defaults.
        for (std::size_t j = i; j < SIZE; ++j) {
          if (presence_[j] != Presence::Defaulted) return detail::invalid_struct_length(r, j, name_, SIZE);
        }
        return true;
      }
      if (!read_field(i, r, v, std::index_sequence_for<F...>{})) return false;
    }
    return r.end_array();
  }

  std::string_view name_;
  std::tuple<F...> fields_;
  std::array<std::string_view, SIZE> keys_;
  std::array<Presence, SIZE> presence_;
};

// record<T>("Name", field(...), ...): the declaration json_record returns.
template <class T, class... F>
constexpr Record<T, F...> record(std::string_view name, F... fields) {
  return Record<T, F...>(name, fields...);
}

template <class T>
concept HasRecord = requires {
  json_record(static_cast<const T*>(nullptr));
};

template <class T>
requires HasRecord<T>
struct Codec<T> {
  static constexpr auto RECORD = json_record(static_cast<const T*>(nullptr));
  static void write(Writer& w, const T& v) { RECORD.write(w, v); }
  static bool read(Reader& r, T& v) { return RECORD.read(r, v); }
};

}  // namespace support::json
