// Streaming JSON reader: a pull tokenizer over text held in memory. Record
// codecs ask for the next token ("an object begins", "next key", "a u32") and
// the reader checks the grammar as it goes; nothing is built that the caller
// does not ask for. Invariants: nesting is bounded by MAX_DEPTH (deep input is
// an error, never deep recursion); strings from byte input are checked to be
// valid UTF-8; the first error sticks and carries the line and column where
// reading stopped.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "support/json/error.hpp"

namespace support::json {

// What the next value is, judged by its first character.
enum class Kind : unsigned char { Null, Bool, Number, String, Array, Object, End, Invalid };

// A value read over but not interpreted yet (an adjacently tagged content met
// before its tag): the span of its well-formed text in the input.
struct Held {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// A JSON number as read: an integer that fits 64 bits keeps its exact value.
struct Number {
  enum class Type : unsigned char { Unsigned, Signed, Float } type = Type::Unsigned;
  std::uint64_t u = 0;    // Unsigned
  std::int64_t i = 0;     // Signed (negative)
  double f = 0;           // Float, and every other type's value as a double
  std::string_view text;  // as written
};

class Reader {
 public:
  static constexpr int MAX_DEPTH = 128;

  // Bytes of a file: every string must be valid UTF-8.
  static Reader from_bytes(std::string_view bytes) { return Reader(bytes, true); }
  // Text already decoded (held in a std::string the program made), trusted
  // to be valid UTF-8.
  static Reader from_text(std::string_view text) { return Reader(text, false); }
  // The reader keeps a view of its input: a temporary string would dangle.
  template <class S>
  requires std::same_as<S, std::string>
  static Reader from_bytes(S&&) = delete;
  template <class S>
  requires std::same_as<S, std::string>
  static Reader from_text(S&&) = delete;

  // Skips white space and tells what comes next (End at the end of input).
  Kind peek();

  // Objects: begin_object fails with an invalid-type error naming `expected`
  // when the next value is not an object. next_member yields each key (the
  // value must then be read or skipped) and returns false at the closing "}"
  // or on an error; tell the two apart with failed().
  bool begin_object(std::string_view expected);
  bool next_member(std::string_view& key);

  // Arrays, in the same way: next_element returns true when an element
  // follows and false at "]" or on an error.
  bool begin_array(std::string_view expected);
  bool next_element();
  // Closes an array of a known length whose elements have all been read: a
  // further element fails with "trailing characters".
  bool end_array();
  // Closes an object of a known number of members (an externally tagged
  // enumeration's one-member object).
  bool end_object();

  // Scalars. Each fails with an invalid-type error when the next value has
  // another type; `expected` words what the caller wanted.
  bool read_null(std::string_view expected = "unit");
  bool read_bool(bool& out);
  bool read_number(Number& out, std::string_view expected = "a number");
  bool read_f64(double& out);
  bool read_f32(float& out);
  template <class T>
  requires std::integral<T> &&(!std::same_as<T, bool>)bool read_int(T& out);
  // read_str's view stays valid until the next call on the reader.
  bool read_str(std::string_view& out, std::string_view expected = "a string");
  bool read_string(std::string& out, std::string_view expected = "a string");

  // Whether the next value is an object whose first member has this key
  // (written without escapes); reads nothing. Lets internally tagged values
  // whose tag comes first be read in one pass.
  bool next_key_is(std::string_view key);

  // Reads over one value of any form, checking it is well-formed.
  bool skip();
  // Reads over one value and keeps its span for replay().
  bool hold(Held& out);
  // Reads a held value with `read(Reader&)`, as if it stood here.
  template <class F>
  bool replay(const Held& held, F&& read);

  // After the top-level value only white space may follow.
  bool finish();

  // Errors, worded as the reader's usual texts; each returns false so that a
  // codec can `return r.missing_field("t");`.
  bool fail(std::string message);         // at the current position
  bool fail_at_key(std::string message);  // just after the last key read
  bool missing_field(std::string_view name);
  bool duplicate_field(std::string_view name);
  bool unknown_variant(std::string_view name, std::span<const std::string_view> variants);
  // Reads over the offending value to describe it ("invalid type: null,
  // expected struct Sheet").
  bool invalid_type(std::string_view expected);
  bool invalid_length(std::size_t length, std::string_view expected);
  bool invalid_value(std::string_view unexpected, std::string_view expected);

  bool failed() const { return failed_; }
  const Error& error() const { return error_; }

  int depth() const { return depth_; }
  // Offset of the reading position in the input (for held values).
  std::size_t offset() const { return static_cast<std::size_t>(p_ - base_); }

 private:
  Reader(std::string_view text, bool check_utf8);

  void skip_ws() {
    while (p_ < end_) {
      const char c = *p_;
      if (c == ' ' && end_ - p_ >= 8) {
        // Indentation of pretty-printed files comes in long runs of spaces.
        std::uint64_t w;
        std::memcpy(&w, p_, 8);
        if (w == 0x2020202020202020ULL) {
          p_ += 8;
          continue;
        }
      }
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
      ++p_;
    }
  }
  bool fail_at(const char* at, std::string message);
  bool enter(char bracket);
  bool close_container();
  // Moves to the next member or element of the innermost container: true
  // when one follows, false at its closing bracket or on an error.
  bool advance(char closing, const char* eof_text, const char* comma_text);
  bool parse_string(std::string_view& out);
  bool parse_escape(const char*& p);
  bool parse_literal(std::string_view word);
  bool parse_number(Number& out);
  std::string describe_next();  // the unexpected value, for invalid_type
  bool int_out_of_range(const Number& n, std::string_view expected);
  bool invalid_type_of_number(const Number& n, std::string_view expected);

  const char* base_;
  const char* p_;
  const char* end_;
  const char* key_end_ = nullptr;  // just after the last key read, where key errors point
  int depth_ = 0;
  bool first_ = true;  // the innermost open container has had no element yet
  bool check_utf8_;
  bool failed_ = false;
  char kinds_[MAX_DEPTH + 2] = {};  // '{' or '[' for each open level
  std::string scratch_;             // decoded strings that had escapes
  Error error_;
};

// Expected-type names of the integer types, as the errors quote them.
template <class T>
constexpr std::string_view int_name() {
  if constexpr (std::is_same_v<T, std::uint8_t>)
    return "u8";
  else if constexpr (std::is_same_v<T, std::uint16_t>)
    return "u16";
  else if constexpr (std::is_same_v<T, std::uint32_t>)
    return "u32";
  else if constexpr (std::is_same_v<T, std::uint64_t>)
    return "u64";
  else if constexpr (std::is_same_v<T, std::int8_t>)
    return "i8";
  else if constexpr (std::is_same_v<T, std::int16_t>)
    return "i16";
  else if constexpr (std::is_same_v<T, std::int32_t>)
    return "i32";
  else if constexpr (std::is_same_v<T, std::int64_t>)
    return "i64";
  else if constexpr (std::is_unsigned_v<T>)
    return "usize";
  else
    return "isize";
}

template <class T>
requires std::integral<T> &&(!std::same_as<T, bool>)bool Reader::read_int(T& out) {
  constexpr std::string_view name = int_name<T>();
  Number n;
  if (!read_number(n, name)) return false;
  if (n.type == Number::Type::Float) return invalid_type_of_number(n, name);
  if (n.type == Number::Type::Unsigned) {
    if (n.u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return int_out_of_range(n, name);
    out = static_cast<T>(n.u);
    return true;
  }
  if constexpr (std::is_unsigned_v<T>) {
    return int_out_of_range(n, name);
  } else {
    if (n.i < static_cast<std::int64_t>(std::numeric_limits<T>::min())) return int_out_of_range(n, name);
    out = static_cast<T>(n.i);
    return true;
  }
}

template <class F>
bool Reader::replay(const Held& held, F&& read) {
  const char* saved_p = p_;
  const char* saved_end = end_;
  const bool saved_first = first_;
  p_ = base_ + held.begin;
  end_ = base_ + held.end;
  const bool ok = read(*this);
  p_ = saved_p;
  end_ = saved_end;
  first_ = saved_first;
  return ok && !failed_;
}

}  // namespace support::json
