// The value of a cell or expression: Empty, Number, Text, Bool, Error or Array.
// Values are immutable once built. Text and Array contents are shared through
// atomically reference-counted holders, so copying a value never copies
// characters or elements. `==` is exact and structural; the tolerant, case-
// folding order lives in compare.hpp.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "tabulex/core/cell_error.hpp"
#include "tabulex/core/date.hpp"

namespace tabulex_core::value {

class Array;

class Value {
 public:
  // Declaration order matters: it is the JSON tag order and the variant numbering.
  enum class Kind : uint8_t { Empty, Number, Text, Bool, Error, Array };

  Value() noexcept {}  // Empty
  Value(const Value& other) noexcept { copy_from(other); }
  Value(Value&& other) noexcept { move_from(std::move(other)); }
  Value& operator=(const Value& other) noexcept {
    if (this != &other) {
      Value copy(other);
      reset();
      move_from(std::move(copy));
    }
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      reset();
      move_from(std::move(other));
    }
    return *this;
  }
  ~Value() { reset(); }

  static Value empty() { return Value(); }
  static Value number(double x) noexcept {
    Value v;
    v.kind_ = Kind::Number;
    v.number_ = x;
    return v;
  }
  static Value text(std::string_view s);
  static Value text(std::string&& s);
  static Value text(const char* s) { return text(std::string_view(s)); }
  static Value text(std::shared_ptr<const std::string> s);
  static Value boolean(bool b) noexcept {
    Value v;
    v.kind_ = Kind::Bool;
    v.bool_ = b;
    return v;
  }
  static Value error(CellError e) noexcept {
    Value v;
    v.kind_ = Kind::Error;
    v.error_ = e;
    return v;
  }
  static Value array(Array&& a);
  static Value array(std::shared_ptr<const Array> a);

  Kind kind() const { return kind_; }
  bool is_empty() const { return kind_ == Kind::Empty; }
  bool is_number() const { return kind_ == Kind::Number; }
  bool is_text() const { return kind_ == Kind::Text; }
  bool is_bool() const { return kind_ == Kind::Bool; }
  bool is_error() const { return kind_ == Kind::Error; }
  bool is_array() const { return kind_ == Kind::Array; }

  // Accessors of the content: the value must hold that variant. Asked of
  // another variant they give 0, "", FALSE or #VALUE! rather than undefined
  // behaviour; `as_array` and `shared_array` need an array.
  double as_number() const { return kind_ == Kind::Number ? number_ : 0.0; }
  std::string_view as_text() const { return kind_ == Kind::Text ? std::string_view(*text_) : ""; }
  const std::shared_ptr<const std::string>& shared_text() const;
  bool as_bool() const { return kind_ == Kind::Bool && bool_; }
  CellError as_error() const { return kind_ == Kind::Error ? error_ : CellError::Value; }
  const Array& as_array() const { return *shared_array(); }
  const std::shared_ptr<const Array>& shared_array() const;

  // A copy; for an array, its top-left element (recursively for nested arrays).
  Value scalar() const;

  [[nodiscard]] std::expected<double, CellError> to_number() const { return to_number_in(date::DateSystem::D1900); }
  [[nodiscard]] std::expected<double, CellError> to_number_in(date::DateSystem system) const;
  [[nodiscard]] std::expected<bool, CellError> to_bool() const;
  [[nodiscard]] std::expected<std::string, CellError> to_text() const;
  // Never fails: errors show their literal; an array whose top-left element is an error shows "".
  std::string display() const;

  friend bool operator==(const Value& a, const Value& b);

 private:
  void reset() noexcept;
  void copy_from(const Value& other) noexcept;
  void move_from(Value&& other) noexcept;

  Kind kind_ = Kind::Empty;
  union {
    double number_;
    bool bool_;
    CellError error_;
    std::shared_ptr<const std::string> text_;
    std::shared_ptr<const Array> array_;
  };
};

// The variant name ("Empty", "Number", ...): the JSON tag and diagnostic name.
std::string_view kind_name(Value::Kind k);

}  // namespace tabulex_core::value
