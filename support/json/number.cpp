// Number printing. std::to_chars in scientific form gives the shortest
// round-trip digits and the exponent; the layout step below chooses between
// fixed and exponent notation the way Python's float repr does.
#include "support/json/number.hpp"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>

namespace support::json {
namespace {

// `sci` is to_chars' scientific text: [-]d[.ddd]e(+|-)XX.
void layout_scientific(std::string& out, const char* sci, std::size_t n) {
  const char* p = sci;
  const char* end = sci + n;
  if (*p == '-') {
    out.push_back('-');
    ++p;
  }
  const char* e_pos = static_cast<const char*>(std::memchr(p, 'e', static_cast<std::size_t>(end - p)));
  int exp = 0;
  std::from_chars(e_pos + 1 + (e_pos[1] == '+' ? 1 : 0), end, exp);
  if (exp < -4 || exp >= 16) {
    out.append(p, end);
    return;
  }
  char digits[32];
  std::size_t nd = 0;
  for (const char* q = p; q < e_pos; ++q) {
    if (*q != '.') digits[nd++] = *q;
  }
  if (exp >= 0) {
    const std::size_t int_len = static_cast<std::size_t>(exp) + 1;
    if (nd <= int_len) {
      out.append(digits, nd);
      out.append(int_len - nd, '0');
      out.append(".0");
    } else {
      out.append(digits, int_len);
      out.push_back('.');
      out.append(digits + int_len, nd - int_len);
    }
  } else {
    out.append("0.");
    out.append(static_cast<std::size_t>(-exp - 1), '0');
    out.append(digits, nd);
  }
}

}  // namespace

void append_f64(std::string& out, double v) {
  assert(std::isfinite(v));
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  layout_scientific(out, buf, static_cast<std::size_t>(r.ptr - buf));
}

void append_f32(std::string& out, float v) {
  assert(std::isfinite(v));
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  layout_scientific(out, buf, static_cast<std::size_t>(r.ptr - buf));
}

void append_u64(std::string& out, std::uint64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void append_i64(std::string& out, std::int64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

}  // namespace support::json
