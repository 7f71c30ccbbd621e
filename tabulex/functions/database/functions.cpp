// The twelve aggregates over the selected records. Sums run in record order
// from -0; the variances take the mean first and then the squared deviations.
#include <cmath>

#include "tabulex/functions/database/database.hpp"

namespace tabulex_functions::database {
namespace {

template <class F>
Value over_numbers(Args args, Ctx& ctx, F f) {
  auto xs = field_numbers(args, ctx);
  if (!xs) return Value::error(xs.error());
  return util::finish_num(f(*xs));
}

double sum(const std::vector<double>& xs) {
  double s = -0.0;
  for (double x : xs) s += x;
  return s;
}

// Sum of squared deviations from the mean, two passes.
double squares(const std::vector<double>& xs) {
  const double m = sum(xs) / static_cast<double>(xs.size());
  double s = -0.0;
  for (double x : xs) s += (x - m) * (x - m);
  return s;
}

Res<double> variance(const std::vector<double>& xs, bool sample) {
  const size_t need = sample ? 2 : 1;
  if (xs.size() < need) return Err(CellError::Div0);
  return squares(xs) / static_cast<double>(xs.size() - (sample ? 1 : 0));
}

Res<double> root(Res<double> v) {
  if (!v) return v;
  return std::sqrt(*v);
}

// DCOUNT and DCOUNTA: the records without a field, else the cells that count.
template <class Counts>
Value count_with(Args args, Ctx& ctx, Counts counts) {
  auto sel = select(args, ctx);
  if (!sel) return Value::error(sel.error());
  if (!sel->field) return Value::number(static_cast<double>(sel->records.size()));
  double n = 0;
  for (uint64_t rec : sel->records) n += counts(sel->database->at(rec, *sel->field)) ? 1 : 0;
  return Value::number(n);
}

}  // namespace

Value fn_dsum(Args args, Ctx& ctx) {
  return over_numbers(args, ctx, [](const std::vector<double>& xs) -> Res<double> { return sum(xs); });
}

Value fn_daverage(Args args, Ctx& ctx) {
  return over_numbers(args, ctx, [](const std::vector<double>& xs) -> Res<double> {
    if (xs.empty()) return Err(CellError::Div0);
    return sum(xs) / static_cast<double>(xs.size());
  });
}

Value fn_dcount(Args args, Ctx& ctx) {
  return count_with(args, ctx, [](const Value& v) { return v.is_number(); });
}

Value fn_dcounta(Args args, Ctx& ctx) {
  return count_with(args, ctx, [](const Value& v) { return !v.is_empty(); });
}

Value fn_dget(Args args, Ctx& ctx) {
  auto sel = select(args, ctx);
  if (!sel) return Value::error(sel.error());
  if (!sel->field) return Value::error(CellError::Value);
  const Value* found = nullptr;
  for (uint64_t rec : sel->records) {
    const Value& v = sel->database->at(rec, *sel->field);
    if (v.is_empty() || (v.is_text() && v.as_text().empty())) continue;
    if (found) return Value::error(CellError::Num);
    found = &v;
  }
  if (!found) return Value::error(CellError::Value);
  return util::finish(*found);
}

Value fn_dmax(Args args, Ctx& ctx) {
  return over_numbers(args, ctx, [](const std::vector<double>& xs) -> Res<double> {
    if (xs.empty()) return 0.0;
    double m = xs[0];
    for (double x : xs) m = x > m ? x : m;
    return m;
  });
}

Value fn_dmin(Args args, Ctx& ctx) {
  return over_numbers(args, ctx, [](const std::vector<double>& xs) -> Res<double> {
    if (xs.empty()) return 0.0;
    double m = xs[0];
    for (double x : xs) m = x < m ? x : m;
    return m;
  });
}

Value fn_dproduct(Args args, Ctx& ctx) {
  return over_numbers(args, ctx, [](const std::vector<double>& xs) -> Res<double> {
    if (xs.empty()) return 0.0;
    double p = 1;
    for (double x : xs) p *= x;
    return p;
  });
}

Value fn_dstdev(Args args, Ctx& ctx) {
  return over_numbers(args, ctx, [](const std::vector<double>& xs) { return root(variance(xs, true)); });
}
Value fn_dstdevp(Args args, Ctx& ctx) {
  return over_numbers(args, ctx, [](const std::vector<double>& xs) { return root(variance(xs, false)); });
}
Value fn_dvar(Args args, Ctx& ctx) {
  return over_numbers(args, ctx, [](const std::vector<double>& xs) { return variance(xs, true); });
}
Value fn_dvarp(Args args, Ctx& ctx) {
  return over_numbers(args, ctx, [](const std::vector<double>& xs) { return variance(xs, false); });
}

}  // namespace tabulex_functions::database
