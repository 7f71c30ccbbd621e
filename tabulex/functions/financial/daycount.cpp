// Day counts under the five bases, year fractions, month arithmetic with the
// end-of-month rule, and the coupon schedule placed backwards from maturity,
// with the six coupon rows. Dates here are always serials of the 1900 system,
// whatever the workbook uses, since the securities rules are written in it.
#include "tabulex/core/date.hpp"
#include "tabulex/functions/financial/financial.hpp"

namespace tabulex_functions::financial {

namespace {

using tabulex_core::date::DateSystem;

constexpr double LAST_SERIAL = util::SERIAL_END - 1;

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int month_days(int y, int m) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : DAYS[m - 1];
}

bool end_of_february(const Ymd& d) { return d.m == 2 && d.d == month_days(d.y, 2); }

Res<double> serial_of(int y, int m, int d) {
  if (y < 1900 || y > 9999) return Err(CellError::Num);
  const auto s = tabulex_core::date::serial_from_ymd(DateSystem::D1900, y, m, d);
  if (!s) return Err(CellError::Num);
  return *s;
}

// 30/360 from decoded days; `european` caps both days at 30.
double thirty_360(const Ymd& a, const Ymd& b, bool european) {
  int d1 = a.d, d2 = b.d;
  if (european) {
    d1 = std::min(d1, 30);
    d2 = std::min(d2, 30);
  } else if (end_of_february(a)) {
    d1 = 30;
    if (end_of_february(b) || d2 == 31) d2 = 30;
  } else {
    if (d2 == 31 && d1 >= 30) d2 = 30;
    if (d1 == 31) d1 = 30;
  }
  return d2 - d1 + (b.m - a.m) * 30.0 + (b.y - a.y) * 360.0;
}

}  // namespace

Res<Ymd> ymd(double serial) {
  const auto p = tabulex_core::date::datetime_from_serial(DateSystem::D1900, std::trunc(serial));
  if (!p) return Err(CellError::Num);
  return Ymd{p->year, p->month, std::max(p->day, 1)};
}

Res<double> days360(double start, double end) {
  const auto a = ymd(start), b = ymd(end);
  if (!a || !b) return Err(CellError::Num);
  return thirty_360(*a, *b, false);
}

Res<double> day_count(double start, double end, int basis) {
  if (basis == 0) return days360(start, end);
  if (basis == 4) {
    const auto a = ymd(start), b = ymd(end);
    if (!a || !b) return Err(CellError::Num);
    return thirty_360(*a, *b, true);
  }
  return end - start;
}

Res<double> year_frac(double date1, double date2, int basis) {
  const double start = std::min(date1, date2), end = std::max(date1, date2), days = end - start;
  switch (basis) {
    case 0: {
      const auto d = days360(start, end);
      if (!d) return d;
      return *d / 360;
    }
    case 2: return days / 360;
    case 3: return days / 365;
    case 4: {
      const auto d = day_count(start, end, 4);
      if (!d) return d;
      return *d / 360;
    }
    default: break;
  }
  const auto a = ymd(start), b = ymd(end);
  if (!a || !b) return Err(CellError::Num);
  if (a->y == b->y) return days / (leap(a->y) ? 366 : 365);
  if (b->y == a->y + 1 && (b->m < a->m || (b->m == a->m && b->d <= a->d))) {
    const bool long_year = (leap(a->y) && a->m <= 2) || (leap(b->y) && (b->m > 2 || (b->m == 2 && b->d == 29)));
    return days / (long_year ? 366 : 365);
  }
  const auto first = serial_of(a->y, 1, 1);
  if (!first) return first;
  const double after = b->y + 1 > 9999 ? util::SERIAL_END : *serial_of(b->y + 1, 1, 1);
  return days / ((after - *first) / (b->y - a->y + 1));
}

Res<double> shift_months(int year, int month, int day, int64_t months, bool end_of_month) {
  const int64_t index = int64_t{year} * 12 + month - 1 + months;
  const int64_t y = index >= 0 ? index / 12 : -1;
  if (y < 1900 || y > 9999) return Err(CellError::Num);
  const int m = static_cast<int>(index % 12) + 1;
  const int last = month_days(static_cast<int>(y), m);
  return serial_of(static_cast<int>(y), m, end_of_month || day > last ? last : day);
}

Res<Coupons> coupons(double settlement, double maturity, int frequency) {
  if (settlement >= maturity) return Err(CellError::Num);
  const auto mat = ymd(maturity);
  if (!mat) return Err(mat.error());
  const bool eom = mat->d == month_days(mat->y, mat->m);
  const int step = 12 / frequency;
  const auto date = [&](int64_t k) { return shift_months(mat->y, mat->m, mat->d, -k * step, eom); };
  int64_t n = static_cast<int64_t>(std::floor((maturity - settlement) / 365.25 * frequency));
  if (n >= 2) {
    while (n >= 2) {
      const auto d = date(n - 1);
      if (!d) return Err(d.error());
      if (*d > settlement) break;
      --n;
    }
  } else {
    n = 1;
  }
  for (int64_t steps = 0; steps <= 100'000; ++steps) {
    const auto d = date(n + steps);
    if (!d) return Err(d.error());
    if (*d <= settlement) {
      const auto next = date(n + steps - 1);
      if (!next) return Err(next.error());
      return Coupons{*d, *next, static_cast<double>(n + steps)};
    }
  }
  return Err(CellError::Num);
}

Res<Bond> bond(double settlement, double maturity, int frequency, int basis) {
  const auto c = coupons(settlement, maturity, frequency);
  if (!c) return Err(c.error());
  const double e = basis == 1 ? c->ncd - c->pcd : basis == 3 ? 365.0 / frequency : 360.0 / frequency;
  const auto a = day_count(c->pcd, settlement, basis);
  if (!a) return Err(a.error());
  const double dsc = basis == 0 || basis == 4 ? 360.0 / frequency - *a : c->ncd - settlement;
  if (e <= 0) return Err(CellError::Num);
  return Bond{c->n, e, *a, dsc, frequency};
}

double sec_date(Reader& r) {
  const double d = r.truncated();
  r.check(d >= 0 && d <= LAST_SERIAL, CellError::Num);
  return d;
}

int basis_arg(Reader& r) {
  const double b = std::trunc(r.num_or(0));
  r.check(b >= 0 && b <= 4, CellError::Num);
  return r.failed() ? 0 : static_cast<int>(b);
}

int freq_arg(Reader& r) {
  const double f = r.truncated();
  r.check(f == 1 || f == 2 || f == 4, CellError::Num);
  return r.failed() ? 1 : static_cast<int>(f);
}

Res<Schedule> coup_args(Args args) {
  Reader r(args);
  Schedule s{};
  s.settlement = sec_date(r);
  s.maturity = sec_date(r);
  s.frequency = freq_arg(r);
  s.basis = basis_arg(r);
  if (r.failed()) return Err(r.err());
  const auto c = coupons(s.settlement, s.maturity, s.frequency);
  if (!c) return Err(c.error());
  s.pcd = c->pcd;
  s.ncd = c->ncd;
  s.n = c->n;
  return s;
}

namespace {

Value coupon_row(Args args, double (*pick)(const Schedule&)) {
  const auto s = coup_args(args);
  if (!s) return Value::error(s.error());
  return util::number_cell(pick(*s));
}

// COUPDAYBS: the days counted from the previous coupon date; the error
// cannot occur once the schedule decoded both dates.
double days_before(const Schedule& s) { return day_count(s.pcd, s.settlement, s.basis).value_or(NAN); }

}  // namespace

Value coupdaybs(Args args, Ctx&) { return coupon_row(args, days_before); }

Value coupdays(Args args, Ctx&) {
  return coupon_row(args, [](const Schedule& s) {
    return s.basis == 1 ? s.ncd - s.pcd : s.basis == 3 ? 365.0 / s.frequency : 360.0 / s.frequency;
  });
}

Value coupdaysnc(Args args, Ctx&) {
  return coupon_row(args, [](const Schedule& s) {
    return s.basis == 0 || s.basis == 4 ? 360.0 / s.frequency - days_before(s) : s.ncd - s.settlement;
  });
}

Value coupncd(Args args, Ctx&) {
  return coupon_row(args, [](const Schedule& s) { return s.ncd; });
}
Value couppcd(Args args, Ctx&) {
  return coupon_row(args, [](const Schedule& s) { return s.pcd; });
}
Value coupnum(Args args, Ctx&) {
  return coupon_row(args, [](const Schedule& s) { return s.n; });
}

}  // namespace tabulex_functions::financial
