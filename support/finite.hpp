// A floating-point number that is never NaN and never infinite. Records keep
// numbers from outside as Finite so that a record which the JSON writer would
// refuse to save cannot exist: a constant is checked when the program is
// compiled, any other value through `of`, which refuses what is not finite.
#pragma once

#include <concepts>
#include <optional>

#include "support/json/codec.hpp"

namespace support {

template <std::floating_point T>
class Finite {
 public:
  constexpr Finite() = default;
  // A constant: Finite<float> m = 0.7f. A non-finite constant does not compile.
  consteval Finite(T v) : v_(v) {
    if (!(v - v == T(0))) throw "a Finite constant must be finite";
  }

  // None for NaN and the infinities.
  static constexpr std::optional<Finite> of(T v) {
    if (!(v - v == T(0))) return std::nullopt;
    Finite f;
    f.v_ = v;
    return f;
  }

  constexpr T value() const { return v_; }

  friend constexpr bool operator==(Finite a, Finite b) { return a.v_ == b.v_; }

 private:
  T v_ = 0;
};

}  // namespace support

// Written as the plain number; the reader already refuses numbers beyond the
// type's range, and `of` stands guard for anything else.
template <std::floating_point T>
struct support::json::Codec<support::Finite<T>> {
  static void write(Writer& w, support::Finite<T> v) { Codec<T>::write(w, v.value()); }
  static bool read(Reader& r, support::Finite<T>& v) {
    T x{};
    if (!Codec<T>::read(r, x)) return false;
    const auto f = support::Finite<T>::of(x);
    if (!f) return r.fail("number out of range");
    v = *f;
    return true;
  }
};
