// Cash flows: net present values, internal rates of return (periodic, dated
// and modified) and compounding over a schedule. IRR and XIRR require a
// positive and a negative amount before solving; dates are whole days, none
// before the first.
#include "tabulex/functions/financial/financial.hpp"

namespace tabulex_functions::financial {

namespace {

bool has_both_signs(const std::vector<double>& v) {
  return std::ranges::any_of(v, [](double x) { return x > 0; }) &&
         std::ranges::any_of(v, [](double x) { return x < 0; });
}

// Each amount discounted by (1 + rate)^(years since the first date), the
// power taken as exp(-years * log1p(rate)) so that a tiny rate is not lost in
// the rounding of 1 + rate.
double dated_sum(const DatedFlows& f, double rate) {
  const double ln_base = std::log1p(rate);
  double sum = 0;
  for (size_t i = 0; i < f.amounts.size(); ++i)
    sum += f.amounts[i] * std::exp(-(f.dates[i] - f.dates[0]) / 365 * ln_base);
  return sum;
}

// dated_sum at x, a and b in one pass over the years since the first date:
// one exponential per amount, and the two neighbours' discounts as that one
// times exp of the small difference of the logarithms, which for exponents
// below 1e-4 the cubic of its series gives exactly to rounding.
ThreeValues dated_sums(const DatedFlows& f, const std::vector<double>& years, double x, double a, double b) {
  const double ln_x = std::log1p(x), to_a = std::log1p(a) - ln_x, to_b = std::log1p(b) - ln_x;
  const double longest = years.empty() ? 0 : *std::ranges::max_element(years);
  const bool small = longest * std::max(std::fabs(to_a), std::fabs(to_b)) < 1e-4;
  ThreeValues sum{0, 0, 0};
  for (size_t i = 0; i < years.size(); ++i) {
    const double at = f.amounts[i] * std::exp(-years[i] * ln_x);
    const double za = -years[i] * to_a, zb = -years[i] * to_b;
    sum.at += at;
    if (small) {
      sum.plus += at * (1 + za * (1 + za * (0.5 + za * (1.0 / 6))));
      sum.minus += at * (1 + zb * (1 + zb * (0.5 + zb * (1.0 / 6))));
    } else {
      sum.plus += at * std::exp(za);
      sum.minus += at * std::exp(zb);
    }
  }
  return sum;
}

Res<double> day_of(const Value& v) {
  if (v.is_error()) return Err(v.as_error());
  if (v.is_number()) return std::trunc(v.as_number());
  if (v.is_text()) {
    const Res<double> x = v.to_number();
    if (!x) return Err(CellError::Value);
    return std::trunc(*x);
  }
  return Err(CellError::Value);
}

}  // namespace

Res<DatedFlows> dated_flows(const Value& values, const Value& dates) {
  const auto a = util::as_array(values), d = util::as_array(dates);
  const auto& av = a->data();
  const auto& dv = d->data();
  if (av.size() != dv.size() || av.empty()) return Err(CellError::Num);
  DatedFlows out;
  out.amounts.reserve(av.size());
  out.dates.reserve(av.size());
  for (size_t i = 0; i < av.size(); ++i) {
    if (av[i].is_error()) return Err(av[i].as_error());
    if (!av[i].is_number()) return Err(CellError::Value);
    const Res<double> day = day_of(dv[i]);
    if (!day) return Err(day.error());
    out.amounts.push_back(av[i].as_number());
    out.dates.push_back(*day);
  }
  for (double day : out.dates)
    if (day < 0 || day < out.dates[0]) return Err(CellError::Num);
  return out;
}

Value npv(Args args, Ctx&) {
  Reader r(args);
  const double rate = r.num();
  if (r.failed()) return r.error();
  if (rate == -1) return Value::error(CellError::Div0);
  const Res<std::vector<double>> values = util::numbers(args.subspan(1));
  if (!values) return Value::error(values.error());
  double sum = 0;
  for (size_t i = 0; i < values->size(); ++i) sum += (*values)[i] / std::pow(1 + rate, static_cast<double>(i + 1));
  return util::number_cell(sum);
}

Value xnpv(Args args, Ctx&) {
  Reader r(args);
  const double rate = r.num();
  if (r.failed()) return r.error();
  if (rate <= -1) return Value::error(CellError::Num);
  const Value& values = r.whole();
  const Value& dates = r.whole();
  if (r.failed()) return r.error();
  const Res<DatedFlows> flows = dated_flows(values, dates);
  if (!flows) return Value::error(flows.error());
  return util::number_cell(dated_sum(*flows, rate));
}

Value irr(Args args, Ctx&) {
  Reader r(args);
  const Res<std::vector<double>> values = util::array_numbers(r.whole());
  if (!values) r.fail(values.error());
  const double guess = r.num_or(0.1);
  if (r.failed()) return r.error();
  if (!has_both_signs(*values)) return Value::error(CellError::Num);
  // Each value times the running product of 1 / (1 + x): the powers built by
  // repeated multiplication, with a product in place of a quotient per value.
  const auto f = [&](double x) {
    const double factor = 1 / (1 + x);
    double sum = 0, discount = 1;
    for (double v : *values) {
      sum += v * discount;
      discount *= factor;
    }
    return sum;
  };
  // The same three sums in one pass: independent chains that the processor
  // overlaps, each rounded exactly as f rounds it.
  const auto f3 = [&](double x, double a, double b) {
    const ThreeValues factor{1 / (1 + x), 1 / (1 + a), 1 / (1 + b)};
    ThreeValues sum{0, 0, 0}, discount{1, 1, 1};
    for (double v : *values) {
      sum.at += v * discount.at;
      sum.plus += v * discount.plus;
      sum.minus += v * discount.minus;
      discount.at *= factor.at;
      discount.plus *= factor.plus;
      discount.minus *= factor.minus;
    }
    return sum;
  };
  return util::number_cell(solve_rate(f, f3, guess));
}

Value xirr(Args args, Ctx&) {
  Reader r(args);
  const Value& values = r.whole();
  const Value& dates = r.whole();
  if (r.failed()) return r.error();
  const Res<DatedFlows> flows = dated_flows(values, dates);
  if (!flows) r.fail(flows.error());
  const double guess = r.num_or(0.1);
  if (r.failed()) return r.error();
  if (!has_both_signs(flows->amounts)) return Value::error(CellError::Num);
  std::vector<double> years;
  years.reserve(flows->dates.size());
  for (double day : flows->dates) years.push_back((day - flows->dates[0]) / 365);
  return util::number_cell(solve_rate([&](double x) { return dated_sum(*flows, x); },
                                      [&](double x, double a, double b) { return dated_sums(*flows, years, x, a, b); },
                                      guess));
}

Value mirr(Args args, Ctx&) {
  Reader r(args);
  const Res<std::vector<double>> values = util::array_numbers(r.whole());
  if (!values) r.fail(values.error());
  const double finance = r.num(), reinvest = r.num();
  if (r.failed()) return r.error();
  const size_t n = values->size();
  if (n < 2) return Value::error(CellError::Div0);
  double positive = 0, negative = 0;
  for (size_t i = 0; i < n; ++i) {
    const double v = (*values)[i], k = static_cast<double>(i);
    if (v > 0)
      positive += v / std::pow(1 + reinvest, k);
    else if (v < 0)
      negative += v / std::pow(1 + finance, k);
  }
  if (negative == 0) return Value::error(CellError::Div0);
  const double m = static_cast<double>(n - 1);
  return util::number_cell(std::pow(std::pow(1 + reinvest, m) * -positive / negative, 1 / m) - 1);
}

Value fvschedule(Args args, Ctx&) {
  Reader r(args);
  double value = r.num();
  if (r.failed()) return r.error();
  for (const Value& v : util::flatten(args.subspan(1))) {
    if (v.is_empty()) continue;
    if (v.is_error()) return v;
    if (!v.is_number()) return Value::error(CellError::Value);
    value *= 1 + v.as_number();
  }
  return util::number_cell(value);
}

}  // namespace tabulex_functions::financial
