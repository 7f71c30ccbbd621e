// BASE and DECIMAL: whole numbers below 2^53 written in and read from radixes
// 2 to 36, digits 0-9 then A-Z.
#include <cmath>

#include "support/text.hpp"
#include "tabulex/functions/engineering/engineering.hpp"
#include "tabulex/functions/math/math.hpp"

namespace tabulex_functions::math {

Value fn_base(Args args, Ctx&) {
  Reader in(args);
  const double n = in.truncated(), r = in.truncated(), w = std::trunc(in.num_or(0));
  if (in.failed()) return in.error();
  if (!(n >= 0 && n < util::TWO_53 && r >= 2 && r <= 36 && w >= 0 && w <= 255)) return Value::error(CellError::Num);
  std::string out = engineering::to_radix(static_cast<uint64_t>(n), static_cast<unsigned>(r));
  if (out.size() < static_cast<size_t>(w)) out.insert(0, static_cast<size_t>(w) - out.size(), '0');
  return Value::text(std::move(out));
}

Value fn_decimal(Args args, Ctx&) {
  Reader in(args);
  const std::string s = in.text();
  const double r = in.truncated();
  if (in.failed()) return in.error();
  if (!(r >= 2 && r <= 36)) return Value::error(CellError::Num);
  if (util::char_count(s) > 255) return Value::error(CellError::Num);
  double value = 0;
  for (char c : support::text::trim(s)) {
    int d = 99;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (r > 10 && c >= 'A' && c <= 'Z')
      d = c - 'A' + 10;
    else if (r > 10 && c >= 'a' && c <= 'z')
      d = c - 'a' + 10;
    if (d >= r) return Value::error(CellError::Num);
    value = value * r + d;
    if (value >= util::TWO_53) return Value::error(CellError::Num);
  }
  return Value::number(value);
}

}  // namespace tabulex_functions::math
