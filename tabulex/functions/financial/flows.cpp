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

// XIRR's sum for many rates over one list. The days since the first date are
// whole, so (1 + x)^(-k / 365) splits as the power for k's block of days times
// the power for the rest, each an exponential from a small table built once
// per rate: a few hundred exponentials in place of one per amount. The amounts
// are taken block by block (ordered by day once), each block's sum scaled by
// its power. Short lists or long spans take one exponential per amount.
class DatedDiscounts {
 public:
  explicit DatedDiscounts(const DatedFlows& f) : amounts_(f.amounts) {
    int64_t longest = 0;
    for (double day : f.dates) {
      days_.push_back(static_cast<int64_t>(day - f.dates[0]));
      longest = std::max(longest, days_.back());
    }
    longest_ = longest;
    block_ = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(longest) + 1)));
    if (2 * (longest / block_ + 1 + block_) > static_cast<int64_t>(days_.size())) {
      block_ = 0;
      return;
    }
    std::vector<size_t> order(days_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::stable_sort(order, [&](size_t a, size_t b) { return days_[a] < days_[b]; });
    block_start_.assign(static_cast<size_t>(longest / block_ + 2), 0);
    for (size_t i : order) {
      sorted_amounts_.push_back(f.amounts[i]);
      low_index_.push_back(static_cast<uint32_t>(days_[i] % block_));
      ++block_start_[static_cast<size_t>(days_[i] / block_) + 1];
    }
    for (size_t j = 1; j < block_start_.size(); ++j) block_start_[j] += block_start_[j - 1];
  }

  double sum(double x) {
    const double ln_base = std::log1p(x);
    if (block_ == 0) {
      double total = 0;
      for (size_t i = 0; i < days_.size(); ++i)
        total += amounts_[i] * std::exp(-static_cast<double>(days_[i]) / 365 * ln_base);
      return total;
    }
    fill(ln_base, high_, low_);
    double total = 0;
    for (size_t j = 0; j + 1 < block_start_.size(); ++j) {
      double part = 0;
      for (size_t i = block_start_[j]; i < block_start_[j + 1]; ++i) part += sorted_amounts_[i] * low_[low_index_[i]];
      total += high_[j] * part;
    }
    return total;
  }

  ThreeValues sums(double x, double a, double b) {
    if (block_ == 0) return {sum(x), sum(a), sum(b)};
    const double ln_x = std::log1p(x);
    fill(ln_x, high_, low_);
    near(ln_x, std::log1p(a), high_a_, low_a_);
    near(ln_x, std::log1p(b), high_b_, low_b_);
    ThreeValues total{0, 0, 0};
    for (size_t j = 0; j + 1 < block_start_.size(); ++j) {
      ThreeValues part{0, 0, 0};
      for (size_t i = block_start_[j]; i < block_start_[j + 1]; ++i) {
        const double amount = sorted_amounts_[i];
        const uint32_t k = low_index_[i];
        part.at += amount * low_[k];
        part.plus += amount * low_a_[k];
        part.minus += amount * low_b_[k];
      }
      total.at += high_[j] * part.at;
      total.plus += high_a_[j] * part.plus;
      total.minus += high_b_[j] * part.minus;
    }
    return total;
  }

 private:
  void fill(double ln_base, std::vector<double>& high, std::vector<double>& low) const {
    high.resize(block_start_.size() - 1);
    low.resize(static_cast<size_t>(block_));
    for (size_t j = 0; j < high.size(); ++j)
      high[j] = std::exp(-static_cast<double>(static_cast<int64_t>(j) * block_) / 365 * ln_base);
    for (int64_t r = 0; r < block_; ++r)
      low[static_cast<size_t>(r)] = std::exp(-static_cast<double>(r) / 365 * ln_base);
  }

  // The tables of a rate whose logarithm lies close to that of the tables
  // just filled, as those times exp of the small difference: below 1e-4 the
  // cubic of its series is exact to rounding and costs no exponential.
  void near(double ln_filled, double ln_base, std::vector<double>& high, std::vector<double>& low) const {
    const double shift = ln_base - ln_filled;
    if (std::fabs(shift) * static_cast<double>(longest_) / 365 >= 1e-4) return fill(ln_base, high, low);
    const auto scale = [&](double days) {
      const double z = -days / 365 * shift;
      return 1 + z * (1 + z * (0.5 + z * (1.0 / 6)));
    };
    high.resize(high_.size());
    low.resize(low_.size());
    for (size_t j = 0; j < high.size(); ++j) high[j] = high_[j] * scale(static_cast<double>(j) * block_);
    for (size_t r = 0; r < low.size(); ++r) low[r] = low_[r] * scale(static_cast<double>(r));
  }

  const std::vector<double>& amounts_;
  std::vector<int64_t> days_;
  int64_t longest_ = 0;
  int64_t block_ = 0;
  std::vector<double> sorted_amounts_;
  std::vector<uint32_t> low_index_;
  std::vector<size_t> block_start_;
  std::vector<double> high_, low_, high_a_, low_a_, high_b_, low_b_;
};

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
  DatedDiscounts discounts(*flows);
  return util::number_cell(solve_rate([&](double x) { return discounts.sum(x); },
                                      [&](double x, double a, double b) { return discounts.sums(x, a, b); }, guess));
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
