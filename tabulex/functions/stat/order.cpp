// LARGE and SMALL, percentiles and quartiles, ranks and percent ranks,
// FREQUENCY, and the aggregate core of SUBTOTAL and AGGREGATE. Each function
// sorts its gathered list once; FREQUENCY places each value by binary search
// over the sorted bins, so a million values over ten thousand bins stay fast.
#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

#include "tabulex/functions/stat/stat.hpp"

namespace tabulex_functions::stat {
namespace {

double interpolate(const std::vector<double>& v, double h) {
  const auto i = static_cast<size_t>(std::floor(h));
  const double f = h - static_cast<double>(i);
  if (f > 0 && i + 1 < v.size()) return v[i] + f * (v[i + 1] - v[i]);
  return v[i];
}

// Data (argument 0) with array_numbers, then argument 1 as a number.
template <class F>
Value data_and_number(Args args, F f) {
  auto xs = util::array_numbers(args[0].value);
  if (!xs) return Value::error(xs.error());
  auto k = util::num(args, 1);
  if (!k) return Value::error(k.error());
  return util::finish_num(f(std::move(*xs), *k));
}

Res<double> quartile(std::vector<double> xs, double quart, bool exclusive) {
  const double q = std::trunc(quart);
  if (exclusive ? !(q >= 1 && q <= 3) : !(q >= 0 && q <= 4)) return Err(CellError::Num);
  return exclusive ? percentile_exc(std::move(xs), q * 0.25) : percentile_inc(std::move(xs), q * 0.25);
}

}  // namespace

Res<double> kth(std::vector<double> xs, double k, bool largest) {
  const double kk = std::ceil(k);
  if (!(kk >= 1) || kk > static_cast<double>(xs.size())) return Err(CellError::Num);
  sorted(xs);
  const auto i = static_cast<size_t>(kk);
  return largest ? xs[xs.size() - i] : xs[i - 1];
}

Res<double> percentile_inc(std::vector<double> xs, double p) {
  if (xs.empty() || !(p >= 0 && p <= 1)) return Err(CellError::Num);
  sorted(xs);
  return interpolate(xs, p * static_cast<double>(xs.size() - 1));
}

Res<double> percentile_exc(std::vector<double> xs, double p) {
  if (!(p > 0 && p < 1) || xs.empty()) return Err(CellError::Num);
  const double h = p * (static_cast<double>(xs.size()) + 1);
  if (h < 1 || h > static_cast<double>(xs.size())) return Err(CellError::Num);
  sorted(xs);
  return interpolate(xs, h - 1);
}

Value fn_large(Args a, Ctx&) {
  return data_and_number(a, [](auto xs, double k) { return kth(std::move(xs), k, true); });
}
Value fn_small(Args a, Ctx&) {
  return data_and_number(a, [](auto xs, double k) { return kth(std::move(xs), k, false); });
}
Value fn_percentile_inc(Args a, Ctx&) {
  return data_and_number(a, [](auto xs, double p) { return percentile_inc(std::move(xs), p); });
}
Value fn_percentile_exc(Args a, Ctx&) {
  return data_and_number(a, [](auto xs, double p) { return percentile_exc(std::move(xs), p); });
}
Value fn_quartile_inc(Args a, Ctx&) {
  return data_and_number(a, [](auto xs, double q) { return quartile(std::move(xs), q, false); });
}
Value fn_quartile_exc(Args a, Ctx&) {
  return data_and_number(a, [](auto xs, double q) { return quartile(std::move(xs), q, true); });
}

Value rank_impl(Args args, bool average) {
  auto x = util::num(args, 0);
  if (!x) return Value::error(x.error());
  auto xs = util::array_numbers(args[1].value);
  if (!xs) return Value::error(xs.error());
  auto order = util::opt_num(args, 2, 0);
  if (!order) return Value::error(order.error());
  double equal = 0, before = 0;
  for (double v : *xs) {
    equal += v == *x;
    before += *order == 0 ? v > *x : v < *x;
  }
  if (equal == 0) return Value::error(CellError::NA);
  return util::number_cell(before + 1 + (average ? (equal - 1) * 0.5 : 0));
}

Value fn_rank_eq(Args a, Ctx&) { return rank_impl(a, false); }
Value fn_rank_avg(Args a, Ctx&) { return rank_impl(a, true); }

Value percentrank_impl(Args args, bool exclusive) {
  auto xs = util::array_numbers(args[0].value);
  if (!xs) return Value::error(xs.error());
  sorted(*xs);
  auto x = util::num(args, 1);
  if (!x) return Value::error(x.error());
  auto sig = util::opt_num(args, 2, 3);
  if (!sig) return Value::error(sig.error());
  const double d = std::trunc(*sig);
  if (!(d >= 1) || xs->empty()) return Value::error(CellError::Num);
  if (*x < xs->front() || *x > xs->back()) return Value::error(CellError::NA);
  const double n = static_cast<double>(xs->size());
  auto rank_of = [&](double v) {
    const double u = static_cast<double>(std::lower_bound(xs->begin(), xs->end(), v) - xs->begin());
    if (exclusive) return (u + 1) / (n + 1);
    return n == 1 ? 1.0 : u / (n - 1);
  };
  double g;
  if (std::binary_search(xs->begin(), xs->end(), *x)) {
    g = rank_of(*x);
  } else {
    const auto above = std::upper_bound(xs->begin(), xs->end(), *x);
    const double a = *(above - 1), b = *above;
    g = rank_of(a) + (rank_of(b) - rank_of(a)) * (*x - a) / (b - a);
  }
  const double scale = std::pow(10.0, std::clamp(d, double(INT_MIN), double(INT_MAX)));
  return util::number_cell(std::floor(g * scale + 1e-9) / scale);
}

Value fn_percentrank_inc(Args a, Ctx&) { return percentrank_impl(a, false); }
Value fn_percentrank_exc(Args a, Ctx&) { return percentrank_impl(a, true); }

Value fn_frequency(Args args, Ctx&) {
  auto data = util::array_numbers(args[0].value);
  if (!data) return Value::error(data.error());
  auto bins = util::array_numbers(args[1].value);
  if (!bins) return Value::error(bins.error());
  if (bins->empty()) return util::finish(util::array_val(1, 1, {Value::number(static_cast<double>(data->size()))}));
  const size_t m = bins->size();
  std::vector<size_t> order(m);
  std::iota(order.begin(), order.end(), 0);
  std::vector<double> sorted_bins = *bins;
  // Sorting the values and the indices with the same stable order keeps the
  // first-given of equal bins first, and that one receives the counts.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return total_less((*bins)[a], (*bins)[b]); });
  for (size_t i = 0; i < m; ++i) sorted_bins[i] = (*bins)[order[i]];
  std::vector<double> counts(m + 1, 0);
  for (double x : *data) {
    // The first sorted bin whose value is at least x.
    const auto it = std::lower_bound(sorted_bins.begin(), sorted_bins.end(), x);
    counts[it == sorted_bins.end() ? m : order[it - sorted_bins.begin()]] += 1;
  }
  std::vector<Value> out;
  for (double c : counts) out.push_back(Value::number(c));
  return util::finish(util::array_val(m + 1, 1, std::move(out)));
}

Res<Value> aggregate_impl(unsigned function, const std::vector<Value>& values, const std::optional<Value>& k) {
  if (function >= 101 && function <= 111) function -= 100;
  if (function < 1 || function > 19) return Err(CellError::Value);
  std::vector<double> xs;
  double non_empty = 0;
  std::vector<const Value*> stack;
  for (auto it = values.rbegin(); it != values.rend(); ++it) stack.push_back(&*it);
  while (!stack.empty()) {
    const Value* v = stack.back();
    stack.pop_back();
    switch (v->kind()) {
      case Value::Kind::Number:
        xs.push_back(v->as_number());
        non_empty += 1;
        break;
      case Value::Kind::Error: return Err(v->as_error());
      case Value::Kind::Text:
      case Value::Kind::Bool: non_empty += 1; break;
      case Value::Kind::Empty: break;
      case Value::Kind::Array: {
        const auto& d = v->as_array().data();
        for (auto e = d.rbegin(); e != d.rend(); ++e) stack.push_back(&*e);
        break;
      }
    }
  }
  double kv = 0;
  if (function >= 14) {
    if (!k) return Err(CellError::Value);
    auto x = k->scalar().to_number();
    if (!x) return Err(x.error());
    kv = *x;
  }
  auto number = [](Res<double> r) -> Res<Value> {
    if (!r) return Err(r.error());
    return Value::number(*r);
  };
  const double n = static_cast<double>(xs.size());
  auto sq = [&] {
    const double m = mean(xs);
    double s = -0.0;
    for (double x : xs) s += (x - m) * (x - m);
    return s;
  };
  switch (function) {
    case 1: return xs.empty() ? Err(CellError::Div0) : number(mean(xs));
    case 2: return Value::number(n);
    case 3: return Value::number(non_empty);
    case 4:
    case 5: {
      if (xs.empty()) return Value::number(0);
      double m = xs[0];
      for (double x : xs) m = function == 4 ? std::max(m, x) : std::min(m, x);
      return Value::number(m);
    }
    case 6: {
      if (xs.empty()) return Value::number(0);
      double p = 1;
      for (double x : xs) p *= x;
      return Value::number(p);
    }
    case 7: return xs.size() < 2 ? Err(CellError::Div0) : number(std::sqrt(sq() / (n - 1)));
    case 8: return xs.empty() ? Err(CellError::Div0) : number(std::sqrt(sq() / n));
    case 9: {
      double s = -0.0;
      for (double x : xs) s += x;
      return Value::number(s);
    }
    case 10: return xs.size() < 2 ? Err(CellError::Div0) : number(sq() / (n - 1));
    case 11: return xs.empty() ? Err(CellError::Div0) : number(sq() / n);
    case 12: return number(median(xs));
    case 13: {
      auto m = modes(xs);
      return m.empty() ? Err(CellError::NA) : number(m[0]);
    }
    case 14: return number(kth(xs, kv, true));
    case 15: return number(kth(xs, kv, false));
    case 16: return number(percentile_inc(xs, kv));
    case 17: return number(quartile(xs, kv, false));
    case 18: return number(percentile_exc(xs, kv));
    default: return number(quartile(xs, kv, true));
  }
}

Value aggregate_values(unsigned function, const std::vector<Value>& values) {
  return util::finish(aggregate_impl(function, values, std::nullopt));
}

Value aggregate_values_k(unsigned function, const std::vector<Value>& values, const Value& k) {
  return util::finish(aggregate_impl(function, values, k));
}

}  // namespace tabulex_functions::stat
