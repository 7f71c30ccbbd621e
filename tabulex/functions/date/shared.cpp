// Routines the date functions share: weekday index, encoding and decoding in
// the workbook's date system, the 29 February test of YEARFRAC and the
// reading of typed date and time texts.
#include "support/civil_time.hpp"
#include "tabulex/core/parse.hpp"
#include "tabulex/functions/date/date.hpp"

namespace tabulex_functions::date {

int weekday(DateSystem system, int64_t serial) {
  const int64_t shift = system == DateSystem::D1904 ? 1 : 0;
  const int64_t w = (serial - shift + 6) % 7;
  return static_cast<int>(w < 0 ? w + 7 : w);
}

Res<DateTimeParts> decode(DateSystem system, double serial) {
  auto parts = tabulex_core::date::datetime_from_serial(system, serial);
  if (!parts) return Err(CellError::Num);
  return *parts;
}

Res<int64_t> encode(DateSystem system, int64_t year, int64_t month, int64_t day) {
  auto serial = tabulex_core::date::serial_from_ymd(system, year, month, day);
  if (!serial) return Err(CellError::Num);
  return static_cast<int64_t>(*serial);
}

bool feb29_between(DateSystem system, int64_t lo, int64_t hi, int64_t first, int64_t last) {
  for (int64_t y = first; y <= last; ++y) {
    if (!support::civil_time::is_leap_year(y)) continue;
    auto s = encode(system, y, 2, 29);
    if (s && *s >= lo && *s <= hi) return true;
  }
  return false;
}

Res<ParsedText> parsed_text(Args args, Ctx& ctx) {
  Reader r(args);
  const Value v = r.scalar();
  if (r.failed()) return r.unexpected();
  if (v.is_error()) return Err(v.as_error());
  if (!v.is_text()) return Err(CellError::Value);
  const auto parsed = tabulex_core::parse::parse_input(v.as_text(), ctx.date_system());
  if (!parsed.value.is_number() || !parsed.format || parsed.format->find_first_of("dhy") == std::string_view::npos)
    return Err(CellError::Value);
  return ParsedText{parsed.value.as_number(), *parsed.format};
}

}  // namespace tabulex_functions::date
