// From a values argument and a timeline argument to a regular, filled series:
// pair the cells, sort by time, place each time on the detected axis, combine
// values that share a point, fill the gaps (at most 30 %) and find the season.
#include <algorithm>
#include <cmath>

#include "tabulex/functions/ets/ets.hpp"
#include "tabulex/functions/stat/stat.hpp"

namespace tabulex_functions::ets {
namespace {

struct Pair {
  double t;
  std::optional<double> v;
};

Res<std::vector<Pair>> read_pairs(const util::Array& values, const util::Array& timeline) {
  std::vector<Pair> pairs;
  const auto& vs = values.data();
  const auto& ts = timeline.data();
  for (size_t k = 0; k < vs.size(); ++k) {
    const Value& t = ts[k];
    const Value& v = vs[k];
    if (t.is_error()) return Err(t.as_error());
    if (v.is_empty() && t.is_empty()) continue;
    if (v.is_empty() && t.is_number()) {
      pairs.push_back({t.as_number(), std::nullopt});
    } else if (v.is_number() && t.is_number()) {
      pairs.push_back({t.as_number(), v.as_number()});
    } else if (v.is_error()) {
      return Err(v.as_error());
    } else {
      return Err(CellError::Value);
    }
    if (!std::isfinite(pairs.back().t)) return Err(CellError::Value);
  }
  return pairs;
}

std::optional<double> combine(std::vector<double>& xs, Aggregation how) {
  if (how == Aggregation::Count || how == Aggregation::CountA) return static_cast<double>(xs.size());
  if (xs.empty()) return std::nullopt;
  double s = -0.0;
  switch (how) {
    case Aggregation::Average:
      for (double x : xs) s += x;
      return s / static_cast<double>(xs.size());
    case Aggregation::Sum:
      for (double x : xs) s += x;
      return s;
    case Aggregation::Max: return *std::max_element(xs.begin(), xs.end());
    case Aggregation::Min: return *std::min_element(xs.begin(), xs.end());
    default: {
      stat::sorted(xs);
      const size_t h = xs.size() / 2;
      return xs.size() % 2 ? xs[h] : (xs[h - 1] + xs[h]) / 2;
    }
  }
}

// Least-squares line through (i, y(i)): slope and intercept.
std::pair<double, double> line_fit(const std::vector<double>& y) {
  const size_t n = y.size();
  double si = -0.0, sy = -0.0;
  for (size_t i = 0; i < n; ++i) {
    si += static_cast<double>(i);
    sy += y[i];
  }
  const double ibar = si / static_cast<double>(n), ybar = sy / static_cast<double>(n);
  double num = -0.0, den = -0.0;
  for (size_t i = 0; i < n; ++i) {
    const double di = static_cast<double>(i) - ibar;
    num += di * (y[i] - ybar);
    den += di * di;
  }
  const double slope = den > 0 ? num / den : 0;
  return {slope, ybar - ibar * slope};
}

// Σ r(i)·r(i+k) for LAG_BLOCK lags from k0 at once. Each lag keeps its own
// accumulator (a lane of a two-double vector) and adds in index order, so
// every sum is exactly the plain sequential one; the block only shares loads.
constexpr size_t LAG_BLOCK = 16;
using Pair2 = double __attribute__((vector_size(16)));

void lag_sums(const std::vector<double>& r, size_t k0, size_t lags, double* out) {
  const size_t n = r.size();
  const double* d = r.data();
  size_t i = 0;
  if (lags == LAG_BLOCK) {
    Pair2 acc[LAG_BLOCK / 2];
    for (auto& a : acc) a = Pair2{-0.0, -0.0};
    const size_t full = n > k0 + LAG_BLOCK - 1 ? n - (k0 + LAG_BLOCK - 1) : 0;
    for (; i < full; ++i) {
      const Pair2 x = {d[i], d[i]};
      for (size_t j = 0; j < LAG_BLOCK / 2; ++j) {
        Pair2 y;
        __builtin_memcpy(&y, d + i + k0 + 2 * j, sizeof y);
        acc[j] += x * y;
      }
    }
    for (size_t j = 0; j < LAG_BLOCK / 2; ++j) {
      out[2 * j] = acc[j][0];
      out[2 * j + 1] = acc[j][1];
    }
  } else {
    for (size_t j = 0; j < lags; ++j) out[j] = -0.0;
  }
  for (size_t j = 0; j < lags; ++j)
    for (size_t ii = i; ii + k0 + j < n; ++ii) out[j] += d[ii] * d[ii + k0 + j];
}

}  // namespace

std::vector<double> interpolate(const std::vector<std::optional<double>>& grid) {
  std::vector<double> out(grid.size());
  std::optional<size_t> last;
  size_t next = 0;  // index of the next filled point at or after i
  for (size_t i = 0; i < grid.size(); ++i) {
    if (grid[i]) {
      out[i] = *grid[i];
      last = i;
      continue;
    }
    if (next <= i) {
      next = i + 1;
      while (next < grid.size() && !grid[next]) ++next;
    }
    if (!last) {
      out[i] = next < grid.size() ? *grid[next] : 0;
    } else if (next < grid.size()) {
      const double a = out[*last], b = *grid[next];
      out[i] = a + static_cast<double>(i - *last) * (b - a) / static_cast<double>(next - *last);
    } else {
      out[i] = out[*last];
    }
  }
  return out;
}

uint32_t detect_season(const std::vector<double>& y) {
  const size_t n = y.size();
  auto [slope, intercept] = line_fit(y);
  std::vector<double> r(n);
  double u = -0.0, z = -0.0;
  for (size_t i = 0; i < n; ++i) {
    r[i] = y[i] - (intercept + slope * static_cast<double>(i));
    u += r[i] * r[i];
    z += y[i] * y[i];
  }
  if (!std::isfinite(u) || !(u > std::max(z, 2.2250738585072014e-308) * 1e-20)) return 0;
  const size_t max_lag = std::min<size_t>(n / 2, 8760);
  const size_t top = std::min(max_lag + 1, n - 1);
  std::vector<double> c(top + 1);
  for (size_t k = 0; k <= top; k += LAG_BLOCK) {
    const size_t lags = std::min<size_t>(LAG_BLOCK, top + 1 - k);
    lag_sums(r, k, lags, &c[k]);
  }
  for (double& v : c) v /= u;
  double t = 2 / std::sqrt(static_cast<double>(n));
  uint32_t best = 0;
  for (size_t k = 2; k <= max_lag && k <= top; ++k) {
    const double after = k + 1 <= top ? c[k + 1] : -std::numeric_limits<double>::infinity();
    if (c[k] > t && c[k - 1] < c[k] && c[k] >= after) {
      best = static_cast<uint32_t>(k);
      t = c[k];
    }
  }
  return best;
}

Res<Prepared> prepare(Args args, Ctx& ctx, size_t values_pos, size_t timeline_pos, const Options& opts) {
  if (values_pos >= args.size() || timeline_pos >= args.size()) return Err(CellError::Value);
  const DateSystem system = ctx.date_system();
  auto values = util::as_array(args[values_pos].value);
  auto timeline = util::as_array(args[timeline_pos].value);
  if (values->data().size() != timeline->data().size()) return Err(CellError::NA);
  if (values->data().size() > MAX_POINTS) return Err(CellError::Num);
  auto pairs = read_pairs(*values, *timeline);
  if (!pairs) return Err(pairs.error());
  std::stable_sort(pairs->begin(), pairs->end(),
                   [](const Pair& a, const Pair& b) { return stat::total_less(a.t, b.t); });
  if (pairs->empty()) return Err(CellError::Num);
  std::vector<double> times;
  for (const Pair& p : *pairs)
    if (times.empty() || times.back() != p.t) times.push_back(p.t);
  if (times.size() < 2) return Err(CellError::Num);
  auto axis = detect_axis(times, system);
  if (!axis) return Err(CellError::Num);
  auto last = axis->position(times.back());
  const double w = last ? std::round(*last) : -1;
  if (!(w >= 1 && w < static_cast<double>(MAX_POINTS))) return Err(CellError::Num);
  const auto points = static_cast<size_t>(w) + 1;
  std::vector<std::optional<double>> grid(points);
  std::vector<double> group;
  size_t group_index = 0;
  bool open = false;
  for (const Pair& p : *pairs) {
    auto pos = axis->position(p.t);
    const double idx = pos ? std::round(*pos) : -1;
    if (!(idx >= 0 && idx < static_cast<double>(points))) return Err(CellError::Num);
    const auto i = static_cast<size_t>(idx);
    if (open && i != group_index) {
      grid[group_index] = combine(group, opts.aggregation);
      group.clear();
    }
    group_index = i;
    open = true;
    if (p.v) group.push_back(*p.v);
  }
  if (open) grid[group_index] = combine(group, opts.aggregation);
  size_t filled = 0;
  for (const auto& g : grid) filled += g.has_value();
  if (filled == 0 || !(static_cast<double>(points) * 0.3 >= static_cast<double>(points - filled)))
    return Err(CellError::Num);
  Prepared out;
  if (opts.complete) {
    out.series = interpolate(grid);
  } else {
    out.series.reserve(points);
    for (const auto& g : grid) out.series.push_back(g.value_or(0));
  }
  out.axis = *axis;
  if (const auto* num = std::get_if<NumericAxis>(&axis->v))
    out.step = num->step;
  else
    out.step = (times.back() - times.front()) / w;
  switch (opts.seasonality.kind) {
    case Seasonality::Kind::Fixed: out.period = opts.seasonality.length; break;
    case Seasonality::Kind::None: out.period = 0; break;
    case Seasonality::Kind::Auto: out.period = out.series.size() < 4 ? 0 : detect_season(out.series); break;
  }
  return out;
}

}  // namespace tabulex_functions::ets
