// The pull tokenizer. Positions are byte offsets into the input; the line and
// column of an error are computed only when an error is raised. Scanning of
// string bodies, the hot loop on model files, works eight bytes at a time.
#include "support/json/reader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "support/json/number.hpp"
#include "support/json/writer.hpp"
#include "support/utf8.hpp"

namespace support::json {
namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// True when any byte of `w` is a quotation mark, a reverse solidus, a control
// character or (with `high`) a byte above 0x7F.
inline bool has_special(std::uint64_t w, bool high) {
  constexpr std::uint64_t ONES = 0x0101010101010101ULL;
  constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
  const std::uint64_t quote = w ^ (ONES * '"');
  const std::uint64_t slash = w ^ (ONES * '\\');
  std::uint64_t hit = ((quote - ONES) & ~quote) | ((slash - ONES) & ~slash) | ((w - ONES * 0x20) & ~w);
  if (high) hit |= w;
  return (hit & HIGHS) != 0;
}

inline bool is_special(unsigned char c, bool high) { return c == '"' || c == '\\' || c < 0x20 || (high && c >= 0x80); }

std::string describe_number(const Number& n) {
  std::string out;
  switch (n.type) {
    case Number::Type::Unsigned:
      out = "integer `";
      append_u64(out, n.u);
      break;
    case Number::Type::Signed:
      out = "integer `";
      append_i64(out, n.i);
      break;
    case Number::Type::Float:
      out = "floating point `";
      append_f64(out, n.f);
      break;
  }
  out.push_back('`');
  return out;
}

}  // namespace

Reader::Reader(std::string_view text, bool check_utf8)
    : base_(text.data()), p_(text.data()), end_(text.data() + text.size()), check_utf8_(check_utf8) {}

bool Reader::fail_at(const char* at, std::string message) {
  if (failed_) return false;
  failed_ = true;
  const std::size_t off = static_cast<std::size_t>(at - base_);
  const std::string_view before(base_, off);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t last_nl = before.rfind('\n');
  const std::size_t column = last_nl == std::string_view::npos ? off : off - last_nl - 1;
  error_ = Error{std::move(message), line, column};
  // Park the reader at the end so that a caller that ignores the error
  // cannot loop forever.
  p_ = end_;
  return false;
}

bool Reader::fail(std::string message) { return fail_at(p_, std::move(message)); }

bool Reader::fail_at_key(std::string message) {
  return fail_at(key_end_ != nullptr ? key_end_ : p_, std::move(message));
}

bool Reader::missing_field(std::string_view name) { return fail(fmt::format("missing field `{}`", name)); }

bool Reader::duplicate_field(std::string_view name) { return fail_at_key(fmt::format("duplicate field `{}`", name)); }

bool Reader::unknown_variant(std::string_view name, std::span<const std::string_view> variants) {
  std::string msg = fmt::format("unknown variant `{}`, ", name);
  if (variants.empty()) {
    msg += "there are no variants";
  } else if (variants.size() == 1) {
    msg += fmt::format("expected `{}`", variants[0]);
  } else {
    msg += "expected one of ";
    for (std::size_t i = 0; i < variants.size(); ++i) {
      if (i > 0) msg += ", ";
      msg += fmt::format("`{}`", variants[i]);
    }
  }
  return fail(std::move(msg));
}

bool Reader::invalid_length(std::size_t length, std::string_view expected) {
  return fail(fmt::format("invalid length {}, expected {}", length, expected));
}

bool Reader::invalid_value(std::string_view unexpected, std::string_view expected) {
  return fail(fmt::format("invalid value: {}, expected {}", unexpected, expected));
}

bool Reader::invalid_type_of_number(const Number& n, std::string_view expected) {
  return fail(fmt::format("invalid type: {}, expected {}", describe_number(n), expected));
}

bool Reader::int_out_of_range(const Number& n, std::string_view expected) {
  return invalid_value(describe_number(n), expected);
}

std::string Reader::describe_next() {
  skip_ws();
  if (p_ == end_) {
    fail_at(end_, "EOF while parsing a value");
    return {};
  }
  switch (*p_) {
    case '"': {
      std::string_view s;
      if (!parse_string(s)) return {};
      std::string out = "string ";
      append_quoted(out, s);
      return out;
    }
    case 't': return parse_literal("true") ? "boolean `true`" : "";
    case 'f': return parse_literal("false") ? "boolean `false`" : "";
    case 'n': return parse_literal("null") ? "null" : "";
    case '[': ++p_; return "sequence";
    case '{': ++p_; return "map";
    default: break;
  }
  if (*p_ == '-' || is_digit(*p_)) {
    Number n;
    if (!parse_number(n)) return {};
    return describe_number(n);
  }
  fail_at(p_ + 1, "expected value");
  return {};
}

bool Reader::invalid_type(std::string_view expected) {
  const std::string what = describe_next();
  if (failed_) return false;
  return fail(fmt::format("invalid type: {}, expected {}", what, expected));
}

Kind Reader::peek() {
  skip_ws();
  if (p_ == end_) return Kind::End;
  switch (*p_) {
    case '{': return Kind::Object;
    case '[': return Kind::Array;
    case '"': return Kind::String;
    case 't':
    case 'f': return Kind::Bool;
    case 'n': return Kind::Null;
    default: return *p_ == '-' || is_digit(*p_) ? Kind::Number : Kind::Invalid;
  }
}

bool Reader::enter(char bracket) {
  ++p_;
  if (depth_ >= MAX_DEPTH) return fail_at(p_, "recursion limit exceeded");
  ++depth_;
  kinds_[depth_] = bracket;
  first_ = true;
  return true;
}

bool Reader::close_container() {
  ++p_;
  --depth_;
  first_ = false;
  return false;
}

bool Reader::begin_object(std::string_view expected) {
  skip_ws();
  if (p_ < end_ && *p_ == '{') return enter('{');
  return invalid_type(expected);
}

bool Reader::begin_array(std::string_view expected) {
  skip_ws();
  if (p_ < end_ && *p_ == '[') return enter('[');
  return invalid_type(expected);
}

bool Reader::advance(char closing, const char* eof_text, const char* comma_text) {
  if (failed_) return false;
  skip_ws();
  if (p_ == end_) return fail_at(end_, eof_text);
  if (*p_ == closing) return close_container();
  if (!first_) {
    if (*p_ != ',') return fail_at(p_ + 1, comma_text);
    ++p_;
    skip_ws();
    if (p_ == end_) return fail_at(end_, "EOF while parsing a value");
    if (*p_ == closing) return fail_at(p_ + 1, "trailing comma");
  }
  first_ = false;
  return true;
}

bool Reader::next_member(std::string_view& key) {
  if (!advance('}', "EOF while parsing an object", "expected `,` or `}`")) return false;
  if (*p_ != '"') return fail_at(p_ + 1, "key must be a string");
  if (!parse_string(key)) return false;
  key_end_ = p_;
  skip_ws();
  if (p_ == end_) return fail_at(end_, "EOF while parsing an object");
  if (*p_ != ':') return fail_at(p_ + 1, "expected `:`");
  ++p_;
  return true;
}

bool Reader::next_element() { return advance(']', "EOF while parsing a list", "expected `,` or `]`"); }

bool Reader::end_array() {
  if (failed_) return false;
  skip_ws();
  if (p_ == end_) return fail_at(end_, "EOF while parsing a list");
  if (*p_ == ']') {
    close_container();
    return true;
  }
  if (*p_ == ',') {
    ++p_;
    skip_ws();
    if (p_ < end_ && *p_ == ']') return fail_at(p_ + 1, "trailing comma");
    return fail_at(p_ < end_ ? p_ + 1 : end_, "trailing characters");
  }
  return fail_at(p_ + 1, "trailing characters");
}

bool Reader::end_object() {
  if (failed_) return false;
  skip_ws();
  if (p_ == end_) return fail_at(end_, "EOF while parsing an object");
  if (*p_ == '}') {
    close_container();
    return true;
  }
  return fail_at(p_, "expected value");
}

bool Reader::parse_literal(std::string_view word) {
  // The first character was seen by the caller.
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (p_ == end_) return fail_at(end_, "EOF while parsing a value");
    if (*p_ != word[i]) return fail_at(p_ + 1, "expected ident");
    ++p_;
  }
  return true;
}

bool Reader::parse_number(Number& out) {
  const char* const start = p_;
  const char* p = p_;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (p == end_) return fail_at(end_, "EOF while parsing a value");
  std::uint64_t mant = 0;
  bool overflow = false;
  if (*p == '0') {
    ++p;
    if (p < end_ && is_digit(*p)) return fail_at(p + 1, "invalid number");
  } else if (is_digit(*p)) {
    while (p < end_ && is_digit(*p)) {
      const auto d = static_cast<std::uint64_t>(*p - '0');
      if (mant > (UINT64_MAX - d) / 10) overflow = true;
      mant = mant * 10 + d;
      ++p;
    }
  } else {
    return fail_at(p + 1, "invalid number");
  }
  bool is_float = false;
  if (p < end_ && *p == '.') {
    is_float = true;
    ++p;
    if (p == end_) return fail_at(end_, "EOF while parsing a value");
    if (!is_digit(*p)) return fail_at(p + 1, "invalid number");
    while (p < end_ && is_digit(*p)) ++p;
  }
  if (p < end_ && (*p == 'e' || *p == 'E')) {
    is_float = true;
    ++p;
    if (p < end_ && (*p == '+' || *p == '-')) ++p;
    if (p == end_) return fail_at(end_, "EOF while parsing a value");
    if (!is_digit(*p)) return fail_at(p + 1, "invalid number");
    while (p < end_ && is_digit(*p)) ++p;
  }
  p_ = p;
  out.text = std::string_view(start, static_cast<std::size_t>(p - start));
  if (!is_float && !overflow) {
    if (!negative) {
      out.type = Number::Type::Unsigned;
      out.u = mant;
      out.f = static_cast<double>(mant);
      return true;
    }
    if (mant != 0 && mant <= (std::uint64_t{1} << 63)) {
      out.type = Number::Type::Signed;
      out.i = static_cast<std::int64_t>(0 - mant);
      out.f = static_cast<double>(out.i);
      return true;
    }
    // "-0" is no integer (it is a float, -0.0); larger magnitudes are
    // read as floats like any number beyond 64 bits.
  }
  out.type = Number::Type::Float;
  const auto r = std::from_chars(start, p, out.f);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars reports underflow and overflow alike; strtod tells them apart.
    const std::string copy(start, p);
    const double v = std::strtod(copy.c_str(), nullptr);
    if (std::isinf(v)) return fail_at(p, "number out of range");
    out.f = v;
  }
  return true;
}

bool Reader::read_number(Number& out, std::string_view expected) {
  skip_ws();
  if (p_ < end_ && (*p_ == '-' || is_digit(*p_))) return parse_number(out);
  return invalid_type(expected);
}

bool Reader::read_f64(double& out) {
  Number n;
  if (!read_number(n, "f64")) return false;
  out = n.f;
  return true;
}

bool Reader::read_f32(float& out) {
  Number n;
  if (!read_number(n, "f32")) return false;
  if (n.type != Number::Type::Float) {
    out = n.type == Number::Type::Unsigned ? static_cast<float>(n.u) : static_cast<float>(n.i);
    return true;
  }
  // Straight from the digits, so that the shortest 32-bit text reads back
  // to the same float without a detour through double rounding.
  const auto r = std::from_chars(n.text.data(), n.text.data() + n.text.size(), out);
  if (r.ec == std::errc::result_out_of_range) {
    if (std::fabs(n.f) >= 1.0) return fail("number out of range");
    out = static_cast<float>(n.f);
  }
  return true;
}

bool Reader::read_bool(bool& out) {
  skip_ws();
  if (p_ < end_) {
    if (*p_ == 't') {
      out = true;
      return parse_literal("true");
    }
    if (*p_ == 'f') {
      out = false;
      return parse_literal("false");
    }
  }
  return invalid_type("a boolean");
}

bool Reader::read_null(std::string_view expected) {
  skip_ws();
  if (p_ < end_ && *p_ == 'n') return parse_literal("null");
  return invalid_type(expected);
}

bool Reader::read_str(std::string_view& out, std::string_view expected) {
  skip_ws();
  if (p_ < end_ && *p_ == '"') return parse_string(out);
  return invalid_type(expected);
}

bool Reader::read_string(std::string& out, std::string_view expected) {
  std::string_view s;
  if (!read_str(s, expected)) return false;
  out.assign(s);
  return true;
}

bool Reader::parse_escape(const char*& p) {
  // p stands on the reverse solidus; the decoded character goes to scratch_.
  ++p;
  if (p == end_) return fail_at(end_, "EOF while parsing a string");
  const char c = *p++;
  switch (c) {
    case '"': scratch_.push_back('"'); return true;
    case '\\': scratch_.push_back('\\'); return true;
    case '/': scratch_.push_back('/'); return true;
    case 'b': scratch_.push_back('\b'); return true;
    case 'f': scratch_.push_back('\f'); return true;
    case 'n': scratch_.push_back('\n'); return true;
    case 'r': scratch_.push_back('\r'); return true;
    case 't': scratch_.push_back('\t'); return true;
    case 'u': break;
    default: return fail_at(p, "invalid escape");
  }
  auto hex4 = [&](char32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      if (p == end_) return fail_at(end_, "EOF while parsing a string");
      const int h = hex_value(*p++);
      if (h < 0) return fail_at(p, "invalid escape");
      v = (v << 4) | static_cast<char32_t>(h);
    }
    return true;
  };
  char32_t cp;
  if (!hex4(cp)) return false;
  if (cp >= 0xDC00 && cp <= 0xDFFF) return fail_at(p, "lone leading surrogate in hex escape");
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    if (end_ - p < 2) return fail_at(end_, "EOF while parsing a string");
    if (p[0] != '\\' || p[1] != 'u') return fail_at(p + 1, "unexpected end of hex escape");
    p += 2;
    char32_t low;
    if (!hex4(low)) return false;
    if (low < 0xDC00 || low > 0xDFFF) return fail_at(p, "lone leading surrogate in hex escape");
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  utf8::append(scratch_, cp);
  return true;
}

bool Reader::parse_string(std::string_view& out) {
  // p_ stands on the opening quotation mark.
  const char* p = p_ + 1;
  const char* const start = p;
  const bool high = check_utf8_;
  bool escaped = false;
  const char* run = start;  // start of the bytes not yet copied to scratch_
  for (;;) {
    while (end_ - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      if (has_special(w, high)) break;
      p += 8;
    }
    while (p < end_ && !is_special(static_cast<unsigned char>(*p), high)) ++p;
    if (p == end_) return fail_at(end_, "EOF while parsing a string");
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"') break;
    if (c == '\\') {
      if (!escaped) {
        scratch_.clear();
        escaped = true;
      }
      scratch_.append(run, p);
      if (!parse_escape(p)) return false;
      run = p;
      continue;
    }
    if (c < 0x20) return fail_at(p + 1, "control character (\\u0000-\\u001F) found while parsing a string");
    const std::size_t len = utf8::sequence_length(std::string_view(p, static_cast<std::size_t>(end_ - p)));
    if (len == 0) return fail_at(p + 1, "invalid unicode code point");
    p += len;
  }
  if (escaped) {
    scratch_.append(run, p);
    out = scratch_;
  } else {
    out = std::string_view(start, static_cast<std::size_t>(p - start));
  }
  p_ = p + 1;
  return true;
}

bool Reader::skip() {
  const int base = depth_;
  for (;;) {
    skip_ws();
    if (p_ == end_) return fail_at(end_, "EOF while parsing a value");
    switch (*p_) {
      case '{': {
        if (!enter('{')) return false;
        std::string_view k;
        if (next_member(k)) continue;
        if (failed_) return false;
        break;
      }
      case '[':
        if (!enter('[')) return false;
        if (next_element()) continue;
        if (failed_) return false;
        break;
      case '"': {
        std::string_view s;
        if (!parse_string(s)) return false;
        break;
      }
      case 't':
        if (!parse_literal("true")) return false;
        break;
      case 'f':
        if (!parse_literal("false")) return false;
        break;
      case 'n':
        if (!parse_literal("null")) return false;
        break;
      default: {
        if (*p_ != '-' && !is_digit(*p_)) return fail_at(p_ + 1, "expected value");
        Number n;
        if (!parse_number(n)) return false;
      }
    }
    // The value is complete: move on in the containers this skip opened.
    for (;;) {
      if (depth_ == base) return true;
      std::string_view k;
      const bool more = kinds_[depth_] == '{' ? next_member(k) : next_element();
      if (more) break;
      if (failed_) return false;
    }
  }
}

bool Reader::next_key_is(std::string_view key) {
  skip_ws();
  const char* p = p_;
  if (p == end_ || *p != '{') return false;
  ++p;
  while (p < end_ && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
  if (end_ - p < static_cast<std::ptrdiff_t>(key.size() + 2) || *p != '"') return false;
  if (std::memcmp(p + 1, key.data(), key.size()) != 0 || p[key.size() + 1] != '"') return false;
  p += key.size() + 2;
  while (p < end_ && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
  return p < end_ && *p == ':';
}

bool Reader::hold(Held& out) {
  skip_ws();
  out.begin = offset();
  if (!skip()) return false;
  out.end = offset();
  return true;
}

bool Reader::finish() {
  if (failed_) return false;
  skip_ws();
  if (p_ != end_) return fail_at(p_ + 1, "trailing characters");
  return true;
}

}  // namespace support::json
