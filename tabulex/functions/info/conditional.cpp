// The table forms of IF, IFS, IFERROR, IFNA, SWITCH and CHOOSE. The driver
// calls a body once with the values as given, or once per cell of the
// broadcast shape when an array stands at a deciding position. SWITCH skips
// candidates that are errors, as the evaluator's own SWITCH does: every
// formula goes through the evaluator, and both must answer alike.
#include <algorithm>
#include <cmath>

#include "tabulex/core/array.hpp"
#include "tabulex/core/compare.hpp"
#include "tabulex/functions/info/info.hpp"

namespace tabulex_functions::info {
namespace {

bool first_only(size_t i) { return i == 0; }
bool conditions(size_t i) { return i % 2 == 0; }

// SWITCH's rule for a candidate equal to the expression.
bool switch_match(const Value& expr, const Value& cand) {
  switch (expr.kind()) {
    case Value::Kind::Empty:
      return cand.is_empty() || (cand.is_number() && cand.as_number() == 0) ||
             (cand.is_text() && cand.as_text().empty());
    case Value::Kind::Number:
      return (cand.is_number() && cand.as_number() == expr.as_number()) || (cand.is_empty() && expr.as_number() == 0);
    case Value::Kind::Text:
      return (cand.is_text() && tabulex_core::value::compare_text(expr.as_text(), cand.as_text()) ==
                                    tabulex_core::value::Ordering::Equal) ||
             (cand.is_empty() && expr.as_text().empty());
    case Value::Kind::Bool: return cand.is_bool() && cand.as_bool() == expr.as_bool();
    default: return false;
  }
}

Value cell_of(Res<Value> r) {
  if (!r) return Value::error(r.error());
  return r->is_array() ? r->scalar() : std::move(*r);
}

}  // namespace

Value drive(Args args, Broadcast broadcast, Body body) {
  std::vector<Value> values;
  values.reserve(args.size());
  bool element_wise = false;
  uint64_t rows = 1, cols = 1;
  for (size_t i = 0; i < args.size(); ++i) {
    const Value& v = args[i].value;
    values.push_back(v);
    if (!v.is_array()) continue;
    element_wise = element_wise || broadcast(i);
    rows = std::max(rows, v.as_array().rows());
    cols = std::max(cols, v.as_array().cols());
  }
  if (!element_wise) {
    Res<Value> r = body(values);
    if (r && r->is_empty()) return Value::number(0);
    return util::finish(std::move(r));
  }
  if (rows > MAX_LIFT_CELLS / cols) return Value::error(CellError::Num);
  std::vector<Value> out;
  out.reserve(rows * cols);
  std::vector<Value> cell(values);
  for (uint64_t r = 0; r < rows; ++r) {
    for (uint64_t c = 0; c < cols; ++c) {
      for (size_t i = 0; i < args.size(); ++i)
        if (args[i].value.is_array()) cell[i] = args[i].value.as_array().get_broadcast(r, c);
      out.push_back(cell_of(body(cell)));
    }
  }
  return util::finish(util::array_val(rows, cols, std::move(out)));
}

Res<Value> if_fn(std::span<const Value> v) {
  const Value cond = v.empty() ? Value() : v[0].scalar();
  auto b = cond.to_bool();
  if (!b) return Err(b.error());
  if (*b) return v.size() >= 2 ? v[1] : Value::boolean(true);
  return v.size() >= 3 ? v[2] : Value::boolean(false);
}

Res<Value> ifs(std::span<const Value> v) {
  for (size_t i = 0; i + 1 < v.size(); i += 2) {
    auto b = v[i].scalar().to_bool();
    if (!b) return Err(b.error());
    if (*b) return v[i + 1];
  }
  return Err(CellError::NA);
}

Res<Value> iferror(std::span<const Value> v) {
  if (!v[0].is_error()) return v[0];
  return v.size() >= 2 ? v[1] : Value();
}

Res<Value> ifna(std::span<const Value> v) {
  if (!(v[0].is_error() && v[0].as_error() == CellError::NA)) return v[0];
  return v.size() >= 2 ? v[1] : Value();
}

Res<Value> choose(std::span<const Value> v) {
  auto x = v[0].scalar().to_number();
  if (!x) return Err(x.error());
  const double k = std::trunc(*x);
  if (!(k >= 1 && k <= static_cast<double>(v.size() - 1))) return Err(CellError::Value);
  return v[static_cast<size_t>(k)];
}

Res<Value> switch_fn(std::span<const Value> v) {
  const Value expr = v[0];
  if (expr.is_error()) return expr;
  size_t i = 1;
  for (; i + 1 < v.size(); i += 2) {
    const Value cand = v[i].scalar();
    if (cand.is_error()) continue;
    if (switch_match(expr, cand)) return v[i + 1];
  }
  if (i < v.size()) return v[i];
  return Err(CellError::NA);
}

Value if_row(Args a, Ctx&) { return drive(a, first_only, if_fn); }
Value ifs_row(Args a, Ctx&) {
  if (a.size() % 2 != 0) return Value::error(CellError::NA);
  return drive(a, conditions, ifs);
}
Value iferror_row(Args a, Ctx&) { return drive(a, first_only, iferror); }
Value ifna_row(Args a, Ctx&) { return drive(a, first_only, ifna); }
Value switch_row(Args a, Ctx&) { return drive(a, first_only, switch_fn); }
Value choose_row(Args a, Ctx&) { return drive(a, first_only, choose); }

}  // namespace tabulex_functions::info
