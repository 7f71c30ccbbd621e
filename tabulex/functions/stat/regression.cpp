// Pairing of data arguments, the two-variable measures (CORREL, SLOPE, ...),
// and least-squares regression (TREND, GROWTH, LINEST, LOGEST) on the normal
// equations of the centred data, inverted by Gauss-Jordan without row
// exchanges; collinear predictors are dropped instead of failing. The number
// of predictors is capped so the k×k system stays small.
#include <cmath>

#include "tabulex/functions/stat/stat.hpp"

namespace tabulex_functions::stat {
namespace {

using tabulex_core::value::Array;

struct Moments {
  size_t n = 0;
  double mx = 0, my = 0, sxx = 0, syy = 0, sxy = 0;
};

// Means and centred sums of the pairs (y from argument ys_pos, x from xs_pos).
Res<Moments> moments(Args args, size_t ys_pos, size_t xs_pos) {
  auto pairs = arg_pairs(args, ys_pos, xs_pos);
  if (!pairs) return Err(pairs.error());
  const auto& [ys, xs] = *pairs;
  Moments m;
  m.n = xs.size();
  if (m.n == 0) return m;
  m.mx = mean(xs);
  m.my = mean(ys);
  m.sxx = m.syy = m.sxy = -0.0;
  for (size_t i = 0; i < m.n; ++i) {
    const double dx = xs[i] - m.mx, dy = ys[i] - m.my;
    m.sxx += dx * dx;
    m.syy += dy * dy;
    m.sxy += dx * dy;
  }
  return m;
}

template <class F>
Value with_moments(Args args, size_t ys_pos, size_t xs_pos, F f) {
  auto m = moments(args, ys_pos, xs_pos);
  if (!m) return Value::error(m.error());
  return util::finish_num(f(*m));
}

Res<double> correlation(const Moments& m) {
  if (m.n < 2 || m.sxx == 0 || m.syy == 0) return Err(CellError::Div0);
  return m.sxy / std::sqrt(m.syy * m.sxx);
}

// Inverse of the symmetric matrix a (k×k, row-major), dropping pivots that are
// negligible against the original diagonal.
std::vector<double> sym_inverse(std::vector<double> a, size_t k, std::vector<bool>& dropped) {
  std::vector<double> r(k * k, 0.0);
  for (size_t i = 0; i < k; ++i) r[i * k + i] = 1;
  std::vector<double> d(k);
  for (size_t l = 0; l < k; ++l) d[l] = std::fabs(a[l * k + l]);
  dropped.assign(k, false);
  for (size_t l = 0; l < k; ++l) {
    const double w = a[l * k + l];
    if (std::fabs(w) < 1e-300 || 1e-12 * d[l] >= std::fabs(w)) {
      dropped[l] = true;
      for (size_t m = 0; m < k; ++m) a[m * k + l] = 0;
      for (size_t u = 0; u < k; ++u) a[l * k + u] = r[l * k + u] = 0;
      continue;
    }
    for (size_t u = 0; u < k; ++u) {
      a[l * k + u] /= w;
      r[l * k + u] /= w;
    }
    for (size_t m = 0; m < k; ++m) {
      const double f = a[m * k + l];
      if (m == l || f == 0) continue;
      for (size_t u = 0; u < k; ++u) {
        a[m * k + u] -= f * a[l * k + u];
        r[m * k + u] -= f * r[l * k + u];
      }
    }
  }
  return r;
}

bool present(Args args, size_t i) { return util::present(args, i); }

// Observations of a regression call: known_xs when given, then GROWTH/LOGEST
// take logarithms of y.
Res<Xy> read_xy(Args args, bool logarithmic) {
  const Value* xs = args.size() >= 2 && present(args, 1) ? &args[1].value : nullptr;
  auto xy = parse_xy(args[0].value, xs);
  if (!xy) return xy;
  if (logarithmic) {
    for (double& y : xy->ys) {
      if (y <= 0) return Err(CellError::Num);
      y = std::log(y);
    }
  }
  return xy;
}

double predict(const Fit& fit, const std::vector<double>& x) {
  double y = fit.intercept;
  for (size_t j = 0; j < x.size(); ++j) y += fit.coef[j] * x[j];
  return y;
}

Value stat_cell(const Res<double>& r) { return r ? util::number_cell(*r) : Value::error(CellError::Num); }

}  // namespace

Res<std::pair<std::vector<double>, std::vector<double>>> arg_pairs(Args args, size_t i, size_t j) {
  if (i >= args.size() || j >= args.size()) return Err(CellError::Value);
  auto a = util::as_array(args[i].value);
  auto b = util::as_array(args[j].value);
  const auto& da = a->data();
  const auto& db = b->data();
  if (da.size() != db.size()) return Err(CellError::NA);
  std::pair<std::vector<double>, std::vector<double>> out;
  for (size_t k = 0; k < da.size(); ++k) {
    if (da[k].is_error()) return Err(da[k].as_error());
    if (db[k].is_error()) return Err(db[k].as_error());
    if (da[k].is_number() && db[k].is_number()) {
      out.first.push_back(da[k].as_number());
      out.second.push_back(db[k].as_number());
    }
  }
  return out;
}

Value fn_correl(Args a, Ctx&) { return with_moments(a, 0, 1, correlation); }

Value fn_rsq(Args a, Ctx&) {
  return with_moments(a, 0, 1, [](const Moments& m) -> Res<double> {
    auto r = correlation(m);
    if (!r) return r;
    return *r * *r;
  });
}

Value fn_slope(Args a, Ctx&) {
  return with_moments(a, 0, 1, [](const Moments& m) -> Res<double> {
    if (m.n == 0 || m.sxx == 0) return Err(CellError::Div0);
    return m.sxy / m.sxx;
  });
}

Value fn_intercept(Args a, Ctx&) {
  return with_moments(a, 0, 1, [](const Moments& m) -> Res<double> {
    if (m.n == 0 || m.sxx == 0) return Err(CellError::Div0);
    return m.my - (m.sxy / m.sxx) * m.mx;
  });
}

Value fn_steyx(Args a, Ctx&) {
  return with_moments(a, 0, 1, [](const Moments& m) -> Res<double> {
    if (m.n < 3 || m.sxx == 0) return Err(CellError::Div0);
    return std::sqrt(std::max(0.0, (m.syy - m.sxy * m.sxy / m.sxx) / (static_cast<double>(m.n) - 2)));
  });
}

Value forecast(Args args, Ctx&) {
  auto x = util::num(args, 0);
  if (!x) return Value::error(x.error());
  return with_moments(args, 1, 2, [&](const Moments& m) -> Res<double> {
    if (m.n == 0 || m.sxx == 0) return Err(CellError::Div0);
    const double slope = m.sxy / m.sxx;
    return *x * slope + (m.my - slope * m.mx);
  });
}

Res<double> strict_num(const Value& cell) {
  if (cell.is_number()) return cell.as_number();
  if (cell.is_error()) return Err(cell.as_error());
  return Err(CellError::Value);
}

Res<Xy> parse_xy(const Value& known_ys, const Value* known_xs) {
  auto ys = util::as_array(known_ys);
  Xy xy;
  xy.rows = ys->rows();
  xy.cols = ys->cols();
  xy.by_row = ys->rows() == 1 && ys->cols() > 1;
  const size_t n = ys->data().size();
  for (const Value& c : ys->data()) {
    auto y = strict_num(c);
    if (!y) return Err(y.error());
    xy.ys.push_back(*y);
  }
  if (!known_xs) {
    for (size_t i = 0; i < n; ++i) xy.xs.push_back({static_cast<double>(i + 1)});
    return xy;
  }
  auto xs = util::as_array(*known_xs);
  if (xs->rows() == ys->rows() && xs->cols() == ys->cols()) {
    for (const Value& c : xs->data()) {
      auto x = strict_num(c);
      if (!x) return Err(x.error());
      xy.xs.push_back({*x});
    }
    return xy;
  }
  const bool by_col = xy.by_row;  // each column of known_xs is one observation
  if (by_col ? xs->cols() != n : xs->rows() != n) return Err(CellError::Ref);
  xy.k = by_col ? xs->rows() : xs->cols();
  if (xy.k > MAX_PREDICTORS) return Err(CellError::Num);
  xy.xs.assign(n, std::vector<double>(xy.k));
  for (uint64_t r = 0; r < xs->rows(); ++r) {
    for (uint64_t c = 0; c < xs->cols(); ++c) {
      auto x = strict_num(xs->at(r, c));
      if (!x) return Err(x.error());
      if (by_col)
        xy.xs[c][r] = *x;
      else
        xy.xs[r][c] = *x;
    }
  }
  return xy;
}

Res<Fit> regress(const std::vector<double>& ys, const std::vector<std::vector<double>>& xs, size_t k, bool constant) {
  const size_t n = ys.size();
  if (n == 0 || n != xs.size()) return Err(CellError::Value);
  if (k > MAX_PREDICTORS ||
      static_cast<double>(n) * static_cast<double>(k) * static_cast<double>(k) > MAX_REGRESSION_WORK)
    return Err(CellError::Num);
  std::vector<double> xbar(k, 0.0);
  double ybar = 0;
  if (constant) {
    for (size_t j = 0; j < k; ++j) {
      double s = -0.0;
      for (size_t i = 0; i < n; ++i) s += xs[i][j];
      xbar[j] = s / static_cast<double>(n);
    }
    ybar = mean(ys);
  }
  std::vector<double> xtx(k * k, 0.0), xty(k, 0.0), r(k);
  for (size_t i = 0; i < n; ++i) {
    for (size_t m = 0; m < k; ++m) r[m] = xs[i][m] - xbar[m];
    for (size_t m = 0; m < k; ++m) {
      xty[m] += r[m] * (ys[i] - ybar);
      for (size_t u = 0; u < k; ++u) xtx[m * k + u] += r[m] * r[u];
    }
  }
  std::vector<bool> dropped;
  const std::vector<double> inv = sym_inverse(xtx, k, dropped);
  Fit fit;
  fit.coef.assign(k, 0.0);
  fit.se.assign(k, 0.0);
  for (size_t j = 0; j < k; ++j) {
    if (dropped[j]) continue;
    double s = 0;
    for (size_t m = 0; m < k; ++m) s += inv[j * k + m] * xty[m];
    fit.coef[j] = s;
  }
  if (constant) {
    fit.intercept = ybar;
    for (size_t j = 0; j < k; ++j) fit.intercept -= fit.coef[j] * xbar[j];
  }
  double ss_resid = 0, total = 0;
  for (size_t i = 0; i < n; ++i) {
    const double e = ys[i] - predict(fit, xs[i]);
    ss_resid += e * e;
    const double t = constant ? ys[i] - ybar : ys[i];
    total += t * t;
  }
  fit.ss_resid = ss_resid;
  fit.ss_reg = total - ss_resid;
  size_t p = 0;
  for (size_t j = 0; j < k; ++j) p += !dropped[j];
  fit.p = p;
  fit.df = static_cast<double>(n) - static_cast<double>(p) - (constant ? 1 : 0);
  const double mse = fit.df > 0 ? ss_resid / fit.df : std::nan("");
  for (size_t j = 0; j < k; ++j)
    if (!dropped[j]) fit.se[j] = std::sqrt(inv[j * k + j] * mse);
  if (constant) {
    double q = 0;
    for (size_t a = 0; a < k; ++a)
      for (size_t b = 0; b < k; ++b) q += xbar[a] * inv[a * k + b] * xbar[b];
    fit.se_intercept = std::sqrt((1 / static_cast<double>(n) + q) * mse);
  }
  fit.r2 = total == 0 ? Res<double>(Err(CellError::Num)) : Res<double>(fit.ss_reg / total);
  fit.sey = fit.df <= 0 ? Res<double>(Err(CellError::Num)) : Res<double>(std::sqrt(ss_resid / fit.df));
  const bool f_ok = fit.df > 0 && ss_resid / fit.df > 0 && p > 0;
  fit.f = f_ok ? Res<double>((fit.ss_reg / static_cast<double>(p)) / (ss_resid / fit.df))
               : Res<double>(Err(CellError::Num));
  return fit;
}

Value trend_impl(Args args, bool growth) {
  auto xy = read_xy(args, growth);
  if (!xy) return Value::error(xy.error());
  bool constant = true;
  if (args.size() >= 4 && present(args, 3)) {
    auto c = util::boolean(args, 3);
    if (!c) return Value::error(c.error());
    constant = *c;
  }
  auto fit = regress(xy->ys, xy->xs, xy->k, constant);
  if (!fit) return Value::error(fit.error());
  auto cell = [&](const std::vector<double>& x) {
    const double y = predict(*fit, x);
    return util::number_cell(growth ? std::exp(y) : y);
  };
  std::vector<Value> out;
  if (args.size() < 3 || !present(args, 2)) {
    for (const auto& x : xy->xs) out.push_back(cell(x));
    return util::finish(util::array_val(xy->rows, xy->cols, std::move(out)));
  }
  auto nx = util::as_array(args[2].value);
  if (xy->k == 1) {
    for (const Value& c : nx->data()) {
      auto x = strict_num(c);
      if (!x) return Value::error(x.error());
      out.push_back(cell({*x}));
    }
    return util::finish(util::array_val(nx->rows(), nx->cols(), std::move(out)));
  }
  const bool by_col = xy->by_row;
  if (by_col ? nx->rows() != xy->k : nx->cols() != xy->k) return Value::error(CellError::Ref);
  const uint64_t obs = by_col ? nx->cols() : nx->rows();
  for (uint64_t o = 0; o < obs; ++o) {
    std::vector<double> x(xy->k);
    for (size_t j = 0; j < xy->k; ++j) {
      auto v = strict_num(by_col ? nx->at(j, o) : nx->at(o, j));
      if (!v) return Value::error(v.error());
      x[j] = *v;
    }
    out.push_back(cell(x));
  }
  return util::finish(by_col ? util::array_val(1, obs, std::move(out)) : util::array_val(obs, 1, std::move(out)));
}

Value linest_impl(Args args, bool logarithmic) {
  auto xy = read_xy(args, logarithmic);
  if (!xy) return Value::error(xy.error());
  bool constant = true, stats = false;
  if (args.size() >= 3) {
    if (present(args, 2)) {
      auto c = util::boolean(args, 2);
      if (!c) return Value::error(c.error());
      constant = *c;
    }
    if (args.size() >= 4 && present(args, 3)) {
      auto s = util::boolean(args, 3);
      if (!s) return Value::error(s.error());
      stats = *s;
    }
  }
  auto fit = regress(xy->ys, xy->xs, xy->k, constant);
  if (!fit) return Value::error(fit.error());
  const size_t k = xy->k, cols = k + 1;
  auto shown = [&](double x) { return util::number_cell(logarithmic ? std::exp(x) : x); };
  std::vector<Value> out;
  for (size_t j = k; j-- > 0;) out.push_back(shown(fit->coef[j]));
  out.push_back(shown(fit->intercept));
  if (stats) {
    for (size_t j = k; j-- > 0;) out.push_back(util::number_cell(fit->se[j]));
    out.push_back(fit->se_intercept ? util::number_cell(*fit->se_intercept) : Value::error(CellError::NA));
    auto pair_row = [&](Value a, Value b) {
      out.push_back(std::move(a));
      out.push_back(std::move(b));
      for (size_t c = 2; c < cols; ++c) out.push_back(Value::error(CellError::NA));
    };
    pair_row(stat_cell(fit->r2), stat_cell(fit->sey));
    pair_row(stat_cell(fit->f), util::number_cell(fit->df));
    pair_row(util::number_cell(fit->ss_reg), util::number_cell(fit->ss_resid));
  }
  return util::finish(util::array_val(stats ? 5 : 1, cols, std::move(out)));
}

Value fn_trend(Args a, Ctx&) { return trend_impl(a, false); }
Value fn_growth(Args a, Ctx&) { return trend_impl(a, true); }
Value fn_linest(Args a, Ctx&) { return linest_impl(a, false); }
Value fn_logest(Args a, Ctx&) { return linest_impl(a, true); }

}  // namespace tabulex_functions::stat
