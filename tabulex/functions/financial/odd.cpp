// Bonds whose first or last coupon period is irregular. The odd span is laid
// over quasi-coupon periods (the regular periods it would have had), each
// counted against its own normal length, so a long odd first period adds up
// several fractions.
#include "tabulex/functions/financial/financial.hpp"

namespace tabulex_functions::financial {

namespace {

constexpr int MAX_PERIODS = 40'000;

double normal_length(double start, double end, int basis, int frequency) {
  return basis == 1 ? end - start : basis == 3 ? 365.0 / frequency : 360.0 / frequency;
}

// day_count(a, b) / length when b > a, else 0.
Res<double> share(double a, double b, int basis, double length) {
  if (!(b > a)) return 0.0;
  const auto d = day_count(a, b, basis);
  if (!d) return d;
  return *d / length;
}

struct OddFirst {
  double n, q, dsc, dfc, a;
  int frequency;
  double rate, sixth, redemption;
};

Res<OddFirst> odd_first_args(Args args) {
  Reader r(args);
  const double settlement = sec_date(r), maturity = sec_date(r), issue = sec_date(r), first = sec_date(r);
  const double rate = r.num(), sixth = r.num(), redemption = r.num();
  const int frequency = freq_arg(r), basis = basis_arg(r);
  if (r.failed()) return Err(r.err());
  if (rate < 0 || redemption <= 0) return Err(CellError::Num);
  if (!(issue < settlement && settlement < first && first < maturity)) return Err(CellError::Num);
  const auto fc = ymd(first);
  if (!fc) return Err(fc.error());
  const bool eom = first == shift_months(fc->y, fc->m, fc->d, 0, true).value_or(-1);
  const int step = 12 / frequency;
  OddFirst o{};
  o.frequency = frequency;
  o.rate = rate;
  o.sixth = sixth;
  o.redemption = redemption;
  bool found = false;
  for (int i = 0;; ++i) {
    if (i >= MAX_PERIODS) return Err(CellError::Num);
    const auto s = shift_months(fc->y, fc->m, fc->d, -int64_t{i + 1} * step, eom);
    const auto e = shift_months(fc->y, fc->m, fc->d, -int64_t{i} * step, eom);
    if (!s) return Err(s.error());
    if (!e) return Err(e.error());
    const double length = normal_length(*s, *e, basis, frequency);
    if (length <= 0) return Err(CellError::Num);
    const double v = std::max(*s, issue);
    const auto dc = share(v, *e, basis, length), accrued = share(v, std::min(settlement, *e), basis, length);
    if (!dc) return Err(dc.error());
    if (!accrued) return Err(accrued.error());
    o.dfc += *dc;
    o.a += *accrued;
    if (*s <= settlement && settlement < *e) {
      const auto dsc = share(settlement, *e, basis, length);
      if (!dsc) return Err(dsc.error());
      o.dsc = *dsc;
      o.q = i;
      found = true;
    }
    if (*s <= issue) break;
  }
  if (!found) return Err(CellError::Num);
  const auto c = coupons(first, maturity, frequency);
  if (!c) return Err(c.error());
  o.n = c->n;
  return o;
}

double odd_first_price(const OddFirst& o, double yld) {
  const double coupon = 100 * o.rate / o.frequency, g = yld / o.frequency, ln_base = std::log1p(g);
  const double lead = std::exp(-(o.q + o.dsc) * ln_base);
  // The N regular coupons after the first one, summed as a geometric series.
  const double annuity = g == 0 ? o.n : -std::expm1(-o.n * ln_base) / g;
  return lead * (coupon * o.dfc + o.redemption * std::exp(-o.n * ln_base) + coupon * annuity) - coupon * o.a;
}

struct OddLast {
  double dc, a, dsc;
  int frequency;
  double rate, fifth, redemption;
};

Res<OddLast> odd_last_args(Args args) {
  Reader r(args);
  const double settlement = sec_date(r), maturity = sec_date(r), last = sec_date(r);
  const double rate = r.num(), fifth = r.num(), redemption = r.num();
  const int frequency = freq_arg(r), basis = basis_arg(r);
  if (r.failed()) return Err(r.err());
  if (rate < 0 || redemption <= 0) return Err(CellError::Num);
  if (!(last < settlement && settlement < maturity)) return Err(CellError::Num);
  const auto li = ymd(last);
  if (!li) return Err(li.error());
  const bool eom = last == shift_months(li->y, li->m, li->d, 0, true).value_or(-1);
  const int step = 12 / frequency;
  OddLast o{0, 0, 0, frequency, rate, fifth, redemption};
  double s = last;
  for (int i = 0;; ++i) {
    if (i >= MAX_PERIODS) return Err(CellError::Num);
    const auto e = shift_months(li->y, li->m, li->d, int64_t{i + 1} * step, eom);
    if (!e) return Err(e.error());
    const double length = normal_length(s, *e, basis, frequency);
    if (length <= 0) return Err(CellError::Num);
    const double u = std::min(*e, maturity);
    const auto dc = share(s, u, basis, length), accrued = share(s, std::min(settlement, u), basis, length),
               dsc = share(std::max(settlement, s), u, basis, length);
    if (!dc) return Err(dc.error());
    if (!accrued) return Err(accrued.error());
    if (!dsc) return Err(dsc.error());
    o.dc += *dc;
    o.a += *accrued;
    o.dsc += *dsc;
    if (*e >= maturity) break;
    s = *e;
  }
  return o;
}

}  // namespace

Value oddfprice(Args args, Ctx&) {
  const auto o = odd_first_args(args);
  if (!o) return Value::error(o.error());
  if (o->sixth < 0) return Value::error(CellError::Num);
  return util::number_cell(odd_first_price(*o, o->sixth));
}

Value oddfyield(Args args, Ctx&) {
  const auto o = odd_first_args(args);
  if (!o) return Value::error(o.error());
  if (o->sixth <= 0) return Value::error(CellError::Num);
  return util::number_cell(bracket_yield([&](double y) { return odd_first_price(*o, y); }, o->frequency, o->sixth));
}

Value oddlprice(Args args, Ctx&) {
  const auto o = odd_last_args(args);
  if (!o) return Value::error(o.error());
  if (o->fifth < 0) return Value::error(CellError::Num);
  const double coupon = 100 * o->rate / o->frequency;
  return util::number_cell((coupon * o->dc + o->redemption) / (1 + o->dsc * o->fifth / o->frequency) - coupon * o->a);
}

Value oddlyield(Args args, Ctx&) {
  const auto o = odd_last_args(args);
  if (!o) return Value::error(o.error());
  if (o->fifth <= 0 || o->dsc <= 0) return Value::error(CellError::Num);
  const double coupon = 100 * o->rate / o->frequency, k = o->fifth + o->a * coupon;
  if (k <= 0) return Value::error(CellError::Num);
  return util::number_cell(o->frequency * (coupon * o->dc + o->redemption - k) / k / o->dsc);
}

}  // namespace tabulex_functions::financial
