// Typed cell input: reads what a user typed into a cell as nothing, forced
// text, a truth value, an error literal, a number (plain, grouped, percent,
// dollar, fraction), a time, a date or a date with a time, and proposes the
// number-format code that shows it as typed. Conventions are fixed: "." as
// decimal point, "," as thousands separator, "$", month before day, English
// month names. Readers report failure by an absent result only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "tabulex/core/date.hpp"
#include "tabulex/core/value.hpp"

namespace tabulex_core::parse {

// The fixed number-format codes proposed by the readers.
namespace code {
inline constexpr std::string_view GROUPED = "#,##0";
inline constexpr std::string_view GROUPED_DEC = "#,##0.00";
inline constexpr std::string_view EXPONENT = "0.00E+00";
inline constexpr std::string_view PERCENT = "0%";
inline constexpr std::string_view PERCENT_DEC = "0.00%";
inline constexpr std::string_view DOLLAR = "\"$\"#,##0";
inline constexpr std::string_view DOLLAR_DEC = "\"$\"#,##0.00";
inline constexpr std::string_view FRACTION = "# ?/?";
inline constexpr std::string_view TIME_HM = "h:mm";
inline constexpr std::string_view TIME_HM_12 = "h:mm AM/PM";
inline constexpr std::string_view TIME_HMS = "h:mm:ss";
inline constexpr std::string_view TIME_HMS_12 = "h:mm:ss AM/PM";
inline constexpr std::string_view DURATION = "[h]:mm:ss";
inline constexpr std::string_view DATE_ISO = "yyyy-mm-dd";
inline constexpr std::string_view DATE_MDY = "m/d/yyyy";
inline constexpr std::string_view DATE_DMY_NAME = "d-mmm-yy";
inline constexpr std::string_view MONTH_YEAR = "mmm-yy";
inline constexpr std::string_view DAY_MONTH = "d-mmm";
inline constexpr std::string_view DATE_TIME = "m/d/yyyy h:mm";
}  // namespace code

struct Parsed {
  value::Value value;
  std::optional<std::string_view> format;  // one of the fixed codes above
};

struct NumericReading {
  double value = 0;
  std::optional<std::string_view> format;
};

struct DateReading {
  double serial = 0;
  std::string_view format;
};

struct TimeReading {
  double value = 0;  // fraction of a day; 1 or more for 24 hours and beyond
  bool has_seconds = false;
  bool twelve_hour = false;
};

// Never fails: unreadable text comes back as Text of the input as typed.
Parsed parse_input(std::string_view text, date::DateSystem system);
// Reads the text as it comes (callers trim it).
std::optional<NumericReading> parse_numeric(std::string_view text, date::DateSystem system);
// Trims, then the number of parse_numeric (under D1900 for the first).
std::optional<double> parse_number_text(std::string_view text);
std::optional<double> parse_number_text_in(std::string_view text, date::DateSystem system);
std::optional<DateReading> parse_date(std::string_view text, date::DateSystem system);
std::optional<TimeReading> parse_time(std::string_view text);
// At least three letters that begin an English month name, any ASCII case: 1..12.
std::optional<int> month_from_name(std::string_view text);

// Decimal number text read completely: [+-]digits[.digits][e[+-]digits], or
// inf, infinity, nan in any case; values too large read as infinite.
std::optional<double> read_decimal(std::string_view text);
// [+-]digits within the signed 64-bit range.
std::optional<int64_t> read_integer(std::string_view text);

}  // namespace tabulex_core::parse
