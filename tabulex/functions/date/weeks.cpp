// WEEKDAY, WEEKNUM and ISOWEEKNUM. WEEKNUM counts weeks from the one holding
// 1 January, starting on the weekday its type names; ISOWEEKNUM counts the
// weeks of the year that holds the date's Thursday.
#include "tabulex/functions/date/date.hpp"

namespace tabulex_functions::date {
namespace {

int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

Res<double> iso_week(DateSystem sys, int64_t d) {
  const int w = weekday(sys, d);
  const int64_t thursday = d - (w == 0 ? 6 : w - 1) + 3;
  int64_t year = 1900;
  if (thursday >= 1) {
    auto p = decode(sys, static_cast<double>(thursday));
    if (!p) return Err(p.error());
    year = p->year;
  }
  auto jan1 = encode(sys, year, 1, 1);
  if (!jan1) return Err(jan1.error());
  return static_cast<double>(floor_div(thursday - *jan1, 7) + 1);
}

}  // namespace

Res<double> weekday_fn(Args args, Ctx& ctx) {
  Reader r(args);
  const double d = r.date();
  const int64_t type = r.integer_or(1);
  if (r.failed()) return r.unexpected();
  const int w = weekday(ctx.date_system(), static_cast<int64_t>(d));
  switch (type) {
    case 1:
    case 17: return w + 1;
    case 2:
    case 11: return w == 0 ? 7 : w;
    case 3: return w == 0 ? 6 : w - 1;
    default:
      if (type >= 12 && type <= 16) return static_cast<double>(((w - (type - 10)) % 7 + 7) % 7 + 1);
      return Err(CellError::Num);
  }
}

Res<double> weeknum(Args args, Ctx& ctx) {
  Reader r(args);
  const auto d = static_cast<int64_t>(r.date());
  const int64_t type = r.integer_or(1);
  if (r.failed()) return r.unexpected();
  const DateSystem sys = ctx.date_system();
  int64_t offset = 0;
  if (type == 1 || type == 17)
    offset = 7;
  else if (type == 2 || type == 11)
    offset = 6;
  else if (type >= 12 && type <= 16)
    offset = 17 - type;
  else if (type == 21)
    return iso_week(sys, d);
  else
    return Err(CellError::Num);
  auto p = decode(sys, static_cast<double>(d));
  if (!p) return Err(p.error());
  auto jan1 = encode(sys, p->year, 1, 1);
  if (!jan1) return Err(jan1.error());
  return static_cast<double>(floor_div(d - *jan1 + (offset + weekday(sys, *jan1)) % 7, 7) + 1);
}

Res<double> isoweeknum(Args args, Ctx& ctx) {
  Reader r(args);
  const auto d = static_cast<int64_t>(r.date());
  if (r.failed()) return r.unexpected();
  return iso_week(ctx.date_system(), d);
}

}  // namespace tabulex_functions::date
