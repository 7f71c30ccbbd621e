// The streaming writer. Layout state is two flags and a depth: a container's
// "first" flag is only needed while it is the innermost one, since closing a
// child always means its parent already has an element.
#include "support/json/writer.hpp"

#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "support/json/number.hpp"

namespace support::json {
namespace {

constexpr char HEX[] = "0123456789abcdef";

// 1 where a byte must be escaped: control characters, quotation mark, reverse solidus.
constexpr bool needs_escape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

}  // namespace

void append_quoted(std::string& out, std::string_view s) {
  out.push_back('"');
  const char* p = s.data();
  const char* end = p + s.size();
  const char* run = p;
  while (p < end) {
    const auto c = static_cast<unsigned char>(*p);
    if (!needs_escape(c)) {
      ++p;
      continue;
    }
    out.append(run, p);
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      default: {
        const char esc[6] = {'\\', 'u', '0', '0', HEX[c >> 4], HEX[c & 0xF]};
        out.append(esc, 6);
      }
    }
    ++p;
    run = p;
  }
  out.append(run, end);
  out.push_back('"');
}

Writer::Writer(std::string& out, Layout layout) : out_(out), layout_(layout), depth_(0) {}

void Writer::newline_indent(int depth) {
  static constexpr char SPACES[] = "                                                                ";
  out_.push_back('\n');
  std::size_t n = static_cast<std::size_t>(depth) * 2;
  while (n > 0) {
    const std::size_t k = n < sizeof SPACES - 1 ? n : sizeof SPACES - 1;
    out_.append(SPACES, k);
    n -= k;
  }
}

void Writer::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (depth_ == 0) return;
  if (!first_) out_.push_back(',');
  first_ = false;
  if (layout_ == Layout::Pretty) newline_indent(depth_);
}

void Writer::open(char bracket) {
  if (failed()) return;
  before_value();
  out_.push_back(bracket);
  ++depth_;
  first_ = true;
}

void Writer::close(char bracket) {
  if (failed()) return;
  --depth_;
  if (!first_ && layout_ == Layout::Pretty) newline_indent(depth_);
  out_.push_back(bracket);
  first_ = false;
}

void Writer::begin_object() { open('{'); }
void Writer::end_object() { close('}'); }
void Writer::begin_array() { open('['); }
void Writer::end_array() { close(']'); }

void Writer::key(std::string_view k) {
  if (failed()) return;
  before_value();
  append_quoted(out_, k);
  if (layout_ == Layout::Pretty) {
    out_.append(": ");
  } else {
    out_.push_back(':');
  }
  after_key_ = true;
  last_key_.assign(k);
}

void Writer::null() {
  if (failed()) return;
  before_value();
  out_.append("null");
}

void Writer::boolean(bool v) {
  if (failed()) return;
  before_value();
  out_.append(v ? "true" : "false");
}

void Writer::i64(std::int64_t v) {
  if (failed()) return;
  before_value();
  append_i64(out_, v);
}

void Writer::u64(std::uint64_t v) {
  if (failed()) return;
  before_value();
  append_u64(out_, v);
}

void Writer::fail_non_finite(double v) {
  const char* what = std::isnan(v) ? "NaN" : (v > 0 ? "infinity" : "-infinity");
  if (last_key_.empty()) {
    fail(fmt::format("cannot write the non-finite number {} (JSON numbers must be finite)", what));
  } else {
    fail(fmt::format("cannot write the non-finite number {} after key `{}` (JSON numbers must be finite)", what,
                     last_key_));
  }
}

void Writer::f64(double v) {
  if (failed()) return;
  if (!std::isfinite(v)) return fail_non_finite(v);
  before_value();
  append_f64(out_, v);
}

void Writer::f32(float v) {
  if (failed()) return;
  if (!std::isfinite(v)) return fail_non_finite(v);
  before_value();
  append_f32(out_, v);
}

void Writer::string(std::string_view s) {
  if (failed()) return;
  before_value();
  append_quoted(out_, s);
}

void Writer::number_text(std::string_view text) {
  if (failed()) return;
  before_value();
  out_.append(text);
}

void Writer::fail(std::string message) {
  if (failed()) return;
  error_ = Error{std::move(message), 0, 0};
}

}  // namespace support::json
