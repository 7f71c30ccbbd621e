// Implementations of the statistical rows of the function table and the
// routines they share: sorting, median and modes, variances, data pairing,
// order statistics, the regression core and the aggregate core that the
// SUBTOTAL and AGGREGATE forms of the evaluator call.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "tabulex/functions/registry.hpp"
#include "tabulex/functions/util.hpp"

namespace tabulex_functions::stat {

using tabulex_core::value::CellError;
using util::Err;
using util::Res;

// Stable ascending sort in the IEEE total order.
bool total_less(double a, double b);
void sorted(std::vector<double>& xs);
Res<double> median(std::vector<double> xs);
std::vector<double> modes(const std::vector<double>& xs);
Res<double> var_s(const std::vector<double>& xs);
Res<double> covariance(Args args, int sample);
Res<std::vector<double>> mode_numbers(Args args);
double mean(const std::vector<double>& xs);

// Numeric pairs of arguments i and j: equal cell counts (else #N/A), errors in
// the first array before the second, pairs only where both cells are numbers.
Res<std::pair<std::vector<double>, std::vector<double>>> arg_pairs(Args args, size_t i, size_t j);

Res<double> kth(std::vector<double> xs, double k, bool largest);
Res<double> percentile_inc(std::vector<double> xs, double p);
Res<double> percentile_exc(std::vector<double> xs, double p);
Value percentrank_impl(Args args, bool exclusive);
Value rank_impl(Args args, bool average);

// The numeric core of SUBTOTAL and AGGREGATE: function numbers 1-19 (101-111
// as 1-11) over the gathered values, with k for numbers 14 to 19.
Res<Value> aggregate_impl(unsigned function, const std::vector<Value>& values, const std::optional<Value>& k);
Value aggregate_values(unsigned function, const std::vector<Value>& values);
Value aggregate_values_k(unsigned function, const std::vector<Value>& values, const Value& k);

// Regression.
struct Xy {
  std::vector<double> ys;
  std::vector<std::vector<double>> xs;
  size_t k = 1;
  uint64_t rows = 0, cols = 0;
  bool by_row = false;
};
struct Fit {
  std::vector<double> coef, se;
  double intercept = 0;
  std::optional<double> se_intercept;
  Res<double> r2 = 0.0, sey = 0.0, f = 0.0;
  double df = 0, ss_reg = 0, ss_resid = 0;
  size_t p = 0;  // predictors kept
};
// Bounds past which LINEST, LOGEST, TREND and GROWTH answer #NUM!: the normal
// equations take k² memory, k³ time to invert and n·k² time to form.
inline constexpr size_t MAX_PREDICTORS = 512;
inline constexpr double MAX_REGRESSION_WORK = 1e9;
Res<double> strict_num(const Value& cell);
Res<Xy> parse_xy(const Value& known_ys, const Value* known_xs);
Res<Fit> regress(const std::vector<double>& ys, const std::vector<std::vector<double>>& xs, size_t k, bool constant);
Value trend_impl(Args args, bool growth);
Value linest_impl(Args args, bool logarithmic);
Value forecast(Args args, Ctx& ctx);

#define TABULEX_STAT_IMPL(name) Value fn_##name(Args, Ctx&);
// clang-format off
#define TABULEX_STAT_IMPLS(X)                                                                     \
  X(average) X(averagea) X(median) X(mode_sngl) X(mode_mult) X(stdev_s) X(stdev_p) X(stdeva)      \
  X(stdevpa) X(var_s) X(var_p) X(vara) X(varpa) X(min) X(mina) X(max) X(maxa) X(count) X(counta)  \
  X(countblank) X(covariance_p) X(covariance_s) X(devsq) X(avedev) X(geomean) X(harmean)           \
  X(trimmean) X(kurt) X(skew) X(skew_p) X(standardize) X(prob) X(large) X(small) X(rank_eq)      \
  X(rank_avg) X(percentile_inc) X(percentile_exc) X(quartile_inc) X(quartile_exc)                  \
  X(percentrank_inc) X(percentrank_exc) X(frequency) X(correl) X(rsq) X(slope) X(intercept)       \
  X(steyx) X(trend) X(growth) X(linest) X(logest) X(norm_dist) X(norm_inv) X(norm_s_dist)         \
  X(norm_s_inv) X(lognorm_dist) X(lognorm_inv) X(phi) X(gauss) X(t_dist) X(t_dist_2t)             \
  X(t_dist_rt) X(tdist) X(t_inv) X(t_inv_2t) X(chisq_dist) X(chisq_dist_rt) X(chisq_inv)          \
  X(chisq_inv_rt) X(f_dist) X(f_dist_rt) X(f_inv) X(f_inv_rt) X(beta_dist) X(betadist)            \
  X(beta_inv) X(gamma) X(gamma_dist) X(gamma_inv) X(gammaln) X(expon_dist) X(weibull_dist)        \
  X(binom_dist) X(binom_dist_range) X(binom_inv) X(negbinom_dist) X(poisson_dist)                 \
  X(hypgeom_dist) X(fisher) X(fisherinv) X(t_test) X(chisq_test) X(f_test) X(z_test)              \
  X(confidence_norm) X(confidence_t)
// clang-format on
TABULEX_STAT_IMPLS(TABULEX_STAT_IMPL)

}  // namespace tabulex_functions::stat
