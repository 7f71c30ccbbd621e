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
#include <variant>

#include "tabulex/core/cell_error.hpp"
#include "tabulex/core/date.hpp"

namespace tabulex_core::value {

class Array;

class Value {
 public:
  // Declaration order matters: it is the variant index and the JSON tag order.
  enum class Kind : uint8_t { Empty, Number, Text, Bool, Error, Array };

  Value() = default;  // Empty
  static Value empty() { return Value(); }
  static Value number(double x) { return Value(Repr(std::in_place_index<1>, x)); }
  static Value text(std::string_view s);
  static Value text(std::string&& s);
  static Value text(const char* s) { return text(std::string_view(s)); }
  static Value boolean(bool b) { return Value(Repr(std::in_place_index<3>, b)); }
  static Value error(CellError e) { return Value(Repr(std::in_place_index<4>, e)); }
  static Value array(Array&& a);
  static Value array(std::shared_ptr<const Array> a);

  Kind kind() const { return static_cast<Kind>(repr_.index()); }
  bool is_empty() const { return kind() == Kind::Empty; }
  bool is_number() const { return kind() == Kind::Number; }
  bool is_text() const { return kind() == Kind::Text; }
  bool is_bool() const { return kind() == Kind::Bool; }
  bool is_error() const { return kind() == Kind::Error; }
  bool is_array() const { return kind() == Kind::Array; }

  // Accessors: the value must hold that variant (checked by std::get).
  double as_number() const { return std::get<1>(repr_); }
  std::string_view as_text() const { return *std::get<2>(repr_); }
  const std::shared_ptr<const std::string>& shared_text() const { return std::get<2>(repr_); }
  bool as_bool() const { return std::get<3>(repr_); }
  CellError as_error() const { return std::get<4>(repr_); }
  const Array& as_array() const { return *std::get<5>(repr_); }
  const std::shared_ptr<const Array>& shared_array() const { return std::get<5>(repr_); }

  // A copy; for an array, its top-left element (recursively for nested arrays).
  Value scalar() const;

  std::expected<double, CellError> to_number() const { return to_number_in(date::DateSystem::D1900); }
  std::expected<double, CellError> to_number_in(date::DateSystem system) const;
  std::expected<bool, CellError> to_bool() const;
  std::expected<std::string, CellError> to_text() const;
  // Never fails: errors show their literal; an array whose top-left element is an error shows "".
  std::string display() const;

  friend bool operator==(const Value& a, const Value& b);

 private:
  using Repr = std::variant<std::monostate, double, std::shared_ptr<const std::string>, bool,
                            CellError, std::shared_ptr<const Array>>;
  explicit Value(Repr r) : repr_(std::move(r)) {}
  Repr repr_;
};

// The variant name ("Empty", "Number", ...): the JSON tag and diagnostic name.
std::string_view kind_name(Value::Kind k);

}  // namespace tabulex_core::value
