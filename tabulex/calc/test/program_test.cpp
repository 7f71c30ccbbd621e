// Compiled formulas: a program gives exactly what the evaluator gives the
// tree, formulas outside the compiled subset are refused, and compiled array
// formulas fill their block.
#include <gtest/gtest.h>

#include "helpers.hpp"
#include "tabulex/calc/recalc/pass_host.hpp"
#include "tabulex/calc/recalc/program.hpp"
#include "tabulex/formula/parser.hpp"

namespace tabulex_calc::testing {
namespace {

Workbook fixture() {
  Workbook wb;
  put(wb, "A1", "3");
  put(wb, "A2", "-0.5");
  put(wb, "A3", "abc");
  put(wb, "A4", "=1/0");
  put(wb, "A5", "=TRUE()");
  put(wb, "A6", "12");
  recalc::Calc calc;
  calc.recalc_all(wb);
  return wb;
}

class Compiled : public ::testing::TestWithParam<const char*> {};

TEST_P(Compiled, MatchesTheEvaluator) {
  const Workbook wb = fixture();
  auto tree = tabulex_formula::parser::parse(GetParam());
  ASSERT_TRUE(tree) << GetParam();
  std::vector<recalc::Op> program;
  ASSERT_TRUE(recalc::compile(*tree, program)) << GetParam();
  std::uint64_t rng = 1;
  recalc::PassHost host(wb, rng, 0);
  const Value got = recalc::run(program, host, 0, false);
  EXPECT_EQ(show(got), eval_at(wb, GetParam(), "H9")) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Formulas, Compiled,
                         ::testing::Values("A1*2+1", "A1", "-A2", "+A1", "A1%", "A1^2^-1", "(A1+A2)*(A1-A2)", "A1&A3",
                                           "A3&A1", "A1=3", "A3>A1", "A1<>A6", "A1<=A2", "A3+1", "A4+1", "A1+A4",
                                           "A4&A3", "A5+1", "A5&A3", "Z99", "Z99+1", "Z99&A3", "1/0", "1/Z99", "#N/A",
                                           "#REF!+A1", "TRUE", "FALSE+1", "((((A1))))", "1E300*1E300", "-0", "0.1+0.2",
                                           "A6/A1-A2*A2"));

class NotCompiled : public ::testing::TestWithParam<const char*> {};

TEST_P(NotCompiled, KeepsTheTree) {
  auto tree = tabulex_formula::parser::parse(GetParam());
  ASSERT_TRUE(tree) << GetParam();
  std::vector<recalc::Op> program{recalc::Op{}};
  EXPECT_FALSE(recalc::compile(*tree, program)) << GetParam();
  EXPECT_EQ(program.size(), 1u) << "a refused formula leaves the program as it was";
}

INSTANTIATE_TEST_SUITE_P(Formulas, NotCompiled,
                         ::testing::Values("\"text\"", "SUM(A1)", "A1:A2", "Sheet1!A1", "A:A", "@A1", "A1#", "Total",
                                           "A1 A2", "(A1,A2)", "A1+SUM(A2)"));

TEST(Compiled, DeepTreesKeepTheTree) {
  std::string deep = "1";
  for (int i = 0; i < 100; ++i) deep = "(" + deep + ")";
  std::string sum = "A1";
  for (int i = 0; i < 200; ++i) sum += "+A1";
  for (const std::string& text : {deep, sum}) {
    auto tree = tabulex_formula::parser::parse(text);
    ASSERT_TRUE(tree);
    std::vector<recalc::Op> program;
    EXPECT_FALSE(recalc::compile(*tree, program)) << text.size();
  }
  // The tree still computes the long sum in a pass.
  Workbook wb;
  put(wb, "A1", "2");
  put(wb, "B1", "=" + sum);
  recalc::Calc calc;
  calc.recalc_all(wb);
  EXPECT_EQ(show(get(wb, "B1")), "402");
}

TEST(Compiled, ArrayFormulaFillsItsBlock) {
  Workbook wb;
  put(wb, "A1", "4");
  tabulex_model::cell::Formula f("=A1*2");
  f.array = *tabulex_core::addr::RangeRef::parse("B1:B2");
  wb.sheet_mut(0)->set_cell(0, 1, tabulex_model::cell::Cell::with_formula(std::move(f)));
  recalc::Calc calc;
  calc.recalc_all(wb);
  EXPECT_EQ(show(get(wb, "B1")), "8");
  put(wb, "A1", "5");
  calc.cells_changed(wb, {key("A1")});
  EXPECT_EQ(show(get(wb, "B1")), "10");
}

}  // namespace
}  // namespace tabulex_calc::testing
