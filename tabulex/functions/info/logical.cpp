// AND, OR, XOR, NOT, TRUE and FALSE. Texts and empty cells read through a
// reference or inside an array are passed over; written directly they are
// converted, so AND("TRUE", 1) is TRUE and OR("maybe") is #VALUE!.
#include <algorithm>

#include "tabulex/core/array.hpp"
#include "tabulex/functions/info/info.hpp"

namespace tabulex_functions::info {

Res<std::vector<bool>> logicals(Args args) {
  std::vector<bool> out;
  for (const Arg& a : args) {
    const Value& v = a.value;
    switch (v.kind()) {
      case Value::Kind::Number: out.push_back(v.as_number() != 0); break;
      case Value::Kind::Bool: out.push_back(v.as_bool()); break;
      case Value::Kind::Error: return Err(v.as_error());
      case Value::Kind::Array:
        for (const Value& cell : v.as_array().data()) {
          if (cell.is_error()) return Err(cell.as_error());
          if (cell.is_number())
            out.push_back(cell.as_number() != 0);
          else if (cell.is_bool())
            out.push_back(cell.as_bool());
        }
        break;
      case Value::Kind::Empty:
      case Value::Kind::Text: {
        if (a.from_ref) break;
        auto b = v.to_bool();
        if (!b) return Err(b.error());
        out.push_back(*b);
        break;
      }
    }
  }
  if (out.empty()) return Err(CellError::Value);
  return out;
}

namespace {

template <class Reduce>
Value reduce(Args args, Reduce f) {
  auto xs = logicals(args);
  if (!xs) return Value::error(xs.error());
  return Value::boolean(f(*xs));
}

}  // namespace

Value and_fn(Args a, Ctx&) {
  return reduce(a, [](const std::vector<bool>& xs) { return std::find(xs.begin(), xs.end(), false) == xs.end(); });
}
Value or_fn(Args a, Ctx&) {
  return reduce(a, [](const std::vector<bool>& xs) { return std::find(xs.begin(), xs.end(), true) != xs.end(); });
}
Value xor_fn(Args a, Ctx&) {
  return reduce(a, [](const std::vector<bool>& xs) { return std::count(xs.begin(), xs.end(), true) % 2 == 1; });
}

Value not_fn(Args args, Ctx&) {
  Reader r(args);
  const bool b = r.flag();
  if (r.failed()) return r.error();
  return Value::boolean(!b);
}

Value true_fn(Args, Ctx&) { return Value::boolean(true); }
Value false_fn(Args, Ctx&) { return Value::boolean(false); }

}  // namespace tabulex_functions::info
