// Value ordering. Text comparison folds case one character at a time (ICU's
// simple mapping plus the one unconditional multi-character lower-case
// mapping, U+0130) and stops at the first difference, so it never builds
// lower-cased copies.
#include "tabulex/core/compare.hpp"

#include <unicode/uchar.h>

#include <cmath>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/core/number_text.hpp"

namespace tabulex_core::value {
namespace {

template <class T>
Ordering order_of(T a, T b) {
  if (a < b) return Ordering::Less;
  if (b < a) return Ordering::Greater;
  return Ordering::Equal;
}

// Yields the code points of a text's full lower-case mapping one at a time.
class LowerChars {
 public:
  explicit LowerChars(std::string_view s) : s_(s) {}
  bool done() const { return pending_ == 0 && pos_ >= s_.size(); }
  char32_t next() {
    if (pending_ != 0) {
      const char32_t c = pending_;
      pending_ = 0;
      return c;
    }
    const auto b = static_cast<unsigned char>(s_[pos_]);
    if (b < 0x80) {
      ++pos_;
      return static_cast<char32_t>(support::text::ascii_lower(static_cast<char>(b)));
    }
    const char32_t c = support::utf8::decode(s_, pos_);
    if (c == 0x0130) {  // LATIN CAPITAL LETTER I WITH DOT ABOVE lower-cases to i + U+0307
      pending_ = 0x0307;
      return U'i';
    }
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
  char32_t pending_ = 0;
};

int rank(Value::Kind k) {
  switch (k) {
    case Value::Kind::Number: return 0;
    case Value::Kind::Text: return 1;
    case Value::Kind::Bool: return 2;
    case Value::Kind::Error: return 3;
    case Value::Kind::Empty: return 4;
    case Value::Kind::Array: return 5;
  }
  return 5;
}

// Empty against a number, text or truth value stands for 0, "" or FALSE.
Ordering empty_against(const Value& other) {
  switch (other.kind()) {
    case Value::Kind::Number: return compare_numbers(0.0, other.as_number());
    case Value::Kind::Text: return other.as_text().empty() ? Ordering::Equal : Ordering::Less;
    case Value::Kind::Bool: return other.as_bool() ? Ordering::Less : Ordering::Equal;
    default: return order_of(rank(Value::Kind::Empty), rank(other.kind()));
  }
}

}  // namespace

Ordering compare_numbers(double a, double b) {
  if (a == b) return Ordering::Equal;
  const double d = std::fabs(a - b);
  const double m = std::fmax(std::fabs(a), std::fabs(b));
  if (d > m * 1e-13) return order_of(a, b);
  return order_of(round15(a), round15(b));
}

std::string lower_text(std::string_view text) {
  std::string out(text);
  // Most texts are ASCII: lower-cased in place, byte for byte.
  bool ascii = true;
  for (char& c : out) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
    c = support::text::ascii_lower(c);
  }
  if (ascii) return out;
  out.clear();
  for (LowerChars chars(text); !chars.done();) support::utf8::append(out, chars.next());
  return out;
}

Ordering compare_text(std::string_view a, std::string_view b) {
  LowerChars x(a);
  LowerChars y(b);
  while (!x.done() && !y.done()) {
    const char32_t cx = x.next();
    const char32_t cy = y.next();
    if (cx != cy) return cx < cy ? Ordering::Less : Ordering::Greater;
  }
  if (x.done() && y.done()) return Ordering::Equal;
  return x.done() ? Ordering::Less : Ordering::Greater;
}

Ordering compare(const Value& a, const Value& b) {
  const Value::Kind ka = a.kind();
  const Value::Kind kb = b.kind();
  if (ka == kb) {
    switch (ka) {
      case Value::Kind::Number: return compare_numbers(a.as_number(), b.as_number());
      case Value::Kind::Text: return compare_text(a.as_text(), b.as_text());
      case Value::Kind::Bool: return order_of(a.as_bool(), b.as_bool());
      case Value::Kind::Error: return order_of(error_type_number(a.as_error()), error_type_number(b.as_error()));
      case Value::Kind::Empty:
      case Value::Kind::Array: return Ordering::Equal;
    }
  }
  if (ka == Value::Kind::Empty) return empty_against(b);
  if (kb == Value::Kind::Empty) return reverse(empty_against(a));
  return order_of(rank(ka), rank(kb));
}

Ordering sort_compare(const Value& a, const Value& b) {
  if (a.is_empty()) return b.is_empty() ? Ordering::Equal : Ordering::Greater;
  if (b.is_empty()) return Ordering::Less;
  if (a.is_error() && b.is_error()) return Ordering::Equal;
  return compare(a, b);
}

}  // namespace tabulex_core::value
