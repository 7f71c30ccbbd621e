// LAMBDA values, calls with argument nodes or with values, ISOMITTED and the
// higher-order functions. A call swaps the local bindings for the lambda's
// captured ones plus its parameters and restores them on every path.
#include <algorithm>
#include <cmath>

#include "support/text.hpp"
#include "tabulex/calc/eval/evaluator.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_calc::eval {

namespace ast = tabulex_formula::ast;
using tabulex_core::value::Array;

namespace {

Array as_array(const Value& v) { return v.is_array() ? v.as_array() : Array::scalar(v); }

Value from_cells(std::uint64_t rows, std::uint64_t cols, std::vector<Value> data) {
  auto a = Array::make(rows, cols, std::move(data));
  return a ? Value::array(std::move(*a)) : Value::error(CellError::Calc);
}

}  // namespace

Ev Evaluator::form_lambda(Args args) {
  if (args.empty()) return Ev::error(CellError::Value);
  auto l = std::make_shared<Lambda>();
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    const auto* nm = args[i].get<ast::Name>();
    if (!nm) return Ev::error(CellError::Value);
    std::string_view p = nm->name;
    while (!p.empty() && p.front() == '[') p.remove_prefix(1);
    while (!p.empty() && p.back() == ']') p.remove_suffix(1);
    l->params.emplace_back(p);
  }
  l->captured = locals;
  l->body = args.back();
  return Ev::lambda(std::move(l));
}

Ev Evaluator::call_lambda_values(const Lambda& lambda, std::vector<Binding> bindings) {
  std::vector<Binding> scope = lambda.captured;
  for (auto& b : bindings) scope.push_back(std::move(b));
  std::swap(locals, scope);
  Ev r = eval(lambda.body);
  std::swap(locals, scope);
  return r;
}

Ev Evaluator::apply_lambda(const Lambda& lambda, Args args) {
  const std::size_t n = lambda.params.size();
  if (!(args.size() == n || (n == 1 && args.empty()))) return Ev::error(CellError::Value);
  std::vector<Binding> bindings;
  for (std::size_t i = 0; i < n; ++i) {
    Ev v = i < args.size() && args[i].kind() != Expr::Kind::Missing ? eval(args[i]) : Ev(Value());
    bindings.emplace_back(lambda.params[i], std::move(v));
  }
  return call_lambda_values(lambda, std::move(bindings));
}

Ev Evaluator::form_isomitted(Args args) {
  if (args.empty()) return Value::boolean(false);
  const auto* nm = args[0].get<ast::Name>();
  if (!nm) return Value::boolean(false);
  for (auto it = locals.rbegin(); it != locals.rend(); ++it) {
    if (!support::text::iequals_ascii(it->first, nm->name)) continue;
    const Value* v = it->second.value();
    return Value::boolean(v && v->is_empty());
  }
  return Value::boolean(false);
}

std::optional<std::string> Evaluator::function_by_name(const Expr& node) {
  const auto* nm = node.get<ast::Name>();
  if (!nm) return std::nullopt;
  for (const auto& b : locals)
    if (support::text::iequals_ascii(b.first, nm->name)) return std::nullopt;
  if (host.workbook().name(nm->name, sheet)) return std::nullopt;
  std::string up(nm->name);
  for (char& c : up)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  if (!tabulex_functions::lookup(up)) return std::nullopt;
  return up;
}

std::shared_ptr<const Lambda> Evaluator::lambda_arg(const Expr& node, std::size_t arity) {
  if (auto f = function_by_name(node)) {
    auto l = std::make_shared<Lambda>();
    std::vector<Expr> call_args;
    for (std::size_t i = 0; i < arity; ++i) {
      l->params.push_back("_xleta." + std::to_string(i));
      call_args.push_back(Expr::name(l->params.back()));
    }
    l->body = Expr::call(*f, std::move(call_args));
    return l;
  }
  Ev r = eval(node);
  if (auto* p = r.lambda_ptr()) return *p;
  return nullptr;
}

Ev Evaluator::form_map(Args args) {
  if (args.size() < 2) return Ev::error(CellError::Value);
  const std::size_t k = args.size() - 1;
  auto fn = lambda_arg(args.back(), k);
  if (!fn) return Ev::error(CellError::Value);
  std::vector<Array> arrays;
  std::uint64_t rows = 0, cols = 0;
  for (std::size_t i = 0; i < k; ++i) {
    arrays.push_back(as_array(value(args[i])));
    rows = std::max(rows, arrays.back().rows());
    cols = std::max(cols, arrays.back().cols());
  }
  if (rows * cols > MAX_CELLS) return Ev::error(CellError::Num);
  const std::size_t bound = std::min(fn->params.size(), k);
  std::vector<Value> out;
  out.reserve(rows * cols);
  for (std::uint64_t r = 0; r < rows; ++r)
    for (std::uint64_t c = 0; c < cols; ++c) {
      std::vector<Binding> b;
      for (std::size_t i = 0; i < bound; ++i) b.emplace_back(fn->params[i], Ev(arrays[i].get_broadcast(r, c)));
      out.push_back(deref(call_lambda_values(*fn, std::move(b))).scalar());
    }
  return from_cells(rows, cols, std::move(out));
}

Ev Evaluator::form_reduce(Args args, bool scan) {
  if (args.size() != 3) return Ev::error(CellError::Value);
  Value acc = value(args[0]);
  const Array data = as_array(value(args[1]));
  auto fn = lambda_arg(args[2], 2);
  if (!fn || fn->params.size() != 2) return Ev::error(CellError::Value);
  std::vector<Value> seen;
  for (const Value& e : data.data()) {
    acc = deref(call_lambda_values(*fn, {{fn->params[0], Ev(acc)}, {fn->params[1], Ev(e)}}));
    if (scan) seen.push_back(acc.scalar());
  }
  if (!scan) return acc;
  return from_cells(data.rows(), data.cols(), std::move(seen));
}

Ev Evaluator::form_byrow(Args args, bool by_col) {
  if (args.size() != 2) return Ev::error(CellError::Value);
  const Array data = as_array(value(args[0]));
  auto fn = lambda_arg(args[1], 1);
  if (!fn || fn->params.empty()) return Ev::error(CellError::Value);
  std::vector<Value> out;
  const std::uint64_t n = by_col ? data.cols() : data.rows();
  for (std::uint64_t i = 0; i < n; ++i) {
    std::vector<Value> line;
    const std::uint64_t m = by_col ? data.rows() : data.cols();
    for (std::uint64_t j = 0; j < m; ++j) line.push_back(by_col ? data.at(j, i) : data.at(i, j));
    Value part = Value::array(by_col ? Array::column(std::move(line)) : Array::row(std::move(line)));
    out.push_back(deref(call_lambda_values(*fn, {{fn->params[0], Ev(std::move(part))}})).scalar());
  }
  return Value::array(by_col ? Array::row(std::move(out)) : Array::column(std::move(out)));
}

Ev Evaluator::form_makearray(Args args) {
  if (args.size() != 3) return Ev::error(CellError::Value);
  auto r = arg_num(args, 0, 0);
  if (!r) return Ev::error(r.error());
  auto c = arg_num(args, 1, 0);
  if (!c) return Ev::error(c.error());
  const std::int64_t rows = whole(*r), cols = whole(*c);
  if (rows < 1 || cols < 1 || rows > static_cast<std::int64_t>(MAX_CELLS) ||
      cols > static_cast<std::int64_t>(MAX_CELLS) ||
      static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(cols) > MAX_CELLS)
    return Ev::error(CellError::Value);
  auto fn = lambda_arg(args[2], 2);
  if (!fn || fn->params.size() != 2) return Ev::error(CellError::Value);
  std::vector<Value> out;
  out.reserve(static_cast<std::size_t>(rows * cols));
  for (std::int64_t i = 1; i <= rows; ++i)
    for (std::int64_t j = 1; j <= cols; ++j)
      out.push_back(deref(call_lambda_values(*fn, {{fn->params[0], Ev(Value::number(static_cast<double>(i)))},
                                                   {fn->params[1], Ev(Value::number(static_cast<double>(j)))}}))
                        .scalar());
  return from_cells(static_cast<std::uint64_t>(rows), static_cast<std::uint64_t>(cols), std::move(out));
}

}  // namespace tabulex_calc::eval
