// Depreciation: straight line, sum of the years' digits, fixed declining
// balance, declining balance with a factor, the variable declining balance
// over any span, and the two prorated French methods (AMORLINC, AMORDEGRC),
// whose first period is a year fraction. VDB walks its schedule period by
// period without storing it; DB's periods follow a closed form, so neither
// grows with the period count beyond a bounded loop.
#include "tabulex/functions/financial/financial.hpp"

namespace tabulex_functions::financial {

Value sln(Args args, Ctx&) {
  Reader r(args);
  const double cost = r.num(), salvage = r.num(), life = r.num();
  if (r.failed()) return r.error();
  if (life == 0) return Value::error(CellError::Div0);
  return util::number_cell((cost - salvage) / life);
}

Value syd(Args args, Ctx&) {
  Reader r(args);
  const double cost = r.num(), salvage = r.num(), life = r.num(), per = r.num();
  if (r.failed()) return r.error();
  if (salvage < 0 || life <= 0 || per <= 0 || per > life) return Value::error(CellError::Num);
  return util::number_cell((life - per + 1) * (cost - salvage) * 2 / ((life + 1) * life));
}

Value db(Args args, Ctx&) {
  Reader r(args);
  const double cost = r.num(), salvage = r.num(), life = r.num();
  const double period = r.truncated(), month = std::trunc(r.num_or(12));
  if (r.failed()) return r.error();
  if (!(cost >= 0 && salvage >= 0 && life > 0 && period > 0 && month >= 1 && month <= 12) || period > 10'000'000)
    return Value::error(CellError::Num);
  const double whole_life = std::trunc(life);
  const double last = std::max(month == 12 ? whole_life : whole_life + 1, 1.0);
  if (period > last) return Value::error(CellError::Num);
  if (cost == 0) return Value::number(0);
  const double rate = util::round_half_away(1 - std::pow(salvage / cost, 1 / life), 3);
  const double first = cost * rate * month / 12;
  if (period == 1) return util::number_cell(first);
  // Each later period takes `rate` of what the previous ones left.
  const double left = (cost - first) * std::pow(1 - rate, period - 2);
  double dep = left * rate;
  if (period == whole_life + 1) dep *= (12 - month) / 12;
  return util::number_cell(dep);
}

Value ddb(Args args, Ctx&) {
  Reader r(args);
  const double cost = r.num(), salvage = r.num(), life = r.num(), period = r.num();
  const double factor = r.num_or(2);
  if (r.failed()) return r.error();
  if (!(period <= life && cost >= 0 && salvage >= 0 && life > 0 && period > 0 && factor > 0))
    return Value::error(CellError::Num);
  double f = factor / life, start;
  if (f >= 1) {
    start = period == 1 ? cost : 0;
    f = 1;
  } else {
    start = cost * std::pow(1 - f, period - 1);
  }
  const double end = cost * std::pow(1 - f, period);
  return util::number_cell(std::max(0.0, start - std::max(salvage, end)));
}

Value vdb(Args args, Ctx&) {
  Reader r(args);
  const double cost = r.num(), salvage = r.num(), life = r.num(), start = r.num(), end = r.num();
  const double factor = r.num_or(2);
  const bool no_switch = r.flag_or(false);
  if (r.failed()) return r.error();
  if (!(end <= life && cost >= 0 && salvage >= 0 && life > 0 && start >= 0 && start <= end && factor > 0))
    return Value::error(CellError::Num);
  const double n = std::ceil(end);
  if (n > 10'000'000) return Value::error(CellError::Num);
  double book = cost, frozen = 0, sum = 0;
  bool straight = false;
  for (double i = 0; i < n; ++i) {
    const double above_salvage = std::max(book - salvage, 0.0);
    double dep;
    if (straight) {
      dep = std::min(frozen, above_salvage);
    } else {
      const double declining = std::min(factor * book / life, above_salvage);
      const double s = life - i > 0 ? (book - salvage) / std::max(life - i, 1.0) : 0;
      if (!no_switch && s > declining) {
        straight = true;
        frozen = s;
        dep = std::min(s, above_salvage);
      } else {
        dep = declining;
      }
    }
    book -= dep;
    sum += std::max(0.0, std::min(i + 1, end) - std::max(start, i)) * dep;
  }
  return util::number_cell(sum);
}

}  // namespace tabulex_functions::financial

namespace tabulex_functions::financial {

namespace {

// The French methods' common arguments, in reading order.
struct AmorArgs {
  double cost, purchased, first_period, salvage, period, rate;
  int basis;
};
Res<AmorArgs> amor_args(Args args, double max_period) {
  Reader r(args);
  AmorArgs a{};
  a.cost = r.num();
  a.purchased = sec_date(r);
  a.first_period = sec_date(r);
  a.salvage = r.num();
  a.period = r.truncated();
  a.rate = r.num();
  a.basis = basis_arg(r);
  if (r.failed()) return Err(r.err());
  if (a.period > max_period || a.purchased > a.first_period || a.cost < a.salvage || a.cost < 0 || a.salvage < 0 ||
      a.period < 0 || a.rate <= 0)
    return Err(CellError::Num);
  return a;
}

}  // namespace

Value amorlinc(Args args, Ctx&) {
  const auto a = amor_args(args, INFINITY);
  if (!a) return Value::error(a.error());
  const auto y = year_frac(a->purchased, a->first_period, a->basis);
  if (!y) return Value::error(y.error());
  const double yearly = a->rate * a->cost, first = std::min(*y * yearly, a->cost - a->salvage);
  if (a->period == 0) return util::number_cell(first);
  return util::number_cell(std::min(yearly, std::max(0.0, a->cost - a->salvage - first - (a->period - 1) * yearly)));
}

Value amordegrc(Args args, Ctx&) {
  const auto a = amor_args(args, 1'000'000);
  if (!a) return Value::error(a.error());
  const auto y = year_frac(a->purchased, a->first_period, a->basis);
  if (!y) return Value::error(y.error());
  const double life = 1 / a->rate;
  const double coefficient = life < 3 ? 1 : life < 5 ? 1.5 : life <= 6 ? 2 : 2.5;
  const auto whole = [](double x) { return util::round_half_away(x, 0); };
  const double first = whole(*y * a->rate * coefficient * a->cost);
  if (a->period == 0) return util::number_cell(first);
  double value = a->cost - first, left = value - a->salvage, dep = 0;
  for (double t = 1; t <= a->period; ++t) {
    dep = whole(a->rate * coefficient * value);
    // Nothing left to round up: every later period is 0 as well.
    if (dep == 0) return Value::number(0);
    left -= dep;
    if (left < 0) return util::number_cell(a->period - t <= 1 ? whole(value * 0.5) : 0);
    value -= dep;
  }
  return util::number_cell(dep);
}

}  // namespace tabulex_functions::financial
