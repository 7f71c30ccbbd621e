// Value construction, conversions and structural equality. Conversions look
// through arrays to their top-left element and pass errors through unchanged.
#include "tabulex/core/value.hpp"

#include <memory>

#include "support/text.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/core/number_text.hpp"
#include "tabulex/core/parse.hpp"

namespace tabulex_core::value {

Value Value::text(std::string_view s) { return text(std::make_shared<const std::string>(s)); }

Value Value::text(std::string&& s) { return text(std::make_shared<const std::string>(std::move(s))); }

Value Value::text(std::shared_ptr<const std::string> s) {
  if (!s) s = std::make_shared<const std::string>();
  Value v;
  v.kind_ = Kind::Text;
  std::construct_at(&v.text_, std::move(s));
  return v;
}

Value Value::array(Array&& a) { return array(std::make_shared<const Array>(std::move(a))); }

Value Value::array(std::shared_ptr<const Array> a) {
  // An array value always holds an array: a missing one stands for #VALUE!.
  if (!a) a = std::make_shared<const Array>(Array::scalar(Value::error(CellError::Value)));
  Value v;
  v.kind_ = Kind::Array;
  std::construct_at(&v.array_, std::move(a));
  return v;
}

const std::shared_ptr<const std::string>& Value::shared_text() const {
  static const auto EMPTY = std::make_shared<const std::string>();
  return kind_ == Kind::Text ? text_ : EMPTY;
}

const std::shared_ptr<const Array>& Value::shared_array() const {
  static const auto NOT_ARRAY = std::make_shared<const Array>(Array::scalar(Value::error(CellError::Value)));
  return kind_ == Kind::Array ? array_ : NOT_ARRAY;
}

void Value::reset() noexcept {
  if (kind_ == Kind::Text) std::destroy_at(&text_);
  if (kind_ == Kind::Array) std::destroy_at(&array_);
  kind_ = Kind::Empty;
}

void Value::copy_from(const Value& o) noexcept {
  switch (o.kind_) {
    case Kind::Empty: break;
    case Kind::Number: number_ = o.number_; break;
    case Kind::Text: std::construct_at(&text_, o.text_); break;
    case Kind::Bool: bool_ = o.bool_; break;
    case Kind::Error: error_ = o.error_; break;
    case Kind::Array: std::construct_at(&array_, o.array_); break;
  }
  kind_ = o.kind_;
}

void Value::move_from(Value&& o) noexcept {
  switch (o.kind_) {
    case Kind::Text: std::construct_at(&text_, std::move(o.text_)); break;
    case Kind::Array: std::construct_at(&array_, std::move(o.array_)); break;
    default: copy_from(o); break;
  }
  kind_ = o.kind_;
  o.reset();
}

// Nested arrays are bounded by their JSON reader's depth limit, so the walk
// down top-left elements is a plain loop.
static const Value& top_left(const Value& v) {
  const Value* at = &v;
  while (at->is_array()) at = &at->as_array().data().front();
  return *at;
}

Value Value::scalar() const { return top_left(*this); }

std::expected<double, CellError> Value::to_number_in(date::DateSystem system) const {
  const Value& v = top_left(*this);
  switch (v.kind()) {
    case Kind::Empty: return 0.0;
    case Kind::Number: return v.as_number();
    case Kind::Text: {
      const auto r = parse::parse_numeric(support::text::trim(v.as_text()), system);
      if (!r) return std::unexpected(CellError::Value);
      return r->value;
    }
    case Kind::Bool: return v.as_bool() ? 1.0 : 0.0;
    case Kind::Error: return std::unexpected(v.as_error());
    case Kind::Array: break;
  }
  return std::unexpected(CellError::Value);
}

std::expected<bool, CellError> Value::to_bool() const {
  const Value& v = top_left(*this);
  switch (v.kind()) {
    case Kind::Empty: return false;
    case Kind::Number: return v.as_number() != 0.0;  // NaN gives TRUE
    case Kind::Text:
      if (support::text::iequals_ascii(v.as_text(), "true")) return true;
      if (support::text::iequals_ascii(v.as_text(), "false")) return false;
      return std::unexpected(CellError::Value);
    case Kind::Bool: return v.as_bool();
    case Kind::Error: return std::unexpected(v.as_error());
    case Kind::Array: break;
  }
  return std::unexpected(CellError::Value);
}

std::expected<std::string, CellError> Value::to_text() const {
  const Value& v = top_left(*this);
  switch (v.kind()) {
    case Kind::Empty: return std::string();
    case Kind::Number: return number_to_text(v.as_number());
    case Kind::Text: return std::string(v.as_text());
    case Kind::Bool: return std::string(v.as_bool() ? "TRUE" : "FALSE");
    case Kind::Error: return std::unexpected(v.as_error());
    case Kind::Array: break;
  }
  return std::unexpected(CellError::Value);
}

std::string Value::display() const {
  if (is_error()) return std::string(error_literal(as_error()));
  auto t = to_text();
  return t ? std::move(*t) : std::string();
}

bool operator==(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Value::Kind::Empty: return true;
    case Value::Kind::Number: return a.as_number() == b.as_number();
    case Value::Kind::Text: return a.shared_text() == b.shared_text() || a.as_text() == b.as_text();
    case Value::Kind::Bool: return a.as_bool() == b.as_bool();
    case Value::Kind::Error: return a.as_error() == b.as_error();
    case Value::Kind::Array:
      // Element comparison recurses into nested arrays; their depth is bounded at construction
      // by the JSON reader's nesting limit.
      return a.shared_array() == b.shared_array() || a.as_array() == b.as_array();
  }
  return false;
}

std::string_view kind_name(Value::Kind k) {
  static constexpr std::string_view NAMES[] = {"Empty", "Number", "Text", "Bool", "Error", "Array"};
  return NAMES[static_cast<int>(k)];
}

}  // namespace tabulex_core::value
