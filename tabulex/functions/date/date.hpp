// The date and time functions: shared routines and the bodies behind the
// table rows. Dates are whole-day serials of the workbook's date system,
// arguments lie in [0, util::SERIAL_END), and the weekday index is 0 for
// Sunday to 6 for Saturday. Serial 60 of the 1900 system is the fictitious
// 29 February 1900, which the encoding and decoding of the core keep.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tabulex/core/date.hpp"
#include "tabulex/functions/reader.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/functions/util.hpp"

namespace tabulex_functions::date {

using tabulex_core::date::DateSystem;
using tabulex_core::date::DateTimeParts;
using tabulex_core::value::CellError;
using util::Err;
using util::Res;

// Weekday index of a whole-day serial: 0 Sunday ... 6 Saturday.
int weekday(DateSystem system, int64_t serial);
// The parts of a serial, or #NUM! when the date system refuses it.
Res<DateTimeParts> decode(DateSystem system, double serial);
// The serial of a year, month and day (carried), or #NUM!.
Res<int64_t> encode(DateSystem system, int64_t year, int64_t month, int64_t day);
// Whether 29 February of a leap year from `first` to `last` lies in [lo, hi].
bool feb29_between(DateSystem system, int64_t lo, int64_t hi, int64_t first, int64_t last);

// A date read from typed text, with the number-format code the reading chose.
struct ParsedText {
  double number = 0;
  std::string_view format;
};
Res<ParsedText> parsed_text(Args args, Ctx& ctx);

// Non-working weekdays, indexed by weekday.
using WeekendMask = std::array<bool, 7>;
Res<WeekendMask> weekend_mask(const Arg* arg);
Res<std::vector<int64_t>> holidays(const Arg* arg);
Res<double> networkdays_core(Args args, Ctx& ctx, const WeekendMask& mask, const Arg* holiday_arg);
Res<double> workday_core(Args args, Ctx& ctx, const WeekendMask& mask, const Arg* holiday_arg);

// clang-format off
#define TABULEX_DATE_BODIES(X)                                                                    \
  X(date_fn) X(time) X(year) X(month) X(day) X(hour) X(minute) X(second) X(now) X(today)          \
  X(weekday_fn) X(weeknum) X(isoweeknum) X(edate) X(eomonth) X(datedif) X(datevalue) X(timevalue) \
  X(days) X(days360) X(networkdays) X(networkdays_intl) X(workday) X(workday_intl) X(yearfrac)
// clang-format on
#define TABULEX_DATE_BODY(name) Res<double> name(Args args, Ctx& ctx);
TABULEX_DATE_BODIES(TABULEX_DATE_BODY)
#undef TABULEX_DATE_BODY

}  // namespace tabulex_functions::date
