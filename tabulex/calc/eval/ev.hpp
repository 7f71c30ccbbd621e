// What evaluating a formula node gives: a value, a reference (areas that may
// lie on several sheets) or a lambda. Errors are values inside Ev::V, so every
// step of an evaluation yields a result and nothing is thrown.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "tabulex/core/value.hpp"
#include "tabulex/formula/ast.hpp"

namespace tabulex_calc::eval {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::CellError;
using tabulex_core::value::Value;

// One rectangle of a reference on one sheet (an index into the sheet list).
struct Area {
  RangeRef range;
  std::size_t sheet = 0;
  friend bool operator==(const Area&, const Area&) = default;
};

struct Lambda;

struct Ev {
  std::variant<Value, std::vector<Area>, std::shared_ptr<const Lambda>> v;

  Ev() = default;
  Ev(Value value) : v(std::move(value)) {}  // NOLINT: implicit, values are the common case
  static Ev error(CellError e) { return Ev(Value::error(e)); }
  static Ev ref(std::vector<Area> areas) {
    Ev e;
    e.v = std::move(areas);
    return e;
  }
  static Ev area(Area a) { return ref({a}); }
  static Ev lambda(std::shared_ptr<const Lambda> l) {
    Ev e;
    e.v = std::move(l);
    return e;
  }

  bool is_value() const { return v.index() == 0; }
  bool is_ref() const { return v.index() == 1; }
  bool is_lambda() const { return v.index() == 2; }
  const Value* value() const { return std::get_if<0>(&v); }
  const std::vector<Area>* areas() const { return std::get_if<1>(&v); }
  const std::shared_ptr<const Lambda>* lambda_ptr() const { return std::get_if<2>(&v); }
};

using Binding = std::pair<std::string, Ev>;

// A function made by LAMBDA: immutable, shared by every Ev holding it.
struct Lambda {
  std::vector<std::string> params;
  std::vector<Binding> captured;
  tabulex_formula::ast::Expr body;
};

}  // namespace tabulex_calc::eval
