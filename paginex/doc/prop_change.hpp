// One tracked formatting change: the position of its revision in the
// document's revision list and the complete formatting from before the
// change, a record of the owner's own type. Owners hold at most one, on the
// heap (`ChangeBox<T>`), copied deeply and compared by content. Nesting through "old" is bounded by the JSON reader's
// depth limit wherever a change comes from outside.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include "support/json/record.hpp"

namespace paginex_doc::props {

template <class T>
struct PropChange {
  std::uint32_t rev = 0;
  T old{};

  friend bool operator==(const PropChange&, const PropChange&) = default;
};

// "rev" then "old", both required; the array form is [rev, old].
template <class T>
constexpr auto json_record(const PropChange<T>*) {
  using support::json::field;
  return support::json::record<PropChange<T>>("PropChange", field("rev", &PropChange<T>::rev),
                                              field("old", &PropChange<T>::old));
}

// An owner's optional change on the heap. Unlike std::optional it works with
// the owner still incomplete, which a record holding its own previous
// formatting needs.
template <class T>
class ChangeBox {
 public:
  ChangeBox() = default;
  ChangeBox(PropChange<T> c) : p_(std::make_unique<PropChange<T>>(std::move(c))) {}  // NOLINT: like optional
  ChangeBox(const ChangeBox& o) : p_(o.p_ ? std::make_unique<PropChange<T>>(*o.p_) : nullptr) {}
  ChangeBox(ChangeBox&&) noexcept = default;
  ChangeBox& operator=(const ChangeBox& o) {
    if (this != &o) p_ = o.p_ ? std::make_unique<PropChange<T>>(*o.p_) : nullptr;
    return *this;
  }
  ChangeBox& operator=(ChangeBox&&) noexcept = default;
  ~ChangeBox() = default;

  explicit operator bool() const { return p_ != nullptr; }
  bool has_value() const { return p_ != nullptr; }
  void reset() { p_.reset(); }
  PropChange<T>& emplace() {
    p_ = std::make_unique<PropChange<T>>();
    return *p_;
  }

  // The change; the box must hold one.
  PropChange<T>& operator*() {
    assert(p_);
    return *p_;
  }
  const PropChange<T>& operator*() const {
    assert(p_);
    return *p_;
  }
  PropChange<T>* operator->() { return &**this; }
  const PropChange<T>* operator->() const { return &**this; }

  friend bool operator==(const ChangeBox& a, const ChangeBox& b) {
    if (!a.p_ || !b.p_) return !a.p_ && !b.p_;
    return *a.p_ == *b.p_;
  }

 private:
  std::unique_ptr<PropChange<T>> p_;
};

}  // namespace paginex_doc::props

// Written as the change, or null when absent; null reads as absent.
template <class T>
struct support::json::Codec<paginex_doc::props::ChangeBox<T>> {
  static void write(Writer& w, const paginex_doc::props::ChangeBox<T>& v) {
    if (!v) return w.null();
    Codec<paginex_doc::props::PropChange<T>>::write(w, *v);
  }
  static bool read(Reader& r, paginex_doc::props::ChangeBox<T>& v) {
    if (r.peek() == Kind::Null) {
      v.reset();
      return r.read_null();
    }
    return Codec<paginex_doc::props::PropChange<T>>::read(r, v.emplace());
  }
};
