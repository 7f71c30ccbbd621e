// Streaming JSON writer: appends tokens to a caller's growable buffer, pretty
// (two spaces per level, one member or element per line, ": " after keys, "[]"
// and "{}" for empty containers, no final line break) or compact. It keeps no
// tree; its state is the nesting depth and whether the open container is
// still empty. The first failure (a non-finite number) sticks: later calls
// write nothing and the caller reports error().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/json/error.hpp"

namespace support::json {

enum class Layout { Pretty, Compact };

class Writer {
 public:
  // Appends to `out`, which may already hold text. A document nested in
  // another (a workbook inside a compound file) is written with the outer
  // document's writer, after its member key, so that it is indented in place.
  explicit Writer(std::string& out, Layout layout = Layout::Pretty);

  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  // A member's key; the member's value must follow.
  void key(std::string_view k);

  void null();
  void boolean(bool v);
  void i64(std::int64_t v);
  void u64(std::uint64_t v);
  // Non-finite numbers fail the writer: a file must read back.
  void f64(double v);
  void f32(float v);
  void string(std::string_view s);  // UTF-8; only the escapes JSON requires
  // A number as the reader met it (Number::text): kept digit for digit.
  void number_text(std::string_view text);

  // Records the first failure; the writer then ignores further calls.
  void fail(std::string message);
  bool failed() const { return error_.has_value(); }
  const std::optional<Error>& error() const { return error_; }

  int depth() const { return depth_; }
  std::string& out() { return out_; }

 private:
  void before_value();
  void open(char bracket);
  void close(char bracket);
  void newline_indent(int depth);
  void fail_non_finite(double v);

  std::string& out_;
  Layout layout_;
  int depth_;
  bool first_ = true;       // the open container has no element yet
  bool after_key_ = false;  // a key was written; its value comes next
  std::string last_key_;    // named in the non-finite number error
  std::optional<Error> error_;
};

// Appends `s` as a JSON string literal (quotes included).
void append_quoted(std::string& out, std::string_view s);

}  // namespace support::json
