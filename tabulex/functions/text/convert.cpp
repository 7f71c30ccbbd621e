// Numbers from texts (VALUE, NUMBERVALUE) and texts from numbers and values
// (FIXED, DOLLAR, VALUETOTEXT, ARRAYTOTEXT). Numbers are read and written
// with the typed-input reader and to_chars only: nothing here depends on the
// process locale.
#include <charconv>
#include <cmath>

#include "tabulex/core/array.hpp"
#include "tabulex/core/cell_error.hpp"
#include "tabulex/core/number_text.hpp"
#include "tabulex/core/parse.hpp"
#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/functions/text/text.hpp"

namespace tabulex_functions::text {
namespace {

Res<Value> read_number(std::string_view s, Ctx& ctx) {
  const auto x = tabulex_core::parse::parse_number_text_in(s, ctx.date_system());
  if (!x) return Err(CellError::Value);
  return Value::number(*x);
}

// FIXED and DOLLAR: the number rounded to `decimals` places (truncated, at
// most 127, at least -308), refused at or beyond 1e300.
struct Rounded {
  double x = 0;
  int64_t decimals = 0;
};
Res<Rounded> rounded(Reader& r) {
  const double x = r.num();
  const double d = std::trunc(r.num_or(2));
  if (r.failed()) return r.unexpected();
  if (d > 127) return Err(CellError::Value);
  const auto decimals = static_cast<int64_t>(std::max(d, -308.0));
  const double y = util::round_half_away(x, decimals);
  if (!std::isfinite(y) || std::fabs(y) >= 1e300) return Err(CellError::Num);
  return Rounded{y, decimals};
}

// VALUETOTEXT's and ARRAYTOTEXT's format: 0 concise, 1 strict.
Res<bool> strict_format(Reader& r) {
  const int64_t f = r.integer_or(0);
  if (r.failed()) return r.unexpected();
  if (f != 0 && f != 1) return Err(CellError::Value);
  return f == 1;
}

}  // namespace

Res<Value> value_fn(Args args, Ctx& ctx) {
  Reader r(args);
  const Value v = r.scalar();
  if (r.failed()) return r.unexpected();
  switch (v.kind()) {
    case Value::Kind::Empty: return Value::number(0);
    case Value::Kind::Number: return v;
    case Value::Kind::Error: return Err(v.as_error());
    case Value::Kind::Text: return read_number(v.as_text(), ctx);
    default: return Err(CellError::Value);
  }
}

Res<Value> numbervalue(Args args, Ctx& ctx) {
  Reader r(args);
  const std::string s = r.text();
  std::string decimal = ".", group = ",";
  if (!r.at_end()) decimal = r.text();
  r.check(!decimal.empty(), CellError::Value);
  if (!r.at_end()) group = r.text();
  r.check(!group.empty(), CellError::Value);
  if (r.failed()) return r.unexpected();
  const std::string_view dec = std::string_view(decimal).substr(0, byte_offset(decimal, 1));
  const std::string_view grp = std::string_view(group).substr(0, byte_offset(group, 1));
  if (dec == grp) return Err(CellError::Value);

  std::string compact;
  size_t pos = 0;
  while (pos < s.size()) {
    const size_t start = pos;
    if (!support::text::is_white_space(support::utf8::decode(s, pos))) compact.append(s, start, pos - start);
  }
  if (compact.empty()) return Value::number(0);
  int percents = 0;
  while (!compact.empty() && compact.back() == '%') {
    compact.pop_back();
    ++percents;
  }
  std::string plain;
  bool seen_decimal = false;
  std::string_view rest = compact;
  while (!rest.empty()) {
    const size_t n = byte_offset(rest, 1);
    const std::string_view c = rest.substr(0, n);
    rest.remove_prefix(n);
    if (c == dec) {
      if (seen_decimal) return Err(CellError::Value);
      seen_decimal = true;
      plain += '.';
    } else if (c == grp) {
      if (seen_decimal) return Err(CellError::Value);
    } else {
      plain += c;
    }
  }
  auto x = read_number(plain, ctx);
  if (!x) return x;
  double y = x->as_number();
  for (int i = 0; i < percents; ++i) y /= 100;
  return Value::number(y);
}

std::string format_fixed(double x, int64_t decimals, bool commas) {
  // Magnitudes stay below 1e300 and decimals at most 127.
  char buf[512];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed,
                                 static_cast<int>(std::max<int64_t>(decimals, 0)));
  const std::string_view digits(buf, res.ptr - buf);
  const size_t point = std::min(digits.find('.'), digits.size());
  std::string out;
  for (size_t i = 0; i < point; ++i) {
    if (commas && i > 0 && (point - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  out += digits.substr(point);
  return out;
}

Res<Value> fixed(Args args) {
  Reader r(args);
  auto v = rounded(r);
  if (!v) return Err(v.error());
  const bool no_commas = r.flag_or(false);
  if (r.failed()) return r.unexpected();
  std::string out = v->x < 0 ? "-" : "";
  out += format_fixed(v->x, v->decimals, !no_commas);
  return check_len(std::move(out));
}

Res<Value> dollar(Args args) {
  Reader r(args);
  auto v = rounded(r);
  if (!v) return Err(v.error());
  const std::string digits = format_fixed(v->x, v->decimals, true);
  return check_len(v->x < 0 ? "($" + digits + ")" : "$" + digits);
}

std::string value_text(const Value& v, bool strict) {
  switch (v.kind()) {
    case Value::Kind::Number: return tabulex_core::value::number_to_text(v.as_number());
    case Value::Kind::Text: {
      if (!strict) return std::string(v.as_text());
      std::string out = "\"";
      for (char c : v.as_text()) {
        if (c == '"') out += '"';
        out += c;
      }
      return out + '"';
    }
    case Value::Kind::Error: return std::string(tabulex_core::value::error_literal(v.as_error()));
    case Value::Kind::Bool: return v.as_bool() ? "TRUE" : "FALSE";
    case Value::Kind::Array: return value_text(v.scalar(), strict);
    case Value::Kind::Empty: break;
  }
  return "";
}

Res<Value> valuetotext(Args args) {
  Reader r(args);
  const Value v = r.scalar();
  auto strict = strict_format(r);
  if (!strict) return Err(strict.error());
  return check_len(value_text(v, *strict));
}

Res<Value> arraytotext(Args args) {
  Reader r(args);
  const auto cells = util::as_array(r.whole());
  auto strict = strict_format(r);
  if (!strict) return Err(strict.error());
  std::string out = *strict ? "{" : "";
  for (uint64_t i = 0; i < cells->rows(); ++i) {
    for (uint64_t j = 0; j < cells->cols(); ++j) {
      if (i + j > 0) out += !*strict ? ", " : j == 0 ? ";" : ",";
      out += value_text(cells->at(i, j), *strict);
      if (out.size() > MAX_JOIN_BYTES) return Err(CellError::Value);
    }
  }
  if (*strict) out += '}';
  return check_len(std::move(out));
}

}  // namespace tabulex_functions::text
