// Typed cell input: the readers in their order and the format code each proposes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/civil_time.hpp"
#include "tabulex/core/parse.hpp"
#include "tabulex/core/test/value_print.hpp"

namespace {

using namespace tabulex_core::parse;
using tabulex_core::date::DateSystem;
using tabulex_core::date::serial_from_ymd;
using tabulex_core::value::CellError;
using tabulex_core::value::Value;

constexpr auto D1900 = DateSystem::D1900;
constexpr auto D1904 = DateSystem::D1904;
const std::string DOLLAR(code::DOLLAR);
const std::string DOLLAR_DEC(code::DOLLAR_DEC);

double ymd(int64_t y, int64_t m, int64_t d) { return *serial_from_ymd(D1900, y, m, d); }
int64_t this_year() { return tabulex_core::date::current_year(); }

struct InputCase {
  std::string text;
  Value value;
  std::string format;  // "" for none
};

void expect_input(const InputCase& c, DateSystem system = D1900) {
  const Parsed p = parse_input(c.text, system);
  EXPECT_EQ(p.value, c.value) << "«" << c.text << "» gave " << p.value.display();
  EXPECT_EQ(std::string(p.format.value_or("")), c.format) << "«" << c.text << "»";
}

Value num(double x) { return Value::number(x); }
Value txt(const std::string& s) { return Value::text(s); }

TEST(ParseInput, Basics) {
  const InputCase cases[] = {
      {"", Value(), ""},
      {"'123", txt("123"), ""},
      {"'", txt(""), ""},
      {"  ", txt("  "), ""},
      {" True ", Value::boolean(true), ""},
      {"tRuE", Value::boolean(true), ""},
      {"false ", Value::boolean(false), ""},
      {"yes", txt("yes"), ""},
      {"#n/a", Value::error(CellError::NA), ""},
      {" #DIV/0! ", Value::error(CellError::Div0), ""},
      {" 12 ", num(12), ""},
      {"=1+2", txt("=1+2"), ""},
      {"1e309", txt("1e309"), ""},
      {"1 1e308/1e-308", Value::error(CellError::Num), "# ?/?"},
      {"  abc  ", txt("  abc  "), ""},
      {"\u00A012\u3000", num(12), ""},
  };
  for (const auto& c : cases) expect_input(c);
  const Parsed minus_zero = parse_input("-0", D1900);
  EXPECT_FALSE(std::signbit(minus_zero.value.as_number()));
}

TEST(ParseInput, PlainNumbers) {
  const InputCase cases[] = {
      {"4", num(4), ""},
      {"+4", num(4), ""},
      {".5", num(0.5), ""},
      {"5.", num(5), ""},
      {"1e3", num(1000), "0.00E+00"},
      {"1,234", num(1234), "#,##0"},
      {"1,234.5", num(1234.5), "#,##0.00"},
      {"1,234.", num(1234), "#,##0.00"},
      {"0,001", num(1), "#,##0"},
      {"12,345,678", num(12345678), "#,##0"},
      {"-1,234", num(-1234), "#,##0"},
      {"1,234.5e2", num(123450), "0.00E+00"},
      {"1,23", txt("1,23"), ""},
      {"1234,567", txt("1234,567"), ""},
      {",123", txt(",123"), ""},
      {"1,,234", txt("1,,234"), ""},
      {"1,234,", txt("1,234,"), ""},
      {"12,34", txt("12,34"), ""},
      {"inf", txt("inf"), ""},
      {"nan", txt("nan"), ""},
      {"1e-400", num(0), "0.00E+00"},
      {"99999999999999999999999", num(1e23), ""},
  };
  for (const auto& c : cases) expect_input(c);
}

TEST(ParseInput, PercentAndDollar) {
  const InputCase cases[] = {
      {"5%", num(0.05), "0%"},       {"5.5%", num(0.055), "0.00%"}, {"1.%", num(0.01), "0.00%"},
      {"5 %", num(0.05), "0%"},      {"1e5%", num(1000), "0%"},     {"5%%", txt("5%%"), ""},
      {"%", txt("%"), ""},           {"$5", num(5), DOLLAR},        {"$5.25", num(5.25), DOLLAR_DEC},
      {"$.5", num(0.5), DOLLAR_DEC}, {"$5.", num(5), DOLLAR_DEC},   {"$5%", num(0.05), DOLLAR},
      {"-$5", num(-5), DOLLAR},      {"- $5", num(-5), DOLLAR},     {"$-5", num(-5), DOLLAR},
      {"$ -5", num(-5), DOLLAR},     {"+$-5", num(-5), DOLLAR},     {"$ - 5", txt("$ - 5"), ""},
      {"-$-5", txt("-$-5"), ""},     {"$+5", txt("$+5"), ""},       {"$- 5", txt("$- 5"), ""},
      {"$", txt("$"), ""},
  };
  for (const auto& c : cases) expect_input(c);
}

TEST(ParseInput, Parentheses) {
  const InputCase cases[] = {
      {"(5)", num(-5), ""},
      {"(-5)", num(5), ""},
      {"((5))", num(5), ""},
      {"($1,234.50)", num(-1234.5), DOLLAR_DEC},
      {"(5%)", num(-0.05), "0%"},
      {"(1 1/2)", num(-1.5), "# ?/?"},
      {"(10:30)", num(-0.4375), "h:mm"},
      {"()", txt("()"), ""},
      {"(5", txt("(5"), ""},
      {"5)", txt("5)"), ""},
      {std::string(100000, '(') + "7" + std::string(100000, ')'), num(7), ""},
  };
  for (const auto& c : cases) expect_input(c);
}

TEST(ParseInput, Fractions) {
  const InputCase cases[] = {
      {"1 1/2", num(1.5), "# ?/?"},           {"0 1/2", num(0.5), "# ?/?"},
      {"-1 1/2", num(-1.5), "# ?/?"},         {"--1 1/2", num(-1.5), "# ?/?"},
      {"+1 1/2", num(1.5), "# ?/?"},          {"1  1/2", num(1.5), "# ?/?"},
      {"12 1/3", num(12 + 1.0 / 3), "# ?/?"}, {"1 1/0", txt("1 1/0"), ""},
      {"- 1 1/2", txt("- 1 1/2"), ""},        {"$1 1/2", txt("$1 1/2"), ""},
      {"1 1 /2", txt("1 1 /2"), ""},          {"1 1/ 2", txt("1 1/ 2"), ""},
      {"1 1/2/3", txt("1 1/2/3"), ""},        {"1/2", num(ymd(this_year(), 1, 2)), "d-mmm"},
  };
  for (const auto& c : cases) expect_input(c);
}

TEST(ParseInput, Times) {
  const InputCase cases[] = {
      {"10:30", num(0.4375), "h:mm"},
      {"10:30:15", num((15 + (30 * 60 + 10 * 3600.0)) / 86400), "h:mm:ss"},
      {"10:30 am", num(0.4375), "h:mm AM/PM"},
      {"10:30PM", num(0.9375), "h:mm AM/PM"},
      {"3 pm", num(0.625), "h:mm AM/PM"},
      {"10:30:15 PM", num((15 + (30 * 60 + 22 * 3600.0)) / 86400), "h:mm:ss AM/PM"},
      {"12:00 am", num(0), "h:mm AM/PM"},
      {"12 pm", num(0.5), "h:mm AM/PM"},
      {"0 am", num(0), "h:mm AM/PM"},
      {"13:00 pm", txt("13:00 pm"), ""},
      {"25:00", num(25.0 / 24), "[h]:mm:ss"},
      {"24:00", num(1), "[h]:mm:ss"},
      {"9999:59:59", num((59 + (59 * 60 + 9999 * 3600.0)) / 86400), "[h]:mm:ss"},
      {"10000:00", txt("10000:00"), ""},
      {"1.5:30", num(2.0 / 24), "h:mm"},
      {"-10:30", txt("-10:30"), ""},
  };
  for (const auto& c : cases) expect_input(c);
  for (const char* t : {"10:60", "10:59:60", "1:2:3:4", "10", "10:", ":30", "-1:00", "10 : 30", "am", "12:30a.m."}) {
    EXPECT_FALSE(parse_time(t)) << t;
  }
  EXPECT_TRUE(parse_time("10:30.5"));
  EXPECT_TRUE(parse_time("+1:00"));
}

TEST(ParseInput, Dates) {
  const double jan15 = 43845;
  const InputCase cases[] = {
      {"2020-01-15", num(jan15), "yyyy-mm-dd"},
      {"2020/1/15", num(jan15), "yyyy-mm-dd"},
      {"2020.01.15", num(jan15), "yyyy-mm-dd"},
      {"1/15/2020", num(jan15), "m/d/yyyy"},
      {"1-15-2020", num(jan15), "m/d/yyyy"},
      {"1.15.2020", num(jan15), "m/d/yyyy"},
      {"1 / 15 / 2020", num(jan15), "m/d/yyyy"},
      {"1/15/2020,", num(jan15), "m/d/yyyy"},
      {"01/15/2020", num(jan15), "m/d/yyyy"},
      {"1/15/20", num(jan15), "m/d/yyyy"},
      {"1/2/29", num(ymd(2029, 1, 2)), "m/d/yyyy"},
      {"1/2/30", num(ymd(1930, 1, 2)), "m/d/yyyy"},
      {"1/2/0", num(ymd(2000, 1, 2)), "m/d/yyyy"},
      {"1/2/00", num(ymd(2000, 1, 2)), "m/d/yyyy"},
      {"1/2/01999", num(ymd(1999, 1, 2)), "m/d/yyyy"},
      {"2/29/2024", num(45351), "m/d/yyyy"},
      {"2/29/1900", num(60), "m/d/yyyy"},
      {"3/1/1900", num(61), "m/d/yyyy"},
      {"0015-Jan-2020", num(jan15), "d-mmm-yy"},
      {"15-Jan-2020", num(jan15), "d-mmm-yy"},
      {"15-january-20", num(jan15), "d-mmm-yy"},
      {"15-Janu-2020", num(jan15), "d-mmm-yy"},
      {"15 - Jan - 2020", num(jan15), "d-mmm-yy"},
      {"15-Sept-2020", num(ymd(2020, 9, 15)), "d-mmm-yy"},
      {"Jan-20", num(43831), "mmm-yy"},
      {"Jan-2020", num(43831), "mmm-yy"},
      {"Feb-29", num(ymd(2029, 2, 1)), "mmm-yy"},
      {"Jan-0", num(ymd(2000, 1, 1)), "mmm-yy"},
      {"15-Jan", num(ymd(this_year(), 1, 15)), "d-mmm"},
      {"1/15", num(ymd(this_year(), 1, 15)), "d-mmm"},
      {"1/2020", num(43831), "mmm-yy"},
      {"1/0020", num(ymd(this_year(), 1, 20)), "d-mmm"},
      {"January 15, 2020", num(jan15), "d-mmm-yy"},
      {"Jan 15 2020", num(jan15), "d-mmm-yy"},
      {"15 January 2020", num(jan15), "d-mmm-yy"},
      {"January,15,2020", num(jan15), "d-mmm-yy"},
      {"Jan  15   2020", num(jan15), "d-mmm-yy"},
      {"Jan 15 20", num(jan15), "d-mmm-yy"},
      {"1/15/2020 10:30", num(43845.4375), "m/d/yyyy h:mm"},
      {"Jan 15 2020 10:30 pm", num(43845.9375), "m/d/yyyy h:mm"},
      {"1/15/2020 25:00", num(43845 + 25.0 / 24), "m/d/yyyy h:mm"},
      {"1 / 15 / 2020   10:30   PM", num(43845.9375), "m/d/yyyy h:mm"},
      {"Jan 15 2020\t10:30", txt("Jan 15 2020\t10:30"), ""},  // only U+0020 splits
      {"Jan 15 2020 10:30 pm x", txt("Jan 15 2020 10:30 pm x"), ""},
  };
  for (const auto& c : cases) expect_input(c);
  for (const char* t :
       {"1/2/005",     "1/2/100",      "1/2/1899",    "1/2/10000",     "15/1/2020",     "13/1/2020",    "0/1/2020",
        "1/0/2020",    "1/32/2020",    "4/31/2020",   "2/29/2021",     "2/29/2100",     "0001-15-2020", "15-Ja-2020",
        "Jan-15-2020", "2020-Jan-15",  "Jan-100",     "1/99",          "1/1899",        "13/2020",      "15 Jan",
        "Jan 15",      "January 2020", "2020 Jan 15", "Jan 15th 2020", "Jan. 15, 2020", "Jan 5 +20",    "1/2/3/4"}) {
    EXPECT_FALSE(parse_date(t, D1900)) << t;
  }
  const std::string long_text = std::string(20000, ' ').replace(0, 20000, 20000 / 2, 'a') + " x";
  EXPECT_EQ(parse_input(long_text, D1900).value, txt(long_text));
  std::string words;
  for (int i = 0; i < 5000; ++i) words += "1 ";
  words += "1/15/2020 10:30";
  EXPECT_EQ(parse_input(words, D1900).value, txt(words));
  const bool leap = support::civil_time::is_leap_year(this_year());
  EXPECT_EQ(parse_date("29-Feb", D1900).has_value(), leap);
}

TEST(ParseInput, Dates1904) {
  EXPECT_EQ(parse_input("1/1/1904", D1904).value, num(0));
  EXPECT_EQ(parse_input("1/2/1904", D1904).value, num(1));
  EXPECT_EQ(parse_input("1/2/03", D1904).value, num(36161));
  for (const char* t : {"12/31/1903", "1/2/1900", "2/29/1900"}) {
    EXPECT_FALSE(parse_date(t, D1904)) << t;
  }
}

TEST(MonthFromName, Table) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"Sep", 9},       {"sept", 9}, {"SEPTEMBER", 9}, {"Janu", 1},       {"ja", {}}, {"jan.", {}},
      {"m\u00e4r", {}}, {"mar", 3},  {"may", 5},       {"decembers", {}}, {"", {}},   {"jun", 6},
  };
  for (const auto& [text, month] : cases) EXPECT_EQ(month_from_name(text), month) << text;
}

TEST(ParseNumberText, TrimsAndReads) {
  EXPECT_EQ(parse_number_text("  1,234  "), 1234.0);
  EXPECT_EQ(parse_number_text("abc"), std::nullopt);
  EXPECT_EQ(parse_number_text_in("1/1/1904", D1904), 0.0);
  EXPECT_EQ(parse_number_text("50%"), 0.5);
}

TEST(ReadDecimal, Table) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(read_decimal("+1.5"), 1.5);
  EXPECT_EQ(read_decimal("-.5e1"), -5.0);
  EXPECT_EQ(read_decimal("1e400"), inf);
  EXPECT_EQ(read_decimal("-1e400"), -inf);
  EXPECT_EQ(read_decimal("1e-400"), 0.0);
  EXPECT_EQ(read_decimal("Infinity"), inf);
  EXPECT_TRUE(std::isnan(*read_decimal("NaN")));
  for (const char* t : {"", "+", ".", "e5", "1e", "1e+", " 1", "1 ", "0x10", "1.2.3", "--1"}) {
    EXPECT_FALSE(read_decimal(t)) << t;
  }
}

TEST(ReadInteger, Range) {
  EXPECT_EQ(read_integer("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(read_integer("+9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_FALSE(read_integer("9223372036854775808"));
  EXPECT_FALSE(read_integer("1.0"));
  EXPECT_FALSE(read_integer("-"));
}

}  // namespace
