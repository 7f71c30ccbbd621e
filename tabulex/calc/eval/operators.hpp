// Value operators of formulas: arithmetic, concatenation, comparison and the
// prefix/postfix numeric operators, with broadcasting over arrays. Errors pass
// through, the left operand's first.
#pragma once

#include <cstdint>
#include <functional>

#include "tabulex/core/value.hpp"
#include "tabulex/formula/ast.hpp"

namespace tabulex_calc::eval {

using tabulex_core::value::Value;

// Longest text a concatenation may build.
inline constexpr std::size_t MAX_CONCAT_BYTES = 131'068;
// The most elements an operator may build; beyond it the result is #NUM!.
inline constexpr std::uint64_t MAX_ARRAY_CELLS = 16'000'000;

Value binary_scalar(tabulex_formula::ast::BinOp op, const Value& a, const Value& b, bool date1904);
Value binary_values(tabulex_formula::ast::BinOp op, const Value& a, const Value& b, bool date1904);
Value map_unary(const Value& v, tabulex_formula::ast::UnOp::Kind op, bool date1904);
Value zip2(const Value& a, const Value& b, const std::function<Value(const Value&, const Value&)>& f);
Value zip3(const Value& a, const Value& b, const Value& c,
           const std::function<Value(const Value&, const Value&, const Value&)>& f);
// A finite number with negative zero made 0, else #NUM!.
Value finite_number(double x);

}  // namespace tabulex_calc::eval
