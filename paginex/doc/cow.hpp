// A shared, copy-on-write value: copying shares it, mut() copies it first
// when anything else holds it. The stores of a document live in these, so a
// snapshot costs a reference per store, not a copy of the store.
#pragma once

#include <memory>
#include <utility>

namespace paginex_doc {

template <class T>
class Cow {
 public:
  Cow() : p_(std::make_shared<T>()) {}
  Cow(T v) : p_(std::make_shared<T>(std::move(v))) {}  // NOLINT: a value becomes its holder

  const T& get() const { return *p_; }
  const T& operator*() const { return *p_; }
  const T* operator->() const { return p_.get(); }

  // Exclusive access; the value is copied first when it is shared.
  T& mut() {
    if (p_.use_count() != 1) p_ = std::make_shared<T>(*p_);
    // Values are always made non-const (make_shared<T>), so the sole holder
    // may change one.
    return const_cast<T&>(*p_);
  }

  bool shares(const Cow& o) const { return p_ == o.p_; }

  friend bool operator==(const Cow& a, const Cow& b) { return a.p_ == b.p_ || *a.p_ == *b.p_; }

 private:
  std::shared_ptr<const T> p_;
};

}  // namespace paginex_doc
