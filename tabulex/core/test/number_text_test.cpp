// General text of numbers, exponent text, decimal trimming and 15-digit rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tabulex/core/number_text.hpp"

namespace {

using namespace tabulex_core::value;

TEST(NumberToText, Table) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, const char*> cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {inf, "0"},
      {-inf, "0"},
      {-1.5, "-1.5"},
      {100, "100"},
      {12345.678, "12345.678"},
      {999999999999999.9, "1000000000000000"},
      {1e15, "1E+15"},
      {0.000123456789012345678, "0.000123456789012346"},
      {-1.2345678901234568e18, "-1.23456789012346E+18"},
      {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {1e14, "100000000000000"},
      {9007199254740992.0, "9.00719925474099E+15"},
      {1e-9, "0.000000001"},
      {1e-10, "1E-10"},
      {1.5e-10, "1.5E-10"},
      {9.999999999999999e-10, "1E-09"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {0.000999999999999999, "0.000999999999999999"},
      {123456789012345.6, "123456789012346"},
      {-0.5, "-0.5"},
      {1234567.125, "1234567.125"},
      {0.1, "0.1"},
      {-999999999999999.0, "-999999999999999"},
      {12345678901234.56, "12345678901234.6"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(number_to_text(x), text) << x;
}

TEST(SciText, Digits) {
  EXPECT_EQ(sci_text(1e15, 15), "1E+15");
  EXPECT_EQ(sci_text(12345, 3), "1.23E+04");
  EXPECT_EQ(sci_text(12345, 0), "1E+04");
  EXPECT_EQ(sci_text(-2.5e-100, 15), "-2.5E-100");
  EXPECT_EQ(sci_text(0.0, 15), "0E+00");
  EXPECT_EQ(sci_text(std::numeric_limits<double>::infinity(), 15), "inf");
}

TEST(TrimDecimal, Table) {
  const std::pair<const char*, const char*> cases[] = {{"1200", "1200"}, {"1.500", "1.5"}, {"2.000", "2"},
                                                       {"-0.000", "0"},  {"", ""},         {"0.", "0"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(trim_decimal(in), out) << in;
}

TEST(Round15, Table) {
  EXPECT_EQ(round15(0.1 + 0.2), 0.3);
  EXPECT_EQ(round15(1.0000000000000002), 1.0);
  EXPECT_EQ(round15(-0.0), -0.0);
  EXPECT_TRUE(std::signbit(round15(-0.0)));
  EXPECT_EQ(round15(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
  EXPECT_EQ(round15(123456789012345678.0), 123456789012346000.0);
  const double max = std::numeric_limits<double>::max();
  EXPECT_EQ(round15(max), std::numeric_limits<double>::infinity());
  EXPECT_EQ(round15(-max), -std::numeric_limits<double>::infinity());
  const double tiny = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(round15(tiny), tiny);
}

}  // namespace
