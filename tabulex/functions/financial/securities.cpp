// Securities: discounted paper, Treasury bills, paper paying interest at
// maturity, periodic-coupon bonds (accrued interest, price, yield and
// duration) and the fixed euro conversion rates. Dates, bases and frequencies
// are tested as they are read; the other domain tests follow the reading.
#include <cctype>
#include <string_view>

#include "tabulex/functions/financial/financial.hpp"

namespace tabulex_functions::financial {

namespace {

// Days in a year for the discount rows: by the settlement's year under basis 1.
double year_days(double settlement, int basis) {
  if (basis == 3) return 365;
  if (basis != 1) return 360;
  const auto d = ymd(settlement);
  const int y = d ? d->y : 1901;
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 366 : 365;
}

// Settlement, maturity, two amounts and basis, with DSM and the year length.
struct DiscTerms {
  double third, fourth, dsm, year;
};
Res<DiscTerms> disc_args(Args args) {
  Reader r(args);
  const double settlement = sec_date(r), maturity = sec_date(r);
  const double third = r.num(), fourth = r.num();
  const int basis = basis_arg(r);
  if (r.failed()) return Err(r.err());
  if (settlement >= maturity || third <= 0 || fourth <= 0) return Err(CellError::Num);
  const auto dsm = day_count(settlement, maturity, basis);
  if (!dsm) return Err(dsm.error());
  return DiscTerms{third, fourth, *dsm, year_days(settlement, basis)};
}

Value disc_row(Args args, double (*f)(const DiscTerms&)) {
  const auto t = disc_args(args);
  if (!t) return Value::error(t.error());
  return util::number_cell(f(*t));
}

// Days to maturity of a bill of at most one year, and the third argument.
struct BillTerms {
  double dsm, third;
};
Res<BillTerms> tbill_args(Args args) {
  Reader r(args);
  const double settlement = sec_date(r), maturity = sec_date(r);
  const double third = r.num();
  if (r.failed()) return Err(r.err());
  if (settlement >= maturity || third <= 0) return Err(CellError::Num);
  const auto s = ymd(settlement);
  if (!s) return Err(s.error());
  // One year on: the same day of the same month, or that month's last day.
  // From a settlement in 9999 that lies past every date, so no maturity is
  // too late.
  const auto limit = shift_months(s->y, s->m, s->d, 12, false);
  if (limit && maturity > *limit) return Err(CellError::Num);
  return BillTerms{maturity - settlement, third};
}

// Year fractions issue-maturity, settlement-maturity and issue-settlement.
struct MatTerms {
  double yim, ysm, yis, rate, fifth;
};
Res<MatTerms> mat_terms(Args args) {
  Reader r(args);
  const double settlement = sec_date(r), maturity = sec_date(r), issue = sec_date(r);
  const double rate = r.num(), fifth = r.num();
  const int basis = basis_arg(r);
  if (r.failed()) return Err(r.err());
  if (settlement >= maturity || settlement <= issue || rate < 0 || fifth < 0) return Err(CellError::Num);
  const auto yim = year_frac(issue, maturity, basis), ysm = year_frac(settlement, maturity, basis),
             yis = year_frac(issue, settlement, basis);
  if (!yim) return Err(yim.error());
  if (!ysm) return Err(ysm.error());
  if (!yis) return Err(yis.error());
  return MatTerms{*yim, *ysm, *yis, rate, fifth};
}

// PRICE and YIELD: settlement, maturity, rate, the yield or price,
// redemption, frequency, basis.
struct BondArgs {
  double settlement, maturity, rate, fourth, redemption;
  int frequency, basis;
};
Res<BondArgs> bond_args(Args args) {
  Reader r(args);
  BondArgs a{};
  a.settlement = sec_date(r);
  a.maturity = sec_date(r);
  a.rate = r.num();
  a.fourth = r.num();
  a.redemption = r.num();
  a.frequency = freq_arg(r);
  a.basis = basis_arg(r);
  if (r.failed()) return Err(r.err());
  return a;
}

}  // namespace

double bond_price(const Bond& b, double rate, double yld, double redemption) {
  const double f = b.frequency, coupon = 100 * rate / f, g = yld / f, lead = b.dsc / b.e;
  double price;
  if (b.n != 1) {
    // The discounted coupons sum as a geometric series, written with
    // expm1/log1p so that a small yield keeps its digits and the price costs
    // the same whatever the number of coupons.
    const double ln_base = std::log1p(g);
    const double annuity = g == 0 ? b.n : -std::expm1(-b.n * ln_base) * (1 + g) / g;
    price = std::exp(-lead * ln_base) * (redemption * std::exp(-(b.n - 1) * ln_base) + coupon * annuity);
  } else {
    price = (redemption + coupon) / (1 + lead * g);
  }
  return price - coupon * b.a / b.e;
}

Value disc(Args args, Ctx&) {
  return disc_row(args, [](const DiscTerms& t) { return (1 - t.third / t.fourth) / (t.dsm / t.year); });
}
Value pricedisc(Args args, Ctx&) {
  return disc_row(args, [](const DiscTerms& t) { return t.fourth - t.third * t.fourth * t.dsm / t.year; });
}
Value yielddisc(Args args, Ctx&) {
  return disc_row(args, [](const DiscTerms& t) { return (t.fourth / t.third - 1) / (t.dsm / t.year); });
}
Value intrate(Args args, Ctx&) {
  return disc_row(args, [](const DiscTerms& t) { return (t.fourth - t.third) / t.third / (t.dsm / t.year); });
}
Value received(Args args, Ctx&) {
  return disc_row(args, [](const DiscTerms& t) {
    const double divisor = 1 - t.fourth * t.dsm / t.year;
    return divisor <= 0 ? NAN : t.third / divisor;
  });
}

Value tbillprice(Args args, Ctx&) {
  const auto t = tbill_args(args);
  if (!t) return Value::error(t.error());
  const double price = 100 * (1 - t->third * t->dsm / 360);
  return price <= 0 ? Value::error(CellError::Num) : util::number_cell(price);
}

Value tbillyield(Args args, Ctx&) {
  const auto t = tbill_args(args);
  if (!t) return Value::error(t.error());
  return util::number_cell((100 - t->third) / t->third * 360 / t->dsm);
}

Value tbilleq(Args args, Ctx&) {
  const auto t = tbill_args(args);
  if (!t) return Value::error(t.error());
  const double d = t->third, dsm = t->dsm;
  if (dsm <= 182) return util::number_cell(365 * d / (360 - d * dsm));
  const double price = 100 * (1 - d * dsm / 360);
  if (price <= 0) return Value::error(CellError::Num);
  const double b = dsm / 365, q = b * b - (2 * b - 1) * (1 - 100 / price);
  if (q < 0) return Value::error(CellError::Num);
  // (sqrt(q) - b) / (b - 0.5) with the difference rationalised: the same
  // value, without the cancellation that costs it three digits.
  const double discount_share = 100 * d * dsm / 360 / price;
  return util::number_cell(2 * discount_share / (std::sqrt(q) + b));
}

Value pricemat(Args args, Ctx&) {
  const auto t = mat_terms(args);
  if (!t) return Value::error(t.error());
  return util::number_cell((100 + t->yim * t->rate * 100) / (1 + t->ysm * t->fifth) - t->yis * t->rate * 100);
}

Value yieldmat(Args args, Ctx&) {
  const auto t = mat_terms(args);
  if (!t) return Value::error(t.error());
  if (t->ysm == 0 || t->fifth <= 0) return Value::error(CellError::Num);
  const double k = t->yis * t->rate + t->fifth / 100;
  return util::number_cell((1 + t->yim * t->rate - k) / k / t->ysm);
}

Value accrintm(Args args, Ctx&) {
  Reader r(args);
  const double issue = sec_date(r), settlement = sec_date(r);
  const double rate = r.num(), par = r.num_if_given(1000);
  const int basis = basis_arg(r);
  if (r.failed()) return r.error();
  if (issue >= settlement || rate <= 0 || par <= 0) return Value::error(CellError::Num);
  const auto y = year_frac(issue, settlement, basis);
  if (!y) return Value::error(y.error());
  return util::number_cell(rate * par * *y);
}

Value accrint(Args args, Ctx&) {
  Reader r(args);
  const double issue = sec_date(r), first = sec_date(r), settlement = sec_date(r);
  const double rate = r.num(), par = r.num_if_given(1000);
  const int frequency = freq_arg(r), basis = basis_arg(r);
  const bool from_issue = r.flag_or(true);
  if (r.failed()) return r.error();
  if (issue >= settlement || rate <= 0 || par <= 0) return Value::error(CellError::Num);
  const auto fi = ymd(first);
  if (!fi) return Value::error(fi.error());
  const int step = 12 / frequency;
  const bool eom = std::trunc(first) == shift_months(fi->y, fi->m, fi->d, 0, true).value_or(-1);
  const auto date = [&](int64_t k) { return shift_months(fi->y, fi->m, fi->d, k * step, eom); };
  // The coupon period k with date(k) <= x < date(k + 1).
  const auto period_of = [&](double x) -> Res<int64_t> {
    int64_t k = static_cast<int64_t>(std::clamp(std::floor((x - first) / 365.25 * frequency), -200'000.0, 200'000.0));
    for (int steps = 0; steps <= 400'000; ++steps) {
      const auto lo = date(k);
      if (!lo) return Err(lo.error());
      if (x < *lo) {
        --k;
        continue;
      }
      const auto hi = date(k + 1);
      if (!hi) return Err(hi.error());
      if (x >= *hi) {
        ++k;
        continue;
      }
      return k;
    }
    return Err(CellError::Num);
  };
  double start = issue;
  if (!from_issue && first < settlement) {
    const auto k = period_of(settlement);
    if (!k) return Value::error(k.error());
    start = *date(*k);
  }
  const auto w = period_of(start);
  if (!w) return Value::error(w.error());
  double sum = 0;
  for (int64_t i = 0;; ++i) {
    if (i > 100'000) return Value::error(CellError::Num);
    const auto ps = date(*w + i), pe = date(*w + i + 1);
    if (!ps) return Value::error(ps.error());
    if (settlement <= *ps) break;
    if (!pe) return Value::error(pe.error());
    const double u = std::min(*pe, settlement), v = std::max(*ps, start);
    if (u <= v) continue;
    const double length = basis == 1 ? *pe - *ps : basis == 3 ? 365.0 / frequency : 360.0 / frequency;
    const auto days = day_count(v, u, basis);
    if (!days) return Value::error(days.error());
    sum += *days / length;
  }
  return util::number_cell(par * rate / frequency * sum);
}

Value price(Args args, Ctx&) {
  const auto a = bond_args(args);
  if (!a) return Value::error(a.error());
  if (a->rate < 0 || a->fourth < 0 || a->redemption <= 0) return Value::error(CellError::Num);
  const auto b = bond(a->settlement, a->maturity, a->frequency, a->basis);
  if (!b) return Value::error(b.error());
  return util::number_cell(bond_price(*b, a->rate, a->fourth, a->redemption));
}

Value yield(Args args, Ctx&) {
  const auto a = bond_args(args);
  if (!a) return Value::error(a.error());
  const double pr = a->fourth, f = a->frequency;
  if (a->rate < 0 || pr <= 0 || a->redemption <= 0) return Value::error(CellError::Num);
  const auto b = bond(a->settlement, a->maturity, a->frequency, a->basis);
  if (!b) return Value::error(b.error());
  if (b->n == 1) {
    const double paid = a->rate / f + a->redemption / 100, cost = b->a / b->e * a->rate / f + pr / 100;
    return util::number_cell(f * (paid - cost) / cost * b->e / b->dsc);
  }
  return util::number_cell(bracket_yield([&](double y) { return bond_price(*b, a->rate, y, a->redemption); }, f, pr));
}

namespace {

// Macaulay duration and the yield's per-period growth 1 + yld/frequency.
struct Duration {
  double years, growth;
};
Res<Duration> duration_calc(Args args) {
  Reader r(args);
  const double settlement = sec_date(r), maturity = sec_date(r);
  const double coupon = r.num(), yld = r.num();
  const int frequency = freq_arg(r), basis = basis_arg(r);
  if (r.failed()) return Err(r.err());
  if (coupon < 0 || yld < 0) return Err(CellError::Num);
  const auto b = bond(settlement, maturity, frequency, basis);
  if (!b) return Err(b.error());
  if (b->n < 1) return Err(CellError::Num);
  const double f = frequency, ln_base = std::log1p(yld / f), lead = b->dsc / b->e;
  double weighted = 0, total = 0;
  for (double k = 1; k <= b->n; ++k) {
    const double t = k - 1 + lead;
    const double v = (100 * coupon / f + (k == b->n ? 100 : 0)) * std::exp(-t * ln_base);
    weighted += t * v;
    total += v;
  }
  if (total == 0) return Err(CellError::Num);
  return Duration{weighted / total / f, 1 + yld / f};
}

}  // namespace

Value duration(Args args, Ctx&) {
  const auto d = duration_calc(args);
  return d ? util::number_cell(d->years) : Value::error(d.error());
}

Value mduration(Args args, Ctx&) {
  const auto d = duration_calc(args);
  return d ? util::number_cell(d->years / d->growth) : Value::error(d.error());
}

namespace {

struct Currency {
  std::string_view code;
  double per_euro;
  int decimals;
};
constexpr Currency CURRENCIES[] = {
    {"BEF", 40.3399, 0},  {"LUF", 40.3399, 0}, {"DEM", 1.95583, 2}, {"ESP", 166.386, 0}, {"FRF", 6.55957, 2},
    {"IEP", 0.787564, 2}, {"ITL", 1936.27, 0}, {"NLG", 2.20371, 2}, {"ATS", 13.7603, 2}, {"PTE", 200.482, 0},
    {"FIM", 5.94573, 2},  {"GRD", 340.75, 0},  {"SIT", 239.64, 2},  {"EUR", 1, 2},
};

const Currency* euro_currency(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  for (const Currency& c : CURRENCIES) {
    if (c.code.size() != text.size()) continue;
    bool same = true;
    for (size_t i = 0; i < text.size() && same; ++i)
      same = std::toupper(static_cast<unsigned char>(text[i])) == c.code[i];
    if (same) return &c;
  }
  return nullptr;
}

}  // namespace

Value euroconvert(Args args, Ctx&) {
  Reader r(args);
  const double number = r.num();
  const Currency* source = euro_currency(r.text());
  r.check(source != nullptr, CellError::Value);
  const Currency* target = euro_currency(r.text());
  r.check(target != nullptr, CellError::Value);
  const bool full_precision = r.flag_or(false);
  int digits = 0;
  if (r.given()) {
    const double p = r.truncated();
    r.check(p >= 3, CellError::Value);
    digits = static_cast<int>(std::min(p, 17.0));
  } else {
    r.skip();
  }
  if (r.failed()) return r.error();
  if (source == target) return util::number_cell(number);
  double euros = number / source->per_euro;
  if (digits > 0 && source->code != "EUR") euros = util::to_sig_digits(euros, digits);
  const double result = euros * target->per_euro;
  return util::number_cell(full_precision ? result : util::round_half_away(result, target->decimals));
}

}  // namespace tabulex_functions::financial
