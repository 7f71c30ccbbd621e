// Digit placeholders: fixed and scientific numbers, grouping, scaling and
// percent.
#include <gtest/gtest.h>

#include "tabulex/numfmt/parse.hpp"
#include "tabulex/numfmt/render.hpp"
#include "tabulex/numfmt/test/render_cases.hpp"

namespace tabulex_numfmt {
namespace {

using test::expect_all;

TEST(RenderNumber, Fixed) {
  expect_all({
      {"#,##0", 0, "0"},
      {"#,###", 0, ""},
      {"#.##", 0, "."},
      {"0.00", 0, "0.00"},
      {"#,##0", 1234567, "1,234,567"},
      {"#,##0", 123, "123"},
      {"#,##0", 1234, "1,234"},
      {"000,000", 123, "000,123"},
      {"?,??0", 5, "    5"},
      {"#,##0", 1e20, "100,000,000,000,000,000,000"},
      {".00", 12.5, "12.50"},
      {"#.#", 0.5, ".5"},
      {"0.#", 0.5, "0.5"},
      {"0.??", 2, "2.  "},
      {"0.0#", 2.5, "2.5"},
      {"000-00-0000", 987654321, "987-65-4321"},
      {"(###) ###-####", 1234567, "() 123-4567"},
      {"0.00", 1.005, "1.01"},
      {"0", 2.5, "3"},
      {"0", 0.5, "1"},
      {"0.00", 1234.5678, "1234.57"},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"0", 123456789012345678.0, "123456789012346000"},
      {"\"x\"0\"y\"", 7, "x7y"},
  });
}

TEST(RenderNumber, Scientific) {
  expect_all({
      {"0.00E+00", 12345, "1.23E+04"},
      {"##0.0E+0", 12345, "12.3E+3"},
      {"0.00E+00", 0.000123, "1.23E-04"},
      {"0.0E+0", 999.96, "1.0E+3"},
      {"0.0E-0", 5, "5.0E0"},
      {"0.00E+00", 0, "0.00E+00"},
      {"0E+0", 1e100, "1E+100"},
      {"0.0E+0%", 0.5, "5.0E-1%"},
      {"##0.0E+0", 0.001, "1.0E-3"},
      {"##0.0E+0", 999999, "1.0E+6"},
      {"0.00e-00", 0.000123, "1.23e-04"},
  });
}

TEST(RenderNumber, PercentAndScaling) {
  expect_all({
      {"0%", 0.15, "15%"},
      {"0.0%", 0.155, "15.5%"},
      {"0.0,,", 1234567, "1.2"},
      {"#,##0,", 1234567, "1,235"},
      {"0,.00", 1234, "1.23"},
  });
  // An overflowing percent shows the largest finite number.
  const std::string percents(20, '%');
  EXPECT_EQ(test::show(("0" + percents).c_str(), 1e300), "179769313486232" + std::string(294, '0') + percents);
}

TEST(RenderNumber, IsZero) {
  const auto zero = [](const char* code, double x) {
    return render::render_number(NumberFormat::parse(code).inner().sections[0], x).is_zero;
  };
  EXPECT_TRUE(zero("0.00", 0));
  EXPECT_TRUE(zero("0.00", 0.001));
  EXPECT_TRUE(zero("0.00E+00", 0));
  EXPECT_FALSE(zero("0.00", 0.005));
  EXPECT_FALSE(zero("0", 1));
}

TEST(RenderNumber, Fill) {
  const auto out = render::render_number(NumberFormat::parse("*-0").inner().sections[0], 5);
  EXPECT_EQ(out.text, "5");
  ASSERT_TRUE(out.fill);
  EXPECT_EQ(out.fill->first, U'-');
  EXPECT_EQ(out.fill->second, 0u);
}

}  // namespace
}  // namespace tabulex_numfmt
