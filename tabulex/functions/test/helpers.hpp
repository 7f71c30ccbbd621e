// Shared helpers of the function tests: building arguments and arrays,
// calling a row of the table by name with the fixed host, and checking
// tables of calls.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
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

// Arguments with their reference flag: written directly, or through a reference.
inline Arg V(Value v) { return Arg::val(std::move(v)); }
inline Arg R(Value v) { return Arg::ref(std::move(v)); }

// A call with its expected value, for tables of cases.
struct ArgCase {
  const char* name;
  std::vector<Arg> args;
  Value expected;
};

// Equal values, numbers within a relative 1e-12, arrays element by element.
inline bool same_value(const Value& a, const Value& b) {
  if (a.is_number() && b.is_number())
    return std::fabs(a.as_number() - b.as_number()) <= 1e-12 * std::max(1.0, std::fabs(b.as_number()));
  if (a.is_array() && b.is_array()) {
    const auto& x = a.as_array();
    const auto& y = b.as_array();
    if (x.rows() != y.rows() || x.cols() != y.cols()) return false;
    for (size_t i = 0; i < x.data().size(); ++i)
      if (!same_value(x.data()[i], y.data()[i])) return false;
    return true;
  }
  return a == b;
}

inline std::string shown(const Value& v) {
  if (!v.is_array()) return v.is_text() ? "\"" + std::string(v.as_text()) + "\"" : v.display();
  std::string out = "{";
  for (const Value& e : v.as_array().data()) out += shown(e) + ",";
  return out + "}";
}

// Calls every case with the fixed host and reports each mismatch.
inline void expect_calls(const std::vector<ArgCase>& cases) {
  for (const ArgCase& c : cases) {
    const Value got = call_fn(c.name, c.args);
    EXPECT_TRUE(same_value(got, c.expected)) << c.name << " gave " << shown(got) << ", expected " << shown(c.expected);
  }
}

}  // namespace tabulex_functions::testing
