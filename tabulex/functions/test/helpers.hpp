// Shared helpers of the function tests: building arguments and arrays and
// calling a row of the table by name with the fixed host.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "tabulex/core/array.hpp"
#include "tabulex/functions/registry.hpp"

namespace tabulex_functions::testing {

using tabulex_core::value::Array;
using tabulex_core::value::CellError;
using tabulex_core::value::Value;

inline Value N(double x) { return Value::number(x); }
inline Value T(std::string_view s) { return Value::text(s); }
inline Value B(bool b) { return Value::boolean(b); }
inline Value E(CellError e) { return Value::error(e); }
inline Value arr(uint64_t rows, uint64_t cols, std::vector<Value> v) {
  return Value::array(*Array::make(rows, cols, std::move(v)));
}
inline Value row_of(std::initializer_list<double> xs) {
  std::vector<Value> v;
  for (double x : xs) v.push_back(N(x));
  const auto n = v.size();
  return arr(1, n, std::move(v));
}
inline Value col_of(std::initializer_list<double> xs) {
  std::vector<Value> v;
  for (double x : xs) v.push_back(N(x));
  const auto n = v.size();
  return arr(n, 1, std::move(v));
}

inline Value call_fn(std::string_view name, std::vector<Arg> args) {
  FixedCtx ctx;
  const FnSpec* spec = lookup(name);
  if (!spec) return Value::error(CellError::Name);
  return call(*spec, args, ctx);
}

// Arguments written directly in a formula.
inline Value fn(std::string_view name, std::initializer_list<Value> values) {
  std::vector<Arg> args;
  for (const Value& v : values) args.push_back(Arg::val(v));
  return call_fn(name, std::move(args));
}

inline double num_of(const Value& v) { return v.is_number() ? v.as_number() : -1e308; }

}  // namespace tabulex_functions::testing
