// Building and taking apart dates and times, the current date and time, and
// dates and times read from text. Parts are range-checked as numbers before
// any conversion to an integer, so TIME(-1E300, 0, 0) is #NUM!, not a cast
// of an out-of-range double.
#include <cmath>

#include "tabulex/functions/date/date.hpp"

namespace tabulex_functions::date {
namespace {

constexpr double SECONDS_PER_DAY = 86'400;
constexpr double MAX_TIME_PART = 32'767;
// The 1904 system's serial of a 1900 serial.
constexpr double SHIFT_1904 = 1'462;

// A date argument decoded.
Res<DateTimeParts> date_parts(Args args, Ctx& ctx) {
  Reader r(args);
  const double d = r.date();
  if (r.failed()) return r.unexpected();
  return decode(ctx.date_system(), d);
}

// The seconds of the day of a time argument, rounded half away from zero.
Res<int64_t> day_seconds(Args args) {
  Reader r(args);
  const double x = r.num();
  if (r.failed()) return r.unexpected();
  if (!(x >= 0 && x < util::SERIAL_END)) return Err(CellError::Num);
  const auto s = static_cast<int64_t>(std::round((x - std::floor(x)) * SECONDS_PER_DAY));
  return s >= 86'400 ? 0 : s;
}

}  // namespace

Res<double> date_fn(Args args, Ctx& ctx) {
  Reader r(args);
  const int64_t y = r.integer(), m = r.integer(), d = r.integer();
  if (r.failed()) return r.unexpected();
  if (y < 0 || y > 9999 || m < -1'000'000 || m > 1'000'000 || d < -100'000'000 || d > 100'000'000)
    return Err(CellError::Num);
  auto s = encode(ctx.date_system(), y, m, d);
  if (!s) return Err(s.error());
  return static_cast<double>(*s);
}

Res<double> time(Args args, Ctx&) {
  Reader r(args);
  const double h = r.truncated(), m = r.truncated(), s = r.truncated();
  if (r.failed()) return r.unexpected();
  if (h > MAX_TIME_PART || m > MAX_TIME_PART || s > MAX_TIME_PART) return Err(CellError::Num);
  const double t = h * 3600 + m * 60 + s;
  if (!(t >= 0)) return Err(CellError::Num);
  return std::fmod(t, SECONDS_PER_DAY) / SECONDS_PER_DAY;
}

Res<double> year(Args args, Ctx& ctx) {
  auto p = date_parts(args, ctx);
  if (!p) return Err(p.error());
  return p->year;
}

Res<double> month(Args args, Ctx& ctx) {
  auto p = date_parts(args, ctx);
  if (!p) return Err(p.error());
  return p->month;
}

Res<double> day(Args args, Ctx& ctx) {
  auto p = date_parts(args, ctx);
  if (!p) return Err(p.error());
  return p->day;
}

Res<double> hour(Args args, Ctx&) {
  auto s = day_seconds(args);
  if (!s) return Err(s.error());
  return static_cast<double>(*s / 3600);
}

Res<double> minute(Args args, Ctx&) {
  auto s = day_seconds(args);
  if (!s) return Err(s.error());
  return static_cast<double>(*s / 60 % 60);
}

Res<double> second(Args args, Ctx&) {
  auto s = day_seconds(args);
  if (!s) return Err(s.error());
  return static_cast<double>(*s % 60);
}

Res<double> now(Args, Ctx& ctx) {
  double x = ctx.now_serial();
  if (ctx.date_system() == DateSystem::D1904) x -= SHIFT_1904;
  if (!std::isfinite(x)) return Err(CellError::Num);
  return x;
}

Res<double> today(Args args, Ctx& ctx) {
  auto x = now(args, ctx);
  if (!x) return x;
  return std::floor(*x);
}

Res<double> datevalue(Args args, Ctx& ctx) {
  auto p = parsed_text(args, ctx);
  if (!p) return Err(p.error());
  if (p->format.find_first_of("dy") == std::string_view::npos) return Err(CellError::Value);
  return std::floor(p->number);
}

Res<double> timevalue(Args args, Ctx& ctx) {
  auto p = parsed_text(args, ctx);
  if (!p) return Err(p.error());
  return p->number - std::floor(p->number);
}

}  // namespace tabulex_functions::date
