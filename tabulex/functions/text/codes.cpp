// CHAR and CODE on the Windows-1252 code page (its five unassigned codes map
// to the C1 controls of the same number), UNICHAR and UNICODE on code points.
#include <array>
#include <cmath>

#include "support/utf8.hpp"
#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/functions/text/text.hpp"

namespace tabulex_functions::text {
namespace {

// Windows-1252 codes 0x80..0x9F.
constexpr std::array<char32_t, 32> CP1252_HIGH = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

Res<char32_t> first_char(Args args) {
  Reader r(args);
  const std::string s = r.text();
  if (r.failed()) return r.unexpected();
  if (s.empty()) return Err(CellError::Value);
  size_t pos = 0;
  return support::utf8::decode(s, pos);
}

Res<Value> one_char(char32_t c) {
  std::string out;
  support::utf8::append(out, c);
  return Value::text(std::move(out));
}

}  // namespace

Res<Value> char_fn(Args args) {
  Reader r(args);
  const double n = r.truncated();
  if (r.failed()) return r.unexpected();
  if (!(n >= 1 && n <= 255)) return Err(CellError::Value);
  const auto code = static_cast<char32_t>(n);
  return one_char(code >= 0x80 && code <= 0x9F ? CP1252_HIGH[code - 0x80] : code);
}

Res<Value> code(Args args) {
  auto c = first_char(args);
  if (!c) return Err(c.error());
  if (*c < 0x80 || (*c >= 0xA0 && *c <= 0xFF)) return Value::number(*c);
  for (size_t i = 0; i < CP1252_HIGH.size(); ++i)
    if (CP1252_HIGH[i] == *c) return Value::number(static_cast<double>(0x80 + i));
  return Value::number('?');
}

Res<Value> unichar(Args args) {
  Reader r(args);
  const double n = r.truncated();
  if (r.failed()) return r.unexpected();
  if (!(n >= 1 && n <= 0x10FFFF)) return Err(CellError::Value);
  if (n >= 0xD800 && n <= 0xDFFF) return Err(CellError::NA);
  return one_char(static_cast<char32_t>(n));
}

Res<Value> unicode(Args args) {
  auto c = first_char(args);
  if (!c) return Err(c.error());
  return Value::number(*c);
}

}  // namespace tabulex_functions::text
