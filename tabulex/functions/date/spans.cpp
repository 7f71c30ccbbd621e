// Month arithmetic (EDATE, EOMONTH) and differences between dates: DATEDIF,
// DAYS, DAYS360 and YEARFRAC's five day-count bases. Months of the
// Gregorian calendar decide month lengths, so 1900 keeps a 28-day February
// here although its serials include a 29 February.
#include <algorithm>
#include <cmath>
#include <string>

#include "support/civil_time.hpp"
#include "support/text.hpp"
#include "tabulex/functions/date/date.hpp"

namespace tabulex_functions::date {
namespace {

using support::civil_time::days_in_month;
using support::civil_time::is_leap_year;

constexpr int64_t MAX_MONTHS = 200'000;

int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// EDATE and EOMONTH: the date `months` away, on its day or the month's last.
Res<double> shift_months(Args args, Ctx& ctx, bool month_end) {
  Reader r(args);
  const double start = r.date();
  const int64_t months = r.integer();
  if (r.failed()) return r.unexpected();
  if (months < -MAX_MONTHS || months > MAX_MONTHS) return Err(CellError::Num);
  auto p = decode(ctx.date_system(), start);
  if (!p) return Err(p.error());
  const int64_t t = 12 * int64_t{p->year} + (p->month - 1) + months;
  const int64_t y = floor_div(t, 12), m = t - 12 * y + 1;
  if (y < 1900 || y > 9999) return Err(CellError::Num);
  const int64_t last = days_in_month(y, m);
  auto s = encode(ctx.date_system(), y, m, month_end ? last : std::min<int64_t>(p->day, last));
  if (!s) return Err(s.error());
  return static_cast<double>(*s);
}

struct Span {
  int64_t start = 0, end = 0;
  DateTimeParts a, b;
};

// Two date arguments and their parts.
Res<Span> span(Reader& r, Ctx& ctx) {
  const double start = r.date(), end = r.date();
  if (r.failed()) return r.unexpected();
  auto a = decode(ctx.date_system(), start);
  if (!a) return Err(a.error());
  auto b = decode(ctx.date_system(), end);
  if (!b) return Err(b.error());
  return Span{static_cast<int64_t>(start), static_cast<int64_t>(end), *a, *b};
}

bool last_of_february(const DateTimeParts& p) { return p.month == 2 && p.day == days_in_month(p.year, 2); }

double thirty_360(const DateTimeParts& a, const DateTimeParts& b, int64_t d1, int64_t d2) {
  return 360.0 * (b.year - a.year) + 30.0 * (b.month - a.month) + static_cast<double>(d2 - d1);
}

// Basis 1: actual days over the length of the year or years spanned.
double actual_actual(DateSystem sys, int64_t lo, int64_t hi, const DateTimeParts& a, const DateTimeParts& b) {
  const auto days = static_cast<double>(hi - lo);
  const bool ends_feb29 = b.month == 2 && b.day == 29;
  if (a.year == b.year) return days / (is_leap_year(a.year) || ends_feb29 ? 366 : 365);
  const bool within_year = b.year == a.year + 1 && (b.month < a.month || (b.month == a.month && b.day <= a.day));
  if (within_year) return days / (feb29_between(sys, lo, hi, a.year, b.year) || ends_feb29 ? 366 : 365);
  auto first = encode(sys, a.year, 1, 1);
  auto after = encode(sys, b.year + 1, 1, 1);
  const double j1 = first ? static_cast<double>(*first) : static_cast<double>(lo);
  const double j2 = after ? static_cast<double>(*after) : static_cast<double>(hi + 1);
  return days / ((j2 - j1) / static_cast<double>(b.year - a.year + 1));
}

}  // namespace

Res<double> edate(Args args, Ctx& ctx) { return shift_months(args, ctx, false); }
Res<double> eomonth(Args args, Ctx& ctx) { return shift_months(args, ctx, true); }

Res<double> datedif(Args args, Ctx& ctx) {
  Reader r(args);
  const double start = r.date(), end = r.date();
  std::string unit = r.text();
  if (r.failed()) return r.unexpected();
  for (char& c : unit) c = support::text::ascii_upper(c);
  if (end < start) return Err(CellError::Num);
  const DateSystem sys = ctx.date_system();
  auto a = decode(sys, start);
  if (!a) return Err(a.error());
  auto b = decode(sys, end);
  if (!b) return Err(b.error());
  const int64_t months = (b->month - a->month) + 12 * int64_t{b->year - a->year} - (b->day < a->day ? 1 : 0);
  if (unit == "Y") return static_cast<double>(months / 12);
  if (unit == "M") return static_cast<double>(months);
  if (unit == "D") return end - start;
  if (unit == "YM") return static_cast<double>(months % 12);
  if (unit == "MD") {
    if (b->day >= a->day) return static_cast<double>(b->day - a->day);
    const int64_t prev_year = b->month == 1 ? b->year - 1 : b->year;
    const int64_t prev_month = b->month == 1 ? 12 : b->month - 1;
    return static_cast<double>(b->day - a->day + days_in_month(prev_year, prev_month));
  }
  if (unit == "YD") {
    const bool before = b->month < a->month || (b->month == a->month && b->day < a->day);
    const int64_t y = b->year - (before ? 1 : 0);
    auto anniversary = encode(sys, y, a->month, std::min<int64_t>(a->day, days_in_month(y, a->month)));
    if (!anniversary) return Err(anniversary.error());
    return end - static_cast<double>(*anniversary);
  }
  return Err(CellError::Num);
}

Res<double> days(Args args, Ctx&) {
  Reader r(args);
  const double end = r.date(), start = r.date();
  if (r.failed()) return r.unexpected();
  return end - start;
}

Res<double> days360(Args args, Ctx& ctx) {
  Reader r(args);
  auto s = span(r, ctx);
  if (!s) return Err(s.error());
  const bool european = r.flag_or(false);
  if (r.failed()) return r.unexpected();
  const int64_t d1 = s->a.day, d2 = s->b.day;
  if (european) return thirty_360(s->a, s->b, std::min<int64_t>(d1, 30), std::min<int64_t>(d2, 30));
  const int64_t e1 = (d1 == 31 || last_of_february(s->a)) ? 30 : d1;
  const int64_t e2 = (d2 == 31 && e1 >= 30) ? 30 : d2;
  return thirty_360(s->a, s->b, e1, e2);
}

Res<double> yearfrac(Args args, Ctx& ctx) {
  Reader r(args);
  const double x = r.date(), y = r.date();
  const int64_t basis = r.integer_if_given(0);
  if (r.failed()) return r.unexpected();
  const DateSystem sys = ctx.date_system();
  const auto lo = static_cast<int64_t>(std::min(x, y)), hi = static_cast<int64_t>(std::max(x, y));
  auto a = decode(sys, static_cast<double>(lo));
  if (!a) return Err(a.error());
  auto b = decode(sys, static_cast<double>(hi));
  if (!b) return Err(b.error());
  const auto days = static_cast<double>(hi - lo);
  switch (basis) {
    case 0: {
      int64_t d1 = a->day, d2 = b->day;
      if (d1 == 31) {
        d1 = 30;
        d2 = d2 == 31 ? 30 : d2;
      } else if (d1 == 30 && d2 == 31) {
        d2 = 30;
      } else if (last_of_february(*a)) {
        d1 = 30;
        d2 = last_of_february(*b) ? 30 : d2;
      }
      return thirty_360(*a, *b, d1, d2) / 360;
    }
    case 1: return actual_actual(sys, lo, hi, *a, *b);
    case 2: return days / 360;
    case 3: return days / 365;
    case 4: return thirty_360(*a, *b, std::min<int64_t>(a->day, 30), std::min<int64_t>(b->day, 30)) / 360;
    default: return Err(CellError::Num);
  }
}

}  // namespace tabulex_functions::date
