// Codec<T>: how a type is written to a Writer and read from a Reader, with
// the codecs of the standard types every record is made of. A codec is a
// struct with two static functions:
//   static void write(Writer&, const T&);
//   static bool read(Reader&, T&);   // false: the reader holds the error
// read() fills a default-constructed T. Records and enumerations get their
// codec from a declaration (record.hpp, enumeration.hpp); anything else
// specializes Codec.
#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/json/reader.hpp"
#include "support/json/writer.hpp"

namespace support::json {

template <class T, class Enable = void>
struct Codec;

// Shorthands that pick the codec by type.
template <class T>
void write(Writer& w, const T& v) {
  Codec<T>::write(w, v);
}
template <class T>
bool read(Reader& r, T& v) {
  return Codec<T>::read(r, v);
}

namespace detail {
template <class T, class Range>
void write_elements(Writer& w, const Range& items) {
  w.begin_array();
  for (const auto& e : items) Codec<T>::write(w, e);
  w.end_array();
}

// Out-of-line error helpers, so that templates stay free of formatting code.
bool invalid_tuple_length(Reader& r, std::size_t length, std::size_t size);
bool invalid_array_length(Reader& r, std::size_t length, std::size_t size);
bool invalid_numeric_key(Reader& r);
bool numeric_key_out_of_range(Reader& r, std::string_view key, std::string_view type);
}  // namespace detail

template <>
struct Codec<bool> {
  static void write(Writer& w, bool v) { w.boolean(v); }
  static bool read(Reader& r, bool& v) { return r.read_bool(v); }
};

template <class T>
requires std::integral<T> &&(!std::same_as<T, bool>)&&(!std::same_as<T, char>)struct Codec<T> {
  static void write(Writer& w, T v) {
    if constexpr (std::is_signed_v<T>) {
      w.i64(v);
    } else {
      w.u64(v);
    }
  }
  static bool read(Reader& r, T& v) { return r.read_int(v); }
};

template <>
struct Codec<double> {
  static void write(Writer& w, double v) { w.f64(v); }
  static bool read(Reader& r, double& v) { return r.read_f64(v); }
};

template <>
struct Codec<float> {
  static void write(Writer& w, float v) { w.f32(v); }
  static bool read(Reader& r, float& v) { return r.read_f32(v); }
};

template <>
struct Codec<std::string> {
  static void write(Writer& w, const std::string& v) { w.string(v); }
  static bool read(Reader& r, std::string& v) { return r.read_string(v); }
};

// An optional value: null when absent, and null reads as absent.
template <class T>
struct Codec<std::optional<T>> {
  static void write(Writer& w, const std::optional<T>& v) {
    if (v) {
      Codec<T>::write(w, *v);
    } else {
      w.null();
    }
  }
  static bool read(Reader& r, std::optional<T>& v) {
    if (r.peek() == Kind::Null) {
      v.reset();
      return r.read_null();
    }
    return Codec<T>::read(r, v.emplace());
  }
};

// A shared record is written in full where it is held; reading gives a new,
// unshared one. A null pointer is written as null.
template <class T>
struct Codec<std::shared_ptr<T>> {
  using Plain = std::remove_const_t<T>;
  static void write(Writer& w, const std::shared_ptr<T>& v) {
    if (v) {
      Codec<Plain>::write(w, *v);
    } else {
      w.null();
    }
  }
  static bool read(Reader& r, std::shared_ptr<T>& v) {
    auto fresh = std::make_shared<Plain>();
    if (!Codec<Plain>::read(r, *fresh)) return false;
    v = std::move(fresh);
    return true;
  }
};

template <class T, class A>
struct Codec<std::vector<T, A>> {
  static void write(Writer& w, const std::vector<T, A>& v) { detail::write_elements<T>(w, v); }
  static bool read(Reader& r, std::vector<T, A>& v) {
    if (!r.begin_array("a sequence")) return false;
    while (r.next_element()) {
      T e{};
      if (!Codec<T>::read(r, e)) return false;
      v.push_back(std::move(e));
    }
    return !r.failed();
  }
};

// A fixed-length array (the theme's twelve colours).
template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
  static void write(Writer& w, const std::array<T, N>& v) { detail::write_elements<T>(w, v); }
  static bool read(Reader& r, std::array<T, N>& v) {
    if (!r.begin_array("an array")) return false;
    for (std::size_t i = 0; i < N; ++i) {
      if (!r.next_element()) return !r.failed() && detail::invalid_array_length(r, i, N);
      if (!Codec<T>::read(r, v[i])) return false;
    }
    return r.end_array();
  }
};

// A pair is a two-element array ([name, style] of the named cell styles).
template <class A, class B>
struct Codec<std::pair<A, B>> {
  static void write(Writer& w, const std::pair<A, B>& v) {
    w.begin_array();
    Codec<A>::write(w, v.first);
    Codec<B>::write(w, v.second);
    w.end_array();
  }
  static bool read(Reader& r, std::pair<A, B>& v) {
    if (!r.begin_array("a tuple of size 2")) return false;
    if (!r.next_element()) return !r.failed() && detail::invalid_tuple_length(r, 0, 2);
    if (!Codec<A>::read(r, v.first)) return false;
    if (!r.next_element()) return !r.failed() && detail::invalid_tuple_length(r, 1, 2);
    if (!Codec<B>::read(r, v.second)) return false;
    return r.end_array();
  }
};

// Maps are objects. Keys are text, or integers written as decimal text; a
// key met twice keeps the later entry.
template <class K>
struct MapKey;

template <>
struct MapKey<std::string> {
  static std::string_view text(const std::string& k, std::string&) { return k; }
  static bool parse(Reader&, std::string_view s, std::string& k) {
    k.assign(s);
    return true;
  }
};

template <class K>
requires std::integral<K> &&(!std::same_as<K, bool>)struct MapKey<K> {
  static std::string_view text(K k, std::string& buf) {
    char tmp[24];
    const auto res = std::to_chars(tmp, tmp + sizeof tmp, k);
    buf.assign(tmp, res.ptr);
    return buf;
  }
  static bool parse(Reader& r, std::string_view s, K& k) {
    // Plain decimal digits as the writer writes them: no sign, no spaces, no
    // leading zeros.
    const bool negative = !s.empty() && s[0] == '-';
    const std::string_view digits = negative ? s.substr(1) : s;
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return detail::invalid_numeric_key(r);
    for (char c : digits) {
      if (c < '0' || c > '9') return detail::invalid_numeric_key(r);
    }
    const auto res = std::from_chars(s.data(), s.data() + s.size(), k);
    if (res.ec != std::errc{}) return detail::numeric_key_out_of_range(r, s, int_name<K>());
    return true;
  }
};

template <class K, class V, class C, class A>
struct Codec<std::map<K, V, C, A>> {
  static void write(Writer& w, const std::map<K, V, C, A>& m) {
    std::string buf;
    w.begin_object();
    for (const auto& [k, v] : m) {
      w.key(MapKey<K>::text(k, buf));
      Codec<V>::write(w, v);
    }
    w.end_object();
  }
  static bool read(Reader& r, std::map<K, V, C, A>& m) {
    if (!r.begin_object("a map")) return false;
    std::string_view key;
    while (r.next_member(key)) {
      K k{};
      if (!MapKey<K>::parse(r, key, k)) return false;
      V v{};
      if (!Codec<V>::read(r, v)) return false;
      // Our writer writes keys in ascending order, so appending at the end
      // is the common case and costs no search.
      if (m.empty() || m.key_comp()(std::prev(m.end())->first, k)) {
        m.emplace_hint(m.end(), std::move(k), std::move(v));
      } else {
        m.insert_or_assign(std::move(k), std::move(v));
      }
    }
    return !r.failed();
  }
};

}  // namespace support::json
