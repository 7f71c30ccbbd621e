// Additive Holt-Winters (additive error, trend and season) in error-correction
// form, fitted by least squares of the one-step errors: a coarse grid, then a
// bounded Nelder-Mead simplex with every vertex clamped to [0, 1]. Scores of
// one search step are independent, so they run interleaved in one pass over
// the series; each score is still computed in exactly its own order.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "tabulex/functions/ets/ets.hpp"
#include "tabulex/functions/stat/stat.hpp"

namespace tabulex_functions::ets {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

struct Params {
  double a = 0, b = 0, g = 0;
};

// Least-squares line through (x0 + i, z(i)).
std::pair<double, double> line(const std::vector<double>& z, double x0) {
  const size_t n = z.size();
  double sx = -0.0, sz = -0.0;
  for (size_t i = 0; i < n; ++i) {
    sx += x0 + static_cast<double>(i);
    sz += z[i];
  }
  const double xbar = sx / static_cast<double>(n), zbar = sz / static_cast<double>(n);
  double num = -0.0, den = -0.0;
  for (size_t i = 0; i < n; ++i) {
    const double dx = x0 + static_cast<double>(i) - xbar;
    num += dx * (z[i] - zbar);
    den += dx * dx;
  }
  const double slope = den > 0 ? num / den : 0;
  return {slope, zbar - xbar * slope};
}

std::vector<double> season_start(const std::vector<double>& y, uint32_t m) {
  const size_t n = y.size();
  std::vector<double> sum(m, -0.0), count(m, 0.0);
  if (n < 2 * size_t{m}) {
    auto [slope, intercept] = line(y, 0);
    for (size_t i = 0; i < n; ++i) {
      sum[i % m] += y[i] - (static_cast<double>(i) * slope + intercept);
      count[i % m] += 1;
    }
  } else {
    const size_t b = std::min<size_t>(4 * size_t{m}, n), h = m / 2;
    for (size_t k = h; k + h < b; ++k) {
      double avg;
      if (m % 2) {
        double s = -0.0;
        for (size_t j = k - h; j <= k + h; ++j) s += y[j];
        avg = s / m;
      } else {
        double s = (y[k - h] + y[k + h]) / 2;
        for (size_t j = k - h + 1; j <= k + h - 1; ++j) s += y[j];
        avg = s / m;
      }
      sum[k % m] += y[k] - avg;
      count[k % m] += 1;
    }
  }
  std::vector<double> s(m);
  for (uint32_t p = 0; p < m; ++p) s[p] = count[p] > 0 ? sum[p] / count[p] : 0;
  double total = -0.0;
  for (double v : s) total += v;
  const double mean = total / m;
  for (double& v : s) v -= mean;
  return s;
}

// Runs the model for up to four parameter sets side by side; out[j] is the
// sum of squared errors of set j (+∞ when not finite).
template <size_t W>
void score(const std::vector<double>& y, const StartState& st, const std::array<Params, W>& p, size_t count,
           double* out) {
  const size_t m = st.season.size();
  std::array<std::vector<double>, W> s;
  std::array<double, W> l{}, b{}, sse{}, a{}, ab{}, g{};
  for (size_t j = 0; j < count; ++j) {
    s[j] = m ? st.season : std::vector<double>(1, 0.0);
    l[j] = st.level;
    b[j] = st.trend;
    sse[j] = -0.0;
    a[j] = p[j].a;
    ab[j] = p[j].a * p[j].b;
    g[j] = m ? p[j].g : 0;
  }
  const size_t period = m ? m : 1;
  size_t phase = 0;
  for (size_t i = 0; i < y.size(); ++i) {
    for (size_t j = 0; j < count; ++j) {
      const double e = y[i] - ((l[j] + b[j]) + s[j][phase]);
      if (m) s[j][phase] = s[j][phase] + g[j] * e;
      l[j] = (l[j] + b[j]) + a[j] * e;
      b[j] = b[j] + ab[j] * e;
      sse[j] += e * e;
    }
    if (++phase == period) phase = 0;
  }
  for (size_t j = 0; j < count; ++j) out[j] = std::isfinite(sse[j]) ? sse[j] : INF;
}

// Scores any number of parameter sets, four at a time.
std::vector<double> score_all(const std::vector<double>& y, const StartState& st, const std::vector<Params>& ps) {
  std::vector<double> out(ps.size());
  for (size_t i = 0; i < ps.size(); i += 4) {
    std::array<Params, 4> batch{};
    const size_t count = std::min<size_t>(4, ps.size() - i);
    for (size_t j = 0; j < count; ++j) batch[j] = ps[i + j];
    score<4>(y, st, batch, count, &out[i]);
  }
  return out;
}

struct Vertex {
  Params p;
  double f;
};

int64_t order_key(double x) {
  int64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits ^ static_cast<int64_t>(static_cast<uint64_t>(bits >> 63) >> 1);
}

Params clamp(Params p, bool seasonal) {
  return {std::clamp(p.a, 0.0, 1.0), std::clamp(p.b, 0.0, 1.0), seasonal ? std::clamp(p.g, 0.0, 1.0) : 0.0};
}

Params combine(const Params& mid, const Params& w, double t) {
  return {mid.a + t * (mid.a - w.a), mid.b + t * (mid.b - w.b), mid.g + t * (mid.g - w.g)};
}

Params optimise(const std::vector<double>& y, const StartState& st, bool seasonal) {
  // Grid search: alpha outermost, then beta, then gamma; the first of equal sums wins.
  static constexpr double GRID[] = {0.05, 0.25, 0.5, 0.75, 0.95};
  std::vector<Params> grid;
  for (double a : GRID)
    for (double b : GRID) {
      if (!seasonal)
        grid.push_back({a, b, 0});
      else
        for (double g : GRID) grid.push_back({a, b, g});
    }
  const auto grid_scores = score_all(y, st, grid);
  Vertex best{{0.5, 0.1, 0.1}, INF};
  if (!seasonal) best.p.g = 0;
  for (size_t i = 0; i < grid.size(); ++i)
    if (std::isfinite(grid_scores[i]) && grid_scores[i] < best.f) best = {grid[i], grid_scores[i]};

  const size_t dims = seasonal ? 3 : 2;
  std::vector<Vertex> v = {best};
  std::vector<Params> starts;
  for (size_t d = 0; d < dims; ++d) {
    Params q = best.p;
    double* c = d == 0 ? &q.a : d == 1 ? &q.b : &q.g;
    *c += *c <= 0.5 ? 0.1 : -0.1;
    starts.push_back(clamp(q, seasonal));
  }
  const auto start_scores = score_all(y, st, starts);
  for (size_t d = 0; d < dims; ++d) v.push_back({starts[d], start_scores[d]});

  auto sort_vertices = [&] {
    std::stable_sort(v.begin(), v.end(),
                     [](const Vertex& x, const Vertex& z) { return order_key(x.f) < order_key(z.f); });
  };
  for (int iter = 0; iter < 400; ++iter) {
    sort_vertices();
    const Vertex& lo = v.front();
    const Vertex& worst = v.back();
    const Vertex& second = v[v.size() - 2];
    if (std::fabs(worst.f - lo.f) <= std::fabs(lo.f) * 1e-12 + 1e-300) break;
    double spread = 0;
    for (const Vertex& x : v)
      spread = std::max({spread, std::fabs(x.p.a - lo.p.a), std::fabs(x.p.b - lo.p.b), std::fabs(x.p.g - lo.p.g)});
    if (!(spread >= 1e-7)) break;
    Params mid{0, 0, 0};
    for (size_t i = 0; i + 1 < v.size(); ++i) {
      mid.a += v[i].p.a;
      mid.b += v[i].p.b;
      mid.g += v[i].p.g;
    }
    const double k = static_cast<double>(v.size() - 1);
    mid = {mid.a / k, mid.b / k, mid.g / k};
    // Reflection, expansion and contraction are scored together: the search
    // uses only the ones its rules reach, each exactly as if scored alone.
    const Params r = clamp(combine(mid, worst.p, 1), seasonal);
    const Params x = clamp(combine(mid, worst.p, 2), seasonal);
    const Params c = clamp(combine(mid, worst.p, -0.5), seasonal);
    double f[4];
    score<4>(y, st, {r, x, c, Params{}}, 3, f);
    if (f[0] < lo.f) {
      v.back() = f[1] < f[0] ? Vertex{x, f[1]} : Vertex{r, f[0]};
    } else if (f[0] < second.f) {
      v.back() = {r, f[0]};
    } else if (f[2] < worst.f) {
      v.back() = {c, f[2]};
    } else {
      std::vector<Params> moved;
      for (size_t i = 1; i < v.size(); ++i)
        moved.push_back(clamp({v[0].p.a + 0.5 * (v[i].p.a - v[0].p.a), v[0].p.b + 0.5 * (v[i].p.b - v[0].p.b),
                               v[0].p.g + 0.5 * (v[i].p.g - v[0].p.g)},
                              seasonal));
      const auto moved_scores = score_all(y, st, moved);
      for (size_t i = 1; i < v.size(); ++i) v[i] = {moved[i - 1], moved_scores[i - 1]};
    }
  }
  sort_vertices();
  return clamp(v.front().p, seasonal);
}

}  // namespace

StartState start_state(const std::vector<double>& y, uint32_t m) {
  StartState st;
  if (m >= 2) st.season = season_start(y, m);
  const size_t k = std::min<size_t>(y.size(), 10);
  if (k == 0) return st;
  std::vector<double> z(k);
  for (size_t i = 0; i < k; ++i) z[i] = y[i] - (st.season.empty() ? 0 : st.season[i % m]);
  auto [slope, intercept] = line(z, 1);
  st.trend = slope;
  st.level = intercept;
  return st;
}

double objective(const std::vector<double>& y, const StartState& s, double alpha, double beta, double gamma) {
  double out;
  score<1>(y, s, {Params{alpha, beta, gamma}}, 1, &out);
  return out;
}

Fit fit(const std::vector<double>& y, uint32_t m) {
  if (m < 2) m = 0;
  const StartState st = start_state(y, m);
  const Params p = optimise(y, st, m != 0);
  Fit f;
  f.alpha = p.a;
  f.beta = p.b;
  f.gamma = m ? p.g : 0;
  f.period = m;
  f.n = y.size();
  f.season = st.season;
  f.level = st.level;
  f.trend = st.trend;
  f.sse = -0.0;
  const double ab = f.alpha * f.beta;
  f.residuals.reserve(y.size());
  size_t phase = 0;
  for (double yi : y) {
    const double s = m ? f.season[phase] : 0;
    const double e = yi - ((f.level + f.trend) + s);
    if (m) f.season[phase] = f.season[phase] + f.gamma * e;
    f.level = (f.level + f.trend) + f.alpha * e;
    f.trend = f.trend + ab * e;
    f.sse += e * e;
    f.residuals.push_back(e);
    if (m && ++phase == m) phase = 0;
  }
  return f;
}

}  // namespace tabulex_functions::ets
