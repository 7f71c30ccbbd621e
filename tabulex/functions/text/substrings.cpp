// Substrings and lengths, substitution, replacement and repetition, spaces and
// control characters, exact comparison and the pass-through rows. Positions
// are characters; byte offsets are found by walking lead bytes only.
#include <algorithm>
#include <cmath>

#include "tabulex/functions/text/text.hpp"

namespace tabulex_functions::text {
namespace {

// A character count or start position read as a number: truncated, capped at
// MAX_COUNT. Callers have checked the lower bound.
size_t capped(double x) { return static_cast<size_t>(std::min(std::trunc(x), MAX_COUNT)); }

// Occurrences of `old` in `s` from the left, without overlap; stops counting at `limit`.
size_t occurrences(std::string_view s, std::string_view old, size_t limit) {
  size_t n = 0;
  for (size_t at = s.find(old); at != std::string_view::npos && n < limit; at = s.find(old, at + old.size())) ++n;
  return n;
}

// MID's and REPLACE's text, start position (from 1) and character count
// (from 0), each checked as soon as it is read. Only the first error stands.
struct Cut {
  std::string text;
  size_t start = 0;  // 0-based, capped
  size_t count = 0;
};
Cut read_cut(Reader& r) {
  Cut c;
  c.text = r.text();
  const double start = r.num();
  if (r.check(start >= 1, CellError::Value)) c.start = capped(start) - 1;
  const double n = r.num();
  if (r.check(n >= 0, CellError::Value)) c.count = capped(n);
  return c;
}

}  // namespace

Res<Value> left(Args args) {
  Reader r(args);
  const std::string s = r.text();
  const double n = r.num_or(1);
  if (!r.check(n >= 0, CellError::Value)) return r.unexpected();
  return Value::text(std::string_view(s).substr(0, byte_offset(s, capped(n))));
}

Res<Value> right(Args args) {
  Reader r(args);
  const std::string s = r.text();
  const double n = r.num_or(1);
  if (!r.check(n >= 0, CellError::Value)) return r.unexpected();
  const size_t chars = util::char_count(s);
  const size_t keep = std::min(chars, capped(n));
  return Value::text(std::string_view(s).substr(byte_offset(s, chars - keep)));
}

Res<Value> mid(Args args) {
  Reader r(args);
  const Cut c = read_cut(r);
  if (r.failed()) return r.unexpected();
  const std::string_view rest = std::string_view(c.text).substr(byte_offset(c.text, c.start));
  return Value::text(rest.substr(0, byte_offset(rest, c.count)));
}

Res<Value> len(Args args) {
  Reader r(args);
  const std::string s = r.text();
  if (r.failed()) return r.unexpected();
  return Value::number(static_cast<double>(util::char_count(s)));
}

Res<Value> replace(Args args) {
  Reader r(args);
  const Cut c = read_cut(r);
  const std::string repl = r.text();
  if (r.failed()) return r.unexpected();
  const std::string& s = c.text;
  const size_t chars = util::char_count(s);
  const size_t prefix = std::min(c.start, chars);
  const size_t suffix = std::min(prefix + c.count, chars);
  std::string out(s, 0, byte_offset(s, prefix));
  out += repl;
  out.append(s, byte_offset(s, suffix));
  return check_len(std::move(out));
}

Res<Value> identity(Args args) {
  Reader r(args);
  std::string s = r.text();
  if (r.failed()) return r.unexpected();
  return Value::text(std::move(s));
}

Res<Value> substitute(Args args) {
  Reader r(args);
  const std::string s = r.text(), old = r.text(), repl = r.text();
  std::optional<size_t> instance;
  if (r.given()) {
    const double k = r.num();
    if (r.check(k >= 1, CellError::Value)) instance = capped(k);
  }
  if (r.failed()) return r.unexpected();
  if (old.empty()) return Value::text(s);
  if (instance) {
    size_t at = s.find(old);
    for (size_t k = 1; at != std::string::npos && k < *instance; ++k) at = s.find(old, at + old.size());
    if (at == std::string::npos) return Value::text(s);
    std::string out(s, 0, at);
    out += repl;
    out.append(s, at + old.size());
    return check_len(std::move(out));
  }
  if (repl.size() > old.size()) {
    // The whole result's size, known before building it.
    const size_t limit = (MAX_JOIN_BYTES - std::min(s.size(), MAX_JOIN_BYTES)) / (repl.size() - old.size()) + 1;
    if (occurrences(s, old, limit) >= limit) return Err(CellError::Value);
  }
  std::string out;
  size_t from = 0;
  for (size_t at = s.find(old); at != std::string::npos; at = s.find(old, from)) {
    out.append(s, from, at - from);
    out += repl;
    from = at + old.size();
  }
  out.append(s, from);
  return check_len(std::move(out));
}

Res<Value> rept(Args args) {
  Reader r(args);
  const std::string s = r.text();
  const double times = r.num();
  if (!r.check(times >= 0, CellError::Value)) return r.unexpected();
  const double n = std::trunc(times);
  if (s.empty() || n == 0) return Value::text("");
  // Checked before building: a non-empty text bounds the count below MAX_CHARS.
  if (static_cast<double>(util::char_count(s)) * n > static_cast<double>(MAX_CHARS)) return Err(CellError::Value);
  const auto count = static_cast<size_t>(n);
  std::string out;
  out.reserve(s.size() * count);
  for (size_t i = 0; i < count; ++i) out += s;
  return Value::text(std::move(out));
}

Res<Value> trim(Args args) {
  Reader r(args);
  const std::string s = r.text();
  if (r.failed()) return r.unexpected();
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ') {
      ++i;
      continue;
    }
    const size_t end = std::min(s.find(' ', i), s.size());
    if (!out.empty()) out += ' ';
    out.append(s, i, end - i);
    i = end;
  }
  return Value::text(std::move(out));
}

Res<Value> clean(Args args) {
  Reader r(args);
  std::string s = r.text();
  if (r.failed()) return r.unexpected();
  // U+0000..U+001F are single bytes that never occur inside a longer sequence.
  std::erase_if(s, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  return Value::text(std::move(s));
}

Res<Value> exact(Args args) {
  Reader r(args);
  const std::string a = r.text(), b = r.text();
  if (r.failed()) return r.unexpected();
  return Value::boolean(a == b);
}

Res<Value> t(Args args) {
  Reader r(args);
  Value v = r.scalar();
  if (r.failed()) return r.unexpected();
  if (v.is_error()) return Err(v.as_error());
  return v.is_text() ? std::move(v) : Value::text("");
}

}  // namespace tabulex_functions::text
