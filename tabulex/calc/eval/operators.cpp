// Arithmetic, text and comparison operators with the broadcasting rule: the
// result takes the larger size in each direction unless one side is 1, and a
// position beyond a smaller array is #N/A.
#include "tabulex/calc/eval/operators.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "tabulex/core/array.hpp"
#include "tabulex/core/compare.hpp"

namespace tabulex_calc::eval {

using tabulex_core::value::Array;
using tabulex_core::value::CellError;
using tabulex_core::value::Ordering;
using tabulex_formula::ast::BinOp;
using tabulex_formula::ast::UnOp;

namespace {

tabulex_core::date::DateSystem system_of(bool date1904) {
  return date1904 ? tabulex_core::date::DateSystem::D1904 : tabulex_core::date::DateSystem::D1900;
}

std::uint64_t broadcast_dim(std::uint64_t a, std::uint64_t b) {
  if (a == 1) return b;
  if (b == 1) return a;
  return a > b ? a : b;
}

std::uint64_t rows_of(const Value& v) { return v.is_array() ? v.as_array().rows() : 1; }
std::uint64_t cols_of(const Value& v) { return v.is_array() ? v.as_array().cols() : 1; }

Value element(const Value& v, std::uint64_t r, std::uint64_t c) {
  return v.is_array() ? v.as_array().get_broadcast(r, c) : v;
}

Value build(std::uint64_t rows, std::uint64_t cols, std::vector<Value> data) {
  auto a = Array::make(rows, cols, std::move(data));
  return a ? Value::array(std::move(*a)) : Value::error(CellError::Value);
}

}  // namespace

Value finite_number(double x) {
  if (!std::isfinite(x)) return Value::error(CellError::Num);
  return Value::number(x == 0 ? 0.0 : x);
}

Value binary_scalar(BinOp op, const Value& a, const Value& b, bool date1904) {
  if (a.is_error()) return a;
  if (b.is_error()) return b;
  switch (op) {
    case BinOp::Add:
    case BinOp::Sub:
    case BinOp::Mul:
    case BinOp::Div:
    case BinOp::Pow: {
      auto x = a.to_number_in(system_of(date1904));
      if (!x) return Value::error(x.error());
      auto y = b.to_number_in(system_of(date1904));
      if (!y) return Value::error(y.error());
      switch (op) {
        case BinOp::Add: return finite_number(*x + *y);
        case BinOp::Sub: return finite_number(*x - *y);
        case BinOp::Mul: return finite_number(*x * *y);
        case BinOp::Div:
          if (*y == 0) return Value::error(CellError::Div0);
          return finite_number(*x / *y);
        default:
          if (*x == 0 && *y == 0) return Value::error(CellError::Num);
          if (*x == 0 && *y < 0) return Value::error(CellError::Div0);
          return finite_number(std::pow(*x, *y));
      }
    }
    case BinOp::Concat: {
      auto x = a.to_text();
      if (!x) return Value::error(x.error());
      auto y = b.to_text();
      if (!y) return Value::error(y.error());
      if (x->size() + y->size() > MAX_CONCAT_BYTES) return Value::error(CellError::Value);
      x->append(*y);
      return Value::text(std::move(*x));
    }
    case BinOp::Eq:
    case BinOp::Ne:
    case BinOp::Lt:
    case BinOp::Gt:
    case BinOp::Le:
    case BinOp::Ge: {
      const Ordering o = tabulex_core::value::compare(a, b);
      switch (op) {
        case BinOp::Eq: return Value::boolean(o == Ordering::Equal);
        case BinOp::Ne: return Value::boolean(o != Ordering::Equal);
        case BinOp::Lt: return Value::boolean(o == Ordering::Less);
        case BinOp::Gt: return Value::boolean(o == Ordering::Greater);
        case BinOp::Le: return Value::boolean(o != Ordering::Greater);
        default: return Value::boolean(o != Ordering::Less);
      }
    }
    default: return Value::error(CellError::Value);
  }
}

Value binary_values(BinOp op, const Value& a, const Value& b, bool date1904) {
  if (!a.is_array() && !b.is_array()) return binary_scalar(op, a, b, date1904);
  return zip2(a, b, [&](const Value& x, const Value& y) { return binary_scalar(op, x, y, date1904); });
}

Value map_unary(const Value& v, UnOp::Kind op, bool date1904) {
  if (v.is_error()) return v;
  if (v.is_array()) {
    const Array& a = v.as_array();
    std::vector<Value> out;
    out.reserve(a.data().size());
    for (const Value& e : a.data()) out.push_back(map_unary(e.is_array() ? e.scalar() : e, op, date1904));
    return build(a.rows(), a.cols(), std::move(out));
  }
  if (v.is_text() && op == UnOp::Kind::Plus) return v;
  auto x = v.to_number_in(system_of(date1904));
  if (!x) return Value::error(x.error());
  switch (op) {
    case UnOp::Kind::Neg: return finite_number(-*x);
    case UnOp::Kind::Percent: return finite_number(*x / 100);
    default: return finite_number(*x);
  }
}

Value zip2(const Value& a, const Value& b, const std::function<Value(const Value&, const Value&)>& f) {
  if (!a.is_array() && !b.is_array()) return f(a, b);
  const std::uint64_t rows = broadcast_dim(rows_of(a), rows_of(b));
  const std::uint64_t cols = broadcast_dim(cols_of(a), cols_of(b));
  if (rows * cols > MAX_ARRAY_CELLS) return Value::error(CellError::Num);
  std::vector<Value> out;
  out.reserve(rows * cols);
  for (std::uint64_t r = 0; r < rows; ++r)
    for (std::uint64_t c = 0; c < cols; ++c) out.push_back(f(element(a, r, c), element(b, r, c)));
  return build(rows, cols, std::move(out));
}

Value zip3(const Value& a, const Value& b, const Value& c,
           const std::function<Value(const Value&, const Value&, const Value&)>& f) {
  if (!a.is_array() && !b.is_array() && !c.is_array()) return f(a, b, c);
  const std::uint64_t rows = broadcast_dim(broadcast_dim(rows_of(a), rows_of(b)), rows_of(c));
  const std::uint64_t cols = broadcast_dim(broadcast_dim(cols_of(a), cols_of(b)), cols_of(c));
  if (rows * cols > MAX_ARRAY_CELLS) return Value::error(CellError::Num);
  std::vector<Value> out;
  out.reserve(rows * cols);
  for (std::uint64_t r = 0; r < rows; ++r)
    for (std::uint64_t k = 0; k < cols; ++k) out.push_back(f(element(a, r, k), element(b, r, k), element(c, r, k)));
  return build(rows, cols, std::move(out));
}

}  // namespace tabulex_calc::eval
