// Sums and products: SUM, SUMSQ, PRODUCT, PERCENTOF, SUMPRODUCT, the pair sums
// and SERIESSUM. Numbers are added in argument order, row-major in arrays.
#include <cmath>

#include "tabulex/functions/math/math.hpp"

namespace tabulex_functions::math {
namespace {

double add_all(const std::vector<double>& xs) {
  double s = 0;
  for (double x : xs) s += x;
  return s;
}

// SUMX2MY2 and its siblings: element pairs in row-major order, counts only compared.
template <class Term>
Value pair_sum(Args args, Term term) {
  auto x = util::as_array(args[0].value);
  auto y = util::as_array(args[1].value);
  const auto& xs = x->data();
  const auto& ys = y->data();
  if (xs.size() != ys.size()) return Value::error(CellError::NA);
  double sum = 0;
  bool any = false;
  for (size_t i = 0; i < xs.size(); ++i) {
    if (xs[i].is_error()) return Value::error(xs[i].as_error());
    if (ys[i].is_error()) return Value::error(ys[i].as_error());
    if (xs[i].is_number() && ys[i].is_number()) {
      sum += term(xs[i].as_number(), ys[i].as_number());
      any = true;
    }
  }
  if (!any) return Value::error(CellError::Div0);
  return util::number_cell(sum);
}

}  // namespace

Value fn_sum(Args args, Ctx&) {
  auto xs = util::numbers(args);
  if (!xs) return Value::error(xs.error());
  return util::number_cell(add_all(*xs));
}

Value fn_sumsq(Args args, Ctx&) {
  auto xs = util::numbers(args);
  if (!xs) return Value::error(xs.error());
  double s = 0;
  for (double x : *xs) s += x * x;
  return util::number_cell(s);
}

Value fn_product(Args args, Ctx&) {
  auto xs = util::numbers(args);
  if (!xs) return Value::error(xs.error());
  if (xs->empty()) return Value::number(0);
  double p = 1;
  for (double x : *xs) p *= x;
  return util::number_cell(p);
}

Value fn_percentof(Args args, Ctx&) {
  auto a = util::numbers(args.subspan(0, 1));
  if (!a) return Value::error(a.error());
  auto b = util::numbers(args.subspan(1, 1));
  if (!b) return Value::error(b.error());
  const double total = add_all(*b);
  if (total == 0) return Value::error(CellError::Div0);
  return util::number_cell(add_all(*a) / total);
}

Value fn_sumproduct(Args args, Ctx&) {
  std::vector<std::shared_ptr<const util::Array>> arrays;
  for (const Arg& a : args) arrays.push_back(util::as_array(a.value));
  for (const auto& a : arrays)
    if (a->rows() != arrays[0]->rows() || a->cols() != arrays[0]->cols()) return Value::error(CellError::Value);
  const size_t count = arrays[0]->data().size();
  double sum = 0;
  for (size_t k = 0; k < count; ++k) {
    double product = 1;
    for (size_t j = 0; j < arrays.size(); ++j) {
      const Value& e = arrays[j]->data()[k];
      if (e.is_number())
        product *= e.as_number();
      else if (e.is_error())
        return Value::error(e.as_error());
      else if (e.is_text() && !args[j].value.is_array())
        return Value::error(CellError::Value);
      else
        product *= 0;
    }
    sum += product;
  }
  return util::number_cell(sum);
}

Value fn_sumx2my2(Args args, Ctx&) {
  return pair_sum(args, [](double x, double y) { return x * x - y * y; });
}
Value fn_sumx2py2(Args args, Ctx&) {
  return pair_sum(args, [](double x, double y) { return x * x + y * y; });
}
Value fn_sumxmy2(Args args, Ctx&) {
  return pair_sum(args, [](double x, double y) { return (x - y) * (x - y); });
}

Value fn_seriessum(Args args, Ctx&) {
  Reader r(args);
  const double x = r.num(), n = r.num(), m = r.num();
  if (r.failed()) return r.error();
  auto coefs = util::as_array(args[3].value);
  double sum = 0;
  double i = 0;
  for (const Value& c : coefs->data()) {
    if (c.is_error()) return Value::error(c.as_error());
    if (!c.is_number()) return Value::error(CellError::Value);
    const double e = n + i * m;
    i += 1;
    if (x != 0) {
      if (x < 0 && std::trunc(e) != e) return Value::error(CellError::Num);
      const double term = c.as_number() * std::pow(x, e);
      if (!std::isfinite(term)) return Value::error(CellError::Num);
      sum += term;
    } else {
      if (e == 0) return Value::error(CellError::Num);
      if (e < 0) return Value::error(CellError::Div0);
    }
  }
  return util::number_cell(sum);
}

}  // namespace tabulex_functions::math
