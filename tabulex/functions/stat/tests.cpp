// Hypothesis tests (t, chi-squared, F, z) and confidence half-widths. Z.TEST
// takes its upper tail from the complementary error function directly, so a
// far-out statistic keeps its digits.
#include <cmath>

#include "tabulex/functions/special/special.hpp"
#include "tabulex/functions/reader.hpp"
#include "tabulex/functions/stat/stat.hpp"

namespace tabulex_functions::stat {
namespace {

namespace sp = special;
constexpr double SQRT_2 = 1.4142135623730951;

Value num_error() { return Value::error(CellError::Num); }

}  // namespace

Value fn_t_test(Args args, Ctx&) {
  auto tails_r = util::num(args, 2);
  if (!tails_r) return Value::error(tails_r.error());
  auto type_r = util::num(args, 3);
  if (!type_r) return Value::error(type_r.error());
  const double tails = std::trunc(*tails_r), type = std::trunc(*type_r);
  if ((tails != 1 && tails != 2) || !(type >= 1 && type <= 3)) return num_error();
  double t, df;
  if (type == 1) {
    auto pairs = arg_pairs(args, 0, 1);
    if (!pairs) return Value::error(pairs.error());
    std::vector<double> d;
    for (size_t i = 0; i < pairs->first.size(); ++i) d.push_back(pairs->first[i] - pairs->second[i]);
    if (d.size() < 2) return Value::error(CellError::Div0);
    auto s2 = var_s(d);
    if (!s2 || *s2 == 0) return Value::error(CellError::Div0);
    const double n = static_cast<double>(d.size());
    t = mean(d) / (std::sqrt(*s2) / std::sqrt(n));
    df = n - 1;
  } else {
    auto a = util::array_numbers(args[0].value);
    if (!a) return Value::error(a.error());
    auto b = util::array_numbers(args[1].value);
    if (!b) return Value::error(b.error());
    auto v1 = var_s(*a);
    if (!v1) return Value::error(v1.error());
    auto v2 = var_s(*b);
    if (!v2) return Value::error(v2.error());
    const double n1 = static_cast<double>(a->size()), n2 = static_cast<double>(b->size());
    double s;
    if (type == 2) {
      df = n1 + n2 - 2;
      s = (1 / n1 + 1 / n2) * (((n2 - 1) * *v2 + (n1 - 1) * *v1) / df);
      if (s == 0) return Value::error(CellError::Div0);
    } else {
      s = *v1 / n1 + *v2 / n2;
      if (s == 0) return Value::error(CellError::Div0);
      const double q1 = *v1 / n1, q2 = *v2 / n2;
      df = s * s / (q1 * q1 / (n1 - 1) + q2 * q2 / (n2 - 1));
    }
    t = (mean(*a) - mean(*b)) / std::sqrt(s);
  }
  return util::number_cell(tails * sp::reg_inc_beta(df / (t * t + df), df / 2, 0.5) / 2);
}

Value fn_chisq_test(Args args, Ctx&) {
  auto actual = util::as_array(args[0].value);
  auto expected = util::as_array(args[1].value);
  if (actual->rows() != expected->rows() || actual->cols() != expected->cols()) return Value::error(CellError::NA);
  double chi = -0.0;
  for (size_t k = 0; k < actual->data().size(); ++k) {
    const Value& a = actual->data()[k];
    const Value& e = expected->data()[k];
    if (a.is_error()) return Value::error(a.as_error());
    if (e.is_error()) return Value::error(e.as_error());
    if (!a.is_number() || !e.is_number()) continue;
    if (e.as_number() == 0) return Value::error(CellError::Div0);
    const double d = a.as_number() - e.as_number();
    chi += d * d / e.as_number();
  }
  const double rows = static_cast<double>(actual->rows()), cols = static_cast<double>(actual->cols());
  const double df = (rows >= 2 && cols >= 2) ? (rows - 1) * (cols - 1) : rows * cols - 1;
  if (df == 0) return Value::error(CellError::NA);
  return util::number_cell(sp::reg_gamma_q(df / 2, chi / 2));
}

Value fn_f_test(Args args, Ctx&) {
  auto a = util::array_numbers(args[0].value);
  if (!a) return Value::error(a.error());
  auto b = util::array_numbers(args[1].value);
  if (!b) return Value::error(b.error());
  if (a->size() < 2 || b->size() < 2) return Value::error(CellError::Div0);
  const double v1 = *var_s(*a), v2 = *var_s(*b);
  if (v1 == 0 || v2 == 0) return Value::error(CellError::Div0);
  const double f = v1 / v2, d1 = static_cast<double>(a->size()) - 1, d2 = static_cast<double>(b->size()) - 1;
  const double q = f <= 0 ? 0 : sp::reg_inc_beta(f * d1 / (f * d1 + d2), d1 / 2, d2 / 2);
  return util::number_cell(std::min(2 * std::min(q, 1 - q), 1.0));
}

Value fn_z_test(Args args, Ctx&) {
  auto xs = util::array_numbers(args[0].value);
  if (!xs) return Value::error(xs.error());
  auto x = util::num(args, 1);
  if (!x) return Value::error(x.error());
  if (xs->empty()) return Value::error(CellError::NA);
  double sigma;
  if (util::present(args, 2)) {
    auto s = util::num(args, 2);
    if (!s) return Value::error(s.error());
    if (*s <= 0) return num_error();
    sigma = *s;
  } else {
    auto v = var_s(*xs);
    if (!v || *v == 0) return Value::error(CellError::Div0);
    sigma = std::sqrt(*v);
  }
  const double z = (mean(*xs) - *x) / (sigma / std::sqrt(static_cast<double>(xs->size())));
  // 1 − Φ(z) taken as the upper tail itself.
  return util::number_cell(0.5 * sp::erfc(z / SQRT_2));
}

Value fn_confidence_norm(Args args, Ctx&) {
  Reader r(args);
  const double alpha = r.num(), sd = r.num(), size = r.truncated();
  if (r.failed()) return r.error();
  if (!(alpha > 0 && alpha < 1) || !(sd > 0) || !(size >= 1)) return num_error();
  return util::number_cell(sd * sp::norm_inv(1 - alpha / 2) / std::sqrt(size));
}

Value fn_confidence_t(Args args, Ctx&) {
  Reader r(args);
  const double alpha = r.num(), sd = r.num(), size = r.truncated();
  if (r.failed()) return r.error();
  if (!(alpha > 0 && alpha < 1) || !(sd > 0) || !(size >= 1)) return num_error();
  if (size == 1) return Value::error(CellError::Div0);
  return util::number_cell(sd * sp::t_inv_upper(alpha / 2, size - 1) / std::sqrt(size));
}

}  // namespace tabulex_functions::stat
