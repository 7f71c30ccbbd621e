// Dates and times. The time of day is rounded to the precision the section
// shows before any field is taken from it, so 23:59:59.6 shown without
// fractions becomes 00:00:00 of the next day, calendar included.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tabulex/core/date.hpp"
#include "tabulex/numfmt/render.hpp"

namespace tabulex_numfmt::render {
namespace {

using K = parse::Tok::Kind;
using D = parse::DatePart::Kind;

constexpr std::int64_t MS_PER_DAY = 86'400'000;
constexpr double LAST_SERIAL_1900 = 2'958'466;  // first serials after 31 December 9999
constexpr double LAST_SERIAL_1904 = 2'957'004;

constexpr std::string_view MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr std::string_view WEEKDAYS[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string_view month_name(std::int32_t m) { return m >= 1 && m <= 12 ? MONTHS[m - 1] : std::string_view(); }

std::string_view weekday_name(std::int32_t d) { return d >= 0 && d <= 6 ? WEEKDAYS[d] : std::string_view(); }

void append_padded(std::string& out, std::int64_t v, std::size_t width) {
  const std::string digits = std::to_string(v);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

// A time field: count 1 shows the number, more pads it to that many digits.
void append_field(std::string& out, std::int64_t v, std::uint8_t count) {
  append_padded(out, v, count <= 1 ? 1 : std::min<std::size_t>(count, 20));
}

void append_name(std::string& out, std::string_view name, std::size_t len) { out += name.substr(0, len); }

struct Fields {
  tabulex_core::date::DateTimeParts cal;
  std::int64_t ms = 0;       // time of day, rounded
  std::int64_t elapsed = 0;  // whole serial in rounded milliseconds
  bool twelve_hour = false;
};

void append_part(std::string& out, const parse::DatePart& p, const Fields& f) {
  const std::int64_t hours = f.ms / 3'600'000;
  switch (p.kind) {
    case D::Year:
      if (p.count <= 2) {
        append_padded(out, ((f.cal.year % 100) + 100) % 100, 2);
      } else {
        append_padded(out, f.cal.year, 4);
      }
      break;
    case D::Month:
      if (p.count <= 2) {
        append_padded(out, f.cal.month, p.count);
      } else if (p.count == 3) {
        append_name(out, month_name(f.cal.month), 3);
      } else if (p.count == 5) {
        append_name(out, month_name(f.cal.month), 1);
      } else {
        out += month_name(f.cal.month);
      }
      break;
    case D::Day:
      if (p.count <= 2) {
        append_padded(out, f.cal.day, p.count);
      } else if (p.count == 3) {
        append_name(out, weekday_name(f.cal.weekday), 3);
      } else {
        out += weekday_name(f.cal.weekday);
      }
      break;
    case D::Hour: append_field(out, f.twelve_hour ? (hours % 12 == 0 ? 12 : hours % 12) : hours, p.count); break;
    case D::Minute: append_field(out, (f.ms / 60'000) % 60, p.count); break;
    case D::Second: append_field(out, (f.ms / 1'000) % 60, p.count); break;
    case D::FracSeconds: {
      std::string ms;
      append_padded(ms, f.ms % 1'000, 3);
      out += '.';
      out += ms.substr(0, std::min<std::size_t>(p.count, 3));
      if (p.count > 3) out.append(p.count - 3u, '0');
      break;
    }
    case D::ElapsedHours: append_field(out, f.elapsed / 3'600'000, p.count); break;
    case D::ElapsedMinutes: append_field(out, f.elapsed / 60'000, p.count); break;
    case D::ElapsedSeconds: append_field(out, f.elapsed / 1'000, p.count); break;
    case D::AmPm: out += f.ms < MS_PER_DAY / 2 ? "AM" : "PM"; break;
    case D::AP: out += f.ms < MS_PER_DAY / 2 ? p.am : p.pm; break;
  }
}

bool has_part(const Toks& toks, std::initializer_list<D> kinds) {
  return std::any_of(toks.begin(), toks.end(), [&](const parse::Tok& t) {
    return t.kind == K::Date && std::find(kinds.begin(), kinds.end(), t.date.kind) != kinds.end();
  });
}

// Milliseconds per rounding step: whole seconds, or the fraction digits shown.
std::int64_t time_unit(const Toks& toks) {
  int digits = -1;
  for (const parse::Tok& t : toks) {
    if (t.kind == K::Date && t.date.kind == D::FracSeconds) {
      digits = std::max(digits, std::min<int>(t.date.count, 3));
    }
  }
  if (digits < 0) return 1'000;
  return digits == 0 ? 1'000 : digits == 1 ? 100 : digits == 2 ? 10 : 1;
}

}  // namespace

std::optional<Out> render_date(const parse::Section& sec, double serial, bool date1904) {
  const double limit = date1904 ? LAST_SERIAL_1904 : LAST_SERIAL_1900;
  if (!std::isfinite(serial) || serial < 0 || serial >= limit) return std::nullopt;
  const Toks& toks = sec.toks;
  const std::int64_t unit = time_unit(toks);
  double days = std::floor(serial);
  std::int64_t ms = std::int64_t(std::round((serial - days) * double(MS_PER_DAY) / double(unit))) * unit;
  if (ms >= MS_PER_DAY) {
    ms -= MS_PER_DAY;
    days += 1;
  }
  Fields f;
  f.ms = ms;
  f.elapsed = std::int64_t(days) * MS_PER_DAY + ms;
  f.twelve_hour = has_part(toks, {D::AmPm, D::AP});
  if (has_part(toks, {D::Year, D::Month, D::Day})) {
    const auto system = date1904 ? tabulex_core::date::DateSystem::D1904 : tabulex_core::date::DateSystem::D1900;
    const auto cal = tabulex_core::date::datetime_from_serial(system, days);
    if (!cal) return std::nullopt;
    f.cal = *cal;
  }
  Out out;
  for (const parse::Tok& t : toks) {
    if (t.kind == K::Date) {
      append_part(out.text, t.date, f);
    } else if (t.kind == K::Fill) {
      if (!out.fill) out.fill = {t.fill, out.text.size()};
    } else {
      out.text += t.literal_text();
    }
  }
  return out;
}

}  // namespace tabulex_numfmt::render
