// Whole values through formats: the choice of section, the minus sign, text
// sections, and the TEXT function's conversions and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "tabulex/core/array.hpp"
#include "tabulex/core/value.hpp"
#include "tabulex/numfmt/format.hpp"
#include "tabulex/numfmt/test/render_cases.hpp"

namespace tabulex_numfmt {
namespace {

using tabulex_core::value::Array;
using tabulex_core::value::CellError;
using tabulex_core::value::Value;
using test::expect_all;

TEST(FormatNumber, SectionsAndMinus) {
  expect_all({
      {"0.00", -1.5, "-1.50"},
      {"0.00", -0.001, "0.00"},
      {"0;(0)", -5, "(5)"},
      {"0;(0)", 0, "0"},
      {"0;0;\"zero\"", 0, "zero"},
      {"[>100]0", 50, "50"},
      {"[>100]0", -150, "-150"},
      {"[<0]\"neg\";[=0]\"zero\";\"pos\"", -1, "neg"},
      {"[<0]\"neg\";[=0]\"zero\";\"pos\"", 0, "zero"},
      {"[<0]\"neg\";[=0]\"zero\";\"pos\"", 5, "pos"},
      {"[>=100]0;0.0", -5, "5.0"},
      {"[>=100]0;[<0]0.0", 5, "5"},
      {"0;[<-10]\"low\"", -20, "low"},
      {"0;[<-10]\"low\"", -5, "5"},
      {"@", 5, "5"},
      {"General", 1234567890123, "1.23457E+12"},
      {"General", -1.5, "-1.5"},
      {"\"v\"General", -1234567890123, "-v1.2346E+12"},
      {"# ?/?", -0.01, "-0    "},
      {"d/m/yyyy;General", -1, "1"},
      {"0;0;0;@", -3, "3"},
  });
}

TEST(FormatNumber, ColourFillAndOverflow) {
  const NumberFormat f = NumberFormat::parse("[Red]*-0");
  const FormattedNumber r = f.format_number(-5, false);
  EXPECT_EQ(r.formatted.text, "-5");
  EXPECT_EQ(r.formatted.fill, (std::pair<char32_t, std::size_t>{U'-', 1}));
  EXPECT_EQ(r.formatted.colour, (FormatColor{FormatColor::Kind::Red, 0}));
  EXPECT_TRUE(r.formatted.numeric);
  EXPECT_FALSE(r.overflow);
  const FormattedNumber d = NumberFormat::parse("d/m/yyyy").format_number(-1, false);
  EXPECT_EQ(d.formatted.text, "########");
  EXPECT_TRUE(d.overflow);
}

Value array_of(Value v) { return Value::array(Array::scalar(std::move(v))); }

TEST(FormatValue, Kinds) {
  const NumberFormat f = NumberFormat::parse("0.0;-0.0;0;\"t: \"@");
  const auto text = [&](const Value& v) { return format_value(v, f, false).text; };
  EXPECT_EQ(text(Value::number(2)), "2.0");
  EXPECT_EQ(text(Value::text("abc")), "t: abc");
  EXPECT_EQ(text(Value::boolean(true)), "TRUE");
  EXPECT_EQ(text(Value::error(CellError::Div0)), "#DIV/0!");
  EXPECT_EQ(text(Value()), "");
  EXPECT_EQ(text(array_of(Value::number(3))), "3.0");
  EXPECT_EQ(text(array_of(array_of(Value::number(3)))), "");
  EXPECT_EQ(text(Value::number(INFINITY)), "#NUM!");
  EXPECT_FALSE(format_value(Value::number(INFINITY), f, false).numeric);
  EXPECT_TRUE(format_value(Value::number(1), f, false).numeric);
  EXPECT_FALSE(format_value(Value::text("x"), f, false).numeric);
  EXPECT_EQ(format_value(Value::text("abc"), NumberFormat::parse("0"), false).text, "abc");
}

TEST(FormatValue, ThreadsShareParsedFormats) {
  const NumberFormat shared = NumberFormat::parse("#,##0.00");
  std::vector<std::thread> threads;
  std::vector<std::string> results(4);
  for (std::size_t t = 0; t < results.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        const NumberFormat own = NumberFormat::parse_cached("0.0%");
        results[t] =
            format_value(Value::number(1234.5), shared, false).text + format_value(Value::number(0.5), own, false).text;
      }
    });
  }
  for (auto& th : threads) th.join();
  for (const auto& r : results) EXPECT_EQ(r, "1,234.5050.0%");
}

using Expected = std::expected<std::string, CellError>;

TEST(TextFunction, Table) {
  const auto text = [](const Value& v, std::string_view code) { return text_function(v, code, false); };
  EXPECT_EQ(text(Value::number(5), ""), Expected(""));
  EXPECT_EQ(text(Value::text("12"), "0.00"), Expected("12.00"));
  EXPECT_EQ(text(Value::text("abc"), "0.00"), Expected("abc"));
  EXPECT_EQ(text(Value::number(1), std::string(256, '0')), Expected(std::unexpected(CellError::Value)));
  EXPECT_EQ(text(Value::number(1), std::string(255, '0')), Expected(std::string(255, '0').replace(254, 1, "1")));
  EXPECT_EQ(text(Value::boolean(true), "0;0;0;\"<\"@\">\""), Expected("<TRUE>"));
  EXPECT_EQ(text(Value::boolean(false), "0"), Expected("FALSE"));
  EXPECT_EQ(text(Value::error(CellError::NA), "0"), Expected(std::unexpected(CellError::NA)));
  EXPECT_EQ(text(Value(), "0.0"), Expected("0.0"));
  EXPECT_EQ(text(Value::number(-1), "d/m/yyyy"), Expected(std::unexpected(CellError::Value)));
  EXPECT_EQ(text(Value::number(2958466), "yyyy"), Expected(std::unexpected(CellError::Value)));
  EXPECT_EQ(text(Value::number(NAN), "0"), Expected(std::unexpected(CellError::Num)));
  EXPECT_EQ(text(array_of(Value::number(0.25)), "0%"), Expected("25%"));
  EXPECT_EQ(text(Value::number(45000), "dddd d mmmm yyyy"), Expected("Wednesday 15 March 2023"));
}

}  // namespace
}  // namespace tabulex_numfmt
