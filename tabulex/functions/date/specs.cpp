// The 25 rows of the date and time list, in table order. Every body gives a
// number or an error and goes through the finishing step here.
#include "tabulex/functions/date/date.hpp"
#include "tabulex/functions/spec_row.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_functions::date {
namespace {

template <Res<double> (*F)(Args, Ctx&)>
Value run(Args args, Ctx& ctx) {
  return util::finish_num(F(args, ctx));
}

constexpr uint8_t TWO_DATES_HOLIDAYS[] = {1, 1, 0};         // NETWORKDAYS, WORKDAY
constexpr uint8_t TWO_DATES_WEEKEND_HOLIDAYS[] = {1, 1, 1, 0};  // the .INTL forms

}  // namespace

std::vector<FnSpec> specs() {
  const auto D = Category::DateTime;
  return {
      row("DATE", SINGLE, 3, 3, run<date_fn>, D, "DATE(year, month, day)", "Builds a date serial number from a year, month and day."),
      row("TIME", SINGLE, 3, 3, run<time>, D, "TIME(hour, minute, second)", "Builds a time (a fraction of a day) from hours, minutes and seconds."),
      row("YEAR", SINGLE, 1, 1, run<year>, D, "YEAR(serial_number)", "Returns the year of a date."),
      row("MONTH", SINGLE, 1, 1, run<month>, D, "MONTH(serial_number)", "Returns the month (1-12) of a date."),
      row("DAY", SINGLE, 1, 1, run<day>, D, "DAY(serial_number)", "Returns the day of the month of a date."),
      row("HOUR", SINGLE, 1, 1, run<hour>, D, "HOUR(serial_number)", "Returns the hour (0-23) of a time."),
      row("MINUTE", SINGLE, 1, 1, run<minute>, D, "MINUTE(serial_number)", "Returns the minute (0-59) of a time."),
      row("SECOND", SINGLE, 1, 1, run<second>, D, "SECOND(serial_number)", "Returns the second (0-59) of a time."),
      row("NOW", SINGLE, 0, 0, run<now>, D, "NOW()", "Returns the current date and time.", 1),
      row("TODAY", SINGLE, 0, 0, run<today>, D, "TODAY()", "Returns the current date.", 1),
      row("WEEKDAY", SINGLE, 1, 2, run<weekday_fn>, D, "WEEKDAY(serial_number, [return_type])", "Returns the day of the week of a date as a number."),
      row("WEEKNUM", SINGLE, 1, 2, run<weeknum>, D, "WEEKNUM(serial_number, [return_type])", "Returns the week number of a date within its year."),
      row("ISOWEEKNUM", SINGLE, 1, 1, run<isoweeknum>, D, "ISOWEEKNUM(date)", "Returns the ISO 8601 week number of a date."),
      row("EDATE", SINGLE, 2, 2, run<edate>, D, "EDATE(start_date, months)", "Returns the date a number of months before or after a date."),
      row("EOMONTH", SINGLE, 2, 2, run<eomonth>, D, "EOMONTH(start_date, months)", "Returns the last day of the month a number of months away."),
      row("DATEDIF", SINGLE, 3, 3, run<datedif>, D, "DATEDIF(start_date, end_date, unit)", "Counts whole years, months or days between two dates. unit: Y, M, D, MD, YM or YD."),
      row("DATEVALUE", SINGLE, 1, 1, run<datevalue>, D, "DATEVALUE(date_text)", "Converts a date written as text into a date serial number."),
      row("TIMEVALUE", SINGLE, 1, 1, run<timevalue>, D, "TIMEVALUE(time_text)", "Converts a time written as text into a fraction of a day."),
      row("DAYS", SINGLE, 2, 2, run<days>, D, "DAYS(end_date, start_date)", "Returns the number of days between two dates."),
      row("DAYS360", SINGLE, 2, 3, run<days360>, D, "DAYS360(start_date, end_date, [method])", "Counts days between two dates on a 360-day year (US or European method)."),
      row("NETWORKDAYS", TWO_DATES_HOLIDAYS, 2, 3, run<networkdays>, D, "NETWORKDAYS(start_date, end_date, [holidays])", "Counts working days (Monday to Friday) between two dates, excluding holidays."),
      row("NETWORKDAYS.INTL", TWO_DATES_WEEKEND_HOLIDAYS, 2, 4, run<networkdays_intl>, D, "NETWORKDAYS.INTL(start_date, end_date, [weekend], [holidays])", "Counts working days between two dates with a custom weekend, excluding holidays."),
      row("WORKDAY", TWO_DATES_HOLIDAYS, 2, 3, run<workday>, D, "WORKDAY(start_date, days, [holidays])", "Returns the date a number of working days before or after a date."),
      row("WORKDAY.INTL", TWO_DATES_WEEKEND_HOLIDAYS, 2, 4, run<workday_intl>, D, "WORKDAY.INTL(start_date, days, [weekend], [holidays])", "Returns the date a number of working days away with a custom weekend."),
      row("YEARFRAC", SINGLE, 2, 3, run<yearfrac>, D, "YEARFRAC(start_date, end_date, [basis])", "Returns the fraction of a year between two dates under a day-count basis."),
  };
}

}  // namespace tabulex_functions::date
// clang-format on
