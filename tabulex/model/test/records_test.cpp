// The workbook's small records: calculation settings and document properties.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "tabulex/model/calc_settings.hpp"
#include "tabulex/model/doc_props.hpp"

namespace tabulex_model::workbook {
namespace {

TEST(CalcSettings, Defaults) {
  const CalcSettings calc;
  EXPECT_EQ(calc.mode, CalcMode::Automatic);
  EXPECT_FALSE(calc.iterative);
  EXPECT_EQ(calc.max_iterations, 100u);
  EXPECT_EQ(calc.max_change, 0.001);
  EXPECT_FALSE(calc.precision_as_displayed);
}

TEST(CalcSettings, SetMaxIterations) {
  const struct {
    std::uint32_t in, stored;
  } cases[] = {{0, 1}, {1, 1}, {500, 500}, {32767, 32767}, {32768, 32767}, {40000, 32767}, {4294967295u, 32767}};
  for (const auto& c : cases) {
    CalcSettings calc;
    calc.set_max_iterations(c.in);
    EXPECT_EQ(calc.max_iterations, c.stored) << c.in;
  }
}

TEST(CalcSettings, SetMaxChangeRefusesNonFinite) {
  CalcSettings calc;
  EXPECT_TRUE(calc.set_max_change(-0.5));
  EXPECT_EQ(calc.max_change, 0.5);
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(calc.set_max_change(bad));
    EXPECT_EQ(calc.max_change, 0.5);
  }
}

TEST(CalcMode, Names) {
  const struct {
    CalcMode mode;
    const char* name;
  } cases[] = {{CalcMode::Automatic, "Automatic"},
               {CalcMode::AutomaticExceptTables, "AutomaticExceptTables"},
               {CalcMode::Manual, "Manual"}};
  for (const auto& c : cases) {
    EXPECT_EQ(calc_mode_name(c.mode), c.name);
    EXPECT_EQ(calc_mode_named(c.name), c.mode);
  }
  EXPECT_EQ(calc_mode_named("manual"), std::nullopt);
  EXPECT_EQ(calc_mode_named(""), std::nullopt);
}

TEST(DocProps, ValueFormKeysSorted) {
  const DocProps props{"T", "S", "A", "C", "K", "D"};
  EXPECT_EQ(doc_props_value(props).dump(),
            R"({"author":"A","company":"C","description":"D","keywords":"K","subject":"S","title":"T"})");
}

}  // namespace
}  // namespace tabulex_model::workbook
