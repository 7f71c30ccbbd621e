// Means, medians, modes, variances, extremes, counts, higher moments, the
// geometric, harmonic and trimmed means, STANDARDIZE, covariance and PROB.
// Sums start from -0 and add in gathering order; variances take two passes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tabulex/functions/stat/stat.hpp"

namespace tabulex_functions::stat {
namespace {

double sum_of(const std::vector<double>& xs) {
  double s = -0.0;
  for (double x : xs) s += x;
  return s;
}

double sq_dev(const std::vector<double>& xs) {
  const double m = mean(xs);
  double s = -0.0;
  for (double x : xs) s += (x - m) * (x - m);
  return s;
}

using ListReader = Res<std::vector<double>> (*)(Args);

template <class F>
Value reduce(Args args, ListReader read, F f) {
  auto xs = read(args);
  if (!xs) return Value::error(xs.error());
  return util::finish_num(f(*xs));
}

Res<double> variance(const std::vector<double>& xs, bool sample) {
  const size_t need = sample ? 2 : 1;
  if (xs.size() < need) return Err(CellError::Div0);
  return sq_dev(xs) / (static_cast<double>(xs.size()) - (sample ? 1 : 0));
}

Res<double> deviation(const std::vector<double>& xs, bool sample) {
  auto v = variance(xs, sample);
  if (!v) return v;
  return std::sqrt(*v);
}

Res<double> extreme(const std::vector<double>& xs, bool largest) {
  if (xs.empty()) return 0.0;
  double m = xs[0];
  for (double x : xs) m = largest ? (x > m ? x : m) : (x < m ? x : m);
  return m;
}

// Σ z^power with z = (x − mean)/sd, z³ as z·z·z and z⁴ as (z·z)·(z·z).
double z_power_sum(const std::vector<double>& xs, double sd, int power) {
  const double m = mean(xs);
  double s = -0.0;
  for (double x : xs) {
    const double z = (x - m) / sd;
    s += power == 3 ? z * z * z : (z * z) * (z * z);
  }
  return s;
}

int64_t total_order_key(double x) {
  int64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits ^ static_cast<int64_t>(static_cast<uint64_t>(bits >> 63) >> 1);
}

}  // namespace

bool total_less(double a, double b) { return total_order_key(a) < total_order_key(b); }

void sorted(std::vector<double>& xs) { std::stable_sort(xs.begin(), xs.end(), total_less); }

double mean(const std::vector<double>& xs) { return sum_of(xs) / static_cast<double>(xs.size()); }

Res<double> median(std::vector<double> xs) {
  if (xs.empty()) return Err(CellError::Num);
  sorted(xs);
  const size_t h = xs.size() / 2;
  return xs.size() % 2 ? xs[h] : (xs[h] + xs[h - 1]) * 0.5;
}

std::vector<double> modes(const std::vector<double>& xs) {
  std::vector<std::pair<double, size_t>> counts;
  for (double x : xs) {
    auto it = std::find_if(counts.begin(), counts.end(), [&](auto& c) { return c.first == x; });
    if (it == counts.end())
      counts.push_back({x, 1});
    else
      ++it->second;
  }
  size_t best = 0;
  for (auto& c : counts) best = std::max(best, c.second);
  std::vector<double> out;
  if (best < 2) return out;
  for (auto& c : counts)
    if (c.second == best) out.push_back(c.first);
  return out;
}

Res<double> var_s(const std::vector<double>& xs) { return variance(xs, true); }

Res<std::vector<double>> mode_numbers(Args args) {
  std::vector<double> out;
  for (const Arg& a : args) {
    const Value& v = a.value;
    switch (v.kind()) {
      case Value::Kind::Number: out.push_back(v.as_number()); break;
      case Value::Kind::Empty: return Err(CellError::Value);
      case Value::Kind::Error: return Err(v.as_error());
      case Value::Kind::Array:
        for (const Value& e : v.as_array().data()) {
          if (e.is_number())
            out.push_back(e.as_number());
          else if (e.is_error())
            return Err(e.as_error());
        }
        break;
      default: break;
    }
  }
  return out;
}

Res<double> covariance(Args args, int sample) {
  auto pairs = arg_pairs(args, 0, 1);
  if (!pairs) return Err(pairs.error());
  const auto& [xs, ys] = *pairs;
  const size_t n = xs.size();
  if (n == 0 || (sample == 1 && n < 2)) return Err(CellError::Div0);
  const double mx = mean(xs), my = mean(ys);
  double s = -0.0;
  for (size_t i = 0; i < n; ++i) s += (xs[i] - mx) * (ys[i] - my);
  return s / (static_cast<double>(n) - sample);
}

Value fn_average(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) { return xs.empty() ? Res<double>(Err(CellError::Div0)) : mean(xs); });
}
Value fn_averagea(Args a, Ctx&) {
  return reduce(a, util::numbers_a, [](auto& xs) { return xs.empty() ? Res<double>(Err(CellError::Div0)) : mean(xs); });
}
Value fn_median(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) { return median(xs); });
}
Value fn_var_s(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) { return variance(xs, true); });
}
Value fn_var_p(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) { return variance(xs, false); });
}
Value fn_vara(Args a, Ctx&) {
  return reduce(a, util::numbers_a, [](auto& xs) { return variance(xs, true); });
}
Value fn_varpa(Args a, Ctx&) {
  return reduce(a, util::numbers_a, [](auto& xs) { return variance(xs, false); });
}
Value fn_stdev_s(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) { return deviation(xs, true); });
}
Value fn_stdev_p(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) { return deviation(xs, false); });
}
Value fn_stdeva(Args a, Ctx&) {
  return reduce(a, util::numbers_a, [](auto& xs) { return deviation(xs, true); });
}
Value fn_stdevpa(Args a, Ctx&) {
  return reduce(a, util::numbers_a, [](auto& xs) { return deviation(xs, false); });
}
Value fn_min(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) { return extreme(xs, false); });
}
Value fn_max(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) { return extreme(xs, true); });
}
Value fn_mina(Args a, Ctx&) {
  return reduce(a, util::numbers_a, [](auto& xs) { return extreme(xs, false); });
}
Value fn_maxa(Args a, Ctx&) {
  return reduce(a, util::numbers_a, [](auto& xs) { return extreme(xs, true); });
}

Value fn_devsq(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) { return xs.empty() ? Res<double>(Err(CellError::Num)) : sq_dev(xs); });
}

Value fn_avedev(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) -> Res<double> {
    if (xs.empty()) return Err(CellError::Num);
    const double m = mean(xs);
    double s = -0.0;
    for (double x : xs) s += std::fabs(x - m);
    return s / static_cast<double>(xs.size());
  });
}

Value fn_geomean(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) -> Res<double> {
    if (xs.empty()) return Err(CellError::Num);
    for (double x : xs)
      if (x <= 0) return Err(CellError::Num);
    double s = -0.0;
    for (double x : xs) s += std::log(x);
    return std::exp(s / static_cast<double>(xs.size()));
  });
}

Value fn_harmean(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) -> Res<double> {
    if (xs.empty()) return Err(CellError::Num);
    for (double x : xs)
      if (x <= 0) return Err(CellError::Num);
    double s = -0.0;
    for (double x : xs) s += 1 / x;
    return static_cast<double>(xs.size()) / s;
  });
}

Value fn_kurt(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) -> Res<double> {
    const double n = static_cast<double>(xs.size());
    if (xs.size() < 4) return Err(CellError::Div0);
    const double s2 = sq_dev(xs) / (n - 1);
    if (s2 == 0) return Err(CellError::Div0);
    const double z4 = z_power_sum(xs, std::sqrt(s2), 4);
    return z4 * n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) - 3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3));
  });
}

Value fn_skew(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) -> Res<double> {
    const double n = static_cast<double>(xs.size());
    if (xs.size() < 3) return Err(CellError::Div0);
    const double s2 = sq_dev(xs) / (n - 1);
    if (s2 == 0) return Err(CellError::Div0);
    return n / ((n - 2) * (n - 1)) * z_power_sum(xs, std::sqrt(s2), 3);
  });
}

Value fn_skew_p(Args a, Ctx&) {
  return reduce(a, util::numbers, [](auto& xs) -> Res<double> {
    const double n = static_cast<double>(xs.size());
    if (xs.empty()) return Err(CellError::Div0);
    const double v = sq_dev(xs) / n;
    if (v == 0) return Err(CellError::Div0);
    return z_power_sum(xs, std::sqrt(v), 3) / n;
  });
}

Value fn_mode_sngl(Args a, Ctx&) {
  return reduce(a, mode_numbers, [](auto& xs) -> Res<double> {
    auto m = modes(xs);
    if (m.empty()) return Err(CellError::NA);
    return m[0];
  });
}

Value fn_mode_mult(Args a, Ctx&) {
  auto xs = mode_numbers(a);
  if (!xs) return Value::error(xs.error());
  auto m = modes(*xs);
  if (m.empty()) return Value::error(CellError::NA);
  std::vector<Value> out;
  for (double x : m) out.push_back(util::number_cell(x));
  const auto rows = out.size();
  return util::finish(util::array_val(rows, 1, std::move(out)));
}

Value fn_count(Args args, Ctx&) {
  double n = 0;
  for (const Arg& a : args) {
    const Value& v = a.value;
    if (v.is_number())
      n += 1;
    else if (v.is_array())
      for (const Value& e : v.as_array().data()) n += e.is_number();
    else if (!a.from_ref && v.is_bool())
      n += 1;
    else if (!a.from_ref && v.is_text())
      n += v.to_number().has_value();
  }
  return Value::number(n);
}

Value fn_counta(Args args, Ctx&) {
  double n = 0;
  for (const Arg& a : args) {
    const Value& v = a.value;
    if (v.is_empty())
      n += !a.from_ref;
    else if (v.is_array())
      for (const Value& e : v.as_array().data()) n += !e.is_empty();
    else
      n += 1;
  }
  return Value::number(n);
}

Value fn_countblank(Args args, Ctx&) {
  auto blank = [](const Value& v) { return v.is_empty() || (v.is_text() && v.as_text().empty()); };
  const Value& v = args[0].value;
  if (!v.is_array()) return Value::number(blank(v) ? 1 : 0);
  double n = 0;
  for (const Value& e : v.as_array().data()) n += blank(e);
  return Value::number(n);
}

Value fn_covariance_p(Args a, Ctx&) { return util::finish_num(covariance(a, 0)); }
Value fn_covariance_s(Args a, Ctx&) { return util::finish_num(covariance(a, 1)); }

Value fn_trimmean(Args args, Ctx&) {
  auto xs = util::array_numbers(args[0].value);
  if (!xs) return Value::error(xs.error());
  auto p = util::num(args, 1);
  if (!p) return Value::error(p.error());
  if (!(*p >= 0 && *p < 1) || xs->empty()) return Value::error(CellError::Num);
  const size_t n = xs->size();
  const auto d = static_cast<size_t>(std::floor((*p * static_cast<double>(n)) * 0.5));
  sorted(*xs);
  std::vector<double> kept(xs->begin() + d, xs->end() - d);
  return util::number_cell(mean(kept));
}

Value fn_standardize(Args args, Ctx&) {
  auto x = util::num(args, 0);
  if (!x) return Value::error(x.error());
  auto m = util::num(args, 1);
  if (!m) return Value::error(m.error());
  auto sd = util::num(args, 2);
  if (!sd) return Value::error(sd.error());
  if (*sd <= 0) return Value::error(CellError::Num);
  return util::number_cell((*x - *m) / *sd);
}

Value fn_prob(Args args, Ctx&) {
  auto pairs = arg_pairs(args, 0, 1);
  if (!pairs) return Value::error(pairs.error());
  auto lower = util::num(args, 2);
  if (!lower) return Value::error(lower.error());
  double upper = *lower;
  if (args.size() == 4 && util::present(args, 3)) {
    auto u = util::num(args, 3);
    if (!u) return Value::error(u.error());
    upper = *u;
  }
  const auto& [xs, ps] = *pairs;
  if (xs.empty()) return Value::error(CellError::Num);
  double total = -0.0;
  for (double p : ps) {
    if (!(p > 0 && p <= 1)) return Value::error(CellError::Num);
    total += p;
  }
  if (!(std::fabs(total - 1) <= 1e-7)) return Value::error(CellError::Num);
  double s = -0.0;
  for (size_t i = 0; i < xs.size(); ++i)
    if (*lower <= xs[i] && xs[i] <= upper) s += ps[i];
  return util::number_cell(s);
}

}  // namespace tabulex_functions::stat
