// The IS tests, ISEVEN and ISODD, TYPE, ERROR.TYPE, NA, N, INFO, HYPERLINK,
// ENCODEURL and the rows without a data source (web and cube functions).
// The IS tests never fail: an error argument is answered like any value.
#include <cmath>

#include "tabulex/core/array.hpp"
#include "support/text.hpp"
#include "tabulex/functions/info/info.hpp"

namespace tabulex_functions::info {
namespace {

template <class Test>
Value is(Args args, Test test) {
  Reader r(args);
  const Value v = r.scalar();
  if (r.failed()) return r.error();
  return Value::boolean(test(v));
}

double type_code(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Empty:
    case Value::Kind::Number: return 1;
    case Value::Kind::Text: return 2;
    case Value::Kind::Bool: return 4;
    case Value::Kind::Error: return 16;
    case Value::Kind::Array: break;
  }
  return 64;
}

}  // namespace

Value isblank(Args a, Ctx&) {
  return is(a, [](const Value& v) { return v.is_empty(); });
}
Value iserr(Args a, Ctx&) {
  return is(a, [](const Value& v) { return v.is_error() && v.as_error() != CellError::NA; });
}
Value iserror(Args a, Ctx&) {
  return is(a, [](const Value& v) { return v.is_error(); });
}
Value isna(Args a, Ctx&) {
  return is(a, [](const Value& v) { return v.is_error() && v.as_error() == CellError::NA; });
}
Value isnumber(Args a, Ctx&) {
  return is(a, [](const Value& v) { return v.is_number(); });
}
Value istext(Args a, Ctx&) {
  return is(a, [](const Value& v) { return v.is_text(); });
}
Value isnontext(Args a, Ctx&) {
  return is(a, [](const Value& v) { return !v.is_text(); });
}
Value islogical(Args a, Ctx&) {
  return is(a, [](const Value& v) { return v.is_bool(); });
}

Res<int> parity(Args args) {
  Reader r(args);
  const Value v = r.scalar();
  if (v.is_bool()) r.fail(CellError::Value);
  const double x = r.to_num(v);
  if (r.failed()) return r.unexpected();
  if (std::fabs(x) > util::TWO_53) return Err(CellError::Num);
  return static_cast<int>(std::fmod(std::fabs(std::trunc(x)), 2.0));
}

Value iseven(Args a, Ctx&) {
  auto p = parity(a);
  return p ? Value::boolean(*p == 0) : Value::error(p.error());
}
Value isodd(Args a, Ctx&) {
  auto p = parity(a);
  return p ? Value::boolean(*p == 1) : Value::error(p.error());
}

Value type(Args args, Ctx&) {
  const Arg& a = args[0];
  if (a.value.is_array() && a.from_ref && a.value.as_array().rows() == 1 && a.value.as_array().cols() == 1)
    return Value::number(type_code(a.value.as_array().at(0, 0)));
  return Value::number(type_code(a.value));
}

Value error_type(Args args, Ctx&) {
  const Value v = args[0].value.scalar();
  if (!v.is_error()) return Value::error(CellError::NA);
  switch (v.as_error()) {
    case CellError::Null: return Value::number(1);
    case CellError::Div0: return Value::number(2);
    case CellError::Value: return Value::number(3);
    case CellError::Ref: return Value::number(4);
    case CellError::Name: return Value::number(5);
    case CellError::Num: return Value::number(6);
    case CellError::NA: return Value::number(7);
    case CellError::GettingData: return Value::number(8);
    case CellError::Spill: return Value::number(9);
    case CellError::Calc: return Value::number(14);
    case CellError::Circ: return Value::number(15);
  }
  return Value::error(CellError::NA);
}

Value na(Args, Ctx&) { return Value::error(CellError::NA); }

Value n(Args args, Ctx&) {
  const Value v = args[0].value.scalar();
  switch (v.kind()) {
    case Value::Kind::Error: return v;
    case Value::Kind::Bool: return Value::number(v.as_bool() ? 1 : 0);
    case Value::Kind::Number: return v;
    default: return Value::number(0);
  }
}

Value info(Args args, Ctx&) {
  Reader r(args);
  std::string what = r.text();
  if (r.failed()) return r.error();
  for (char& c : what) c = support::text::ascii_lower(c);
  if (what == "directory") return Value::text("/");
  if (what == "numfile") return Value::number(1);
  if (what == "origin") return Value::text("$A:$A$1");
  if (what == "osversion") return Value::text("Tabulex");
  if (what == "recalc") return Value::text("Automatic");
  if (what == "release") return Value::text("16.0");
  if (what == "system") return Value::text("pcdos");
  return Value::error(CellError::Value);
}

Value hyperlink(Args args, Ctx&) {
  if (util::present(args, 1)) {
    const Value name = args[1].value.scalar();
    return name.is_empty() ? Value::number(0) : name;
  }
  return args[0].value.scalar();
}

Value encodeurl(Args args, Ctx&) {
  Reader r(args);
  const std::string s = r.text();
  if (r.failed()) return r.error();
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return util::finish(Value::text(std::move(out)));
}

Value unavailable(Args, Ctx&) { return Value::error(CellError::Value); }
Value no_cube(Args, Ctx&) { return Value::error(CellError::NA); }

}  // namespace tabulex_functions::info
