// The reach of a formula: its figures, and that "cannot change" never
// disagrees with a full adjustment over a table of formulas and edits.
#include "tabulex/formula/reach.hpp"

#include <gtest/gtest.h>

#include "tabulex/formula/adjust.hpp"
#include "tabulex/formula/parser.hpp"

namespace tabulex_formula::adjust {
namespace {

namespace addr = tabulex_core::addr;

ast::Expr parsed(std::string_view text) {
  auto e = parser::parse(text);
  EXPECT_TRUE(e.has_value()) << text;
  return e ? std::move(*e) : ast::Expr{};
}

TEST(Reach, Figures) {
  struct Case {
    const char* formula;
    Reach reach;
  };
  const Case cases[] = {
      {"1+2", {}},
      {"A5*2", {4, 0, true, true, false, false}},
      {"SUM(C2:B9)+Other!D1", {8, 3, true, true, false, true}},
      {"5:3", {4, 0, true, false, true, false}},
      {"B:D", {0, 3, false, true, false, false}},
      {"Jan:Mar!A7+Total", {6, 0, true, true, false, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(reach_of(parsed(c.formula)), c.reach) << c.formula;
}

// Every formula against every edit: when the reach says the edit cannot change
// the formula, adjusting it must give back the same tree.
TEST(Reach, CannotChangeAgreesWithAdjust) {
  const char* formulas[] = {"1+2", "A5*2", "A50000*2+1", "A50001+1",  "SUM(A1:A9)", "B5:A1",      "SUM(A:A)", "3:1",
                            "5:9", "D4",   "B2:C3",      "Sheet1!A6", "Other!A99",  "Jan:Mar!A7", "A1048576", "C:B"};
  const Edit edits[] = {
      Edit{Edit::InsertLines{4, 2, false}},
      Edit{Edit::InsertLines{50'000, 1, false}},
      Edit{Edit::DeleteLines{4, 2, false}},
      Edit{Edit::InsertLines{1, 1, true}},
      Edit{Edit::DeleteLines{2, 3, true}},
      Edit{Edit::InsertLines{0, 1, false}},
      Edit{Edit::InsertCells{*addr::RangeRef::parse("B2:C3"), false}},
      Edit{Edit::DeleteCells{*addr::RangeRef::parse("B2:C3"), true}},
      Edit{Edit::Move{*addr::RangeRef::parse("A1:B2"), *addr::CellRef::parse("D4")}},
  };
  for (const char* f : formulas) {
    const ast::Expr tree = parsed(f);
    const Reach reach = reach_of(tree);
    for (size_t i = 0; i < std::size(edits); ++i) {
      if (may_change(reach, edits[i])) continue;
      EXPECT_TRUE(adjust(tree, "Sheet1", "Sheet1", edits[i]) == tree) << f << " edit " << i;
      EXPECT_TRUE(adjust(tree, "Other", "Sheet1", edits[i]) == tree) << f << " edit " << i;
    }
  }
  EXPECT_FALSE(may_change(reach_of(parsed("A50000*2+1")), edits[1]));
  EXPECT_TRUE(may_change(reach_of(parsed("A50001*2+1")), edits[1]));
  EXPECT_TRUE(may_change(reach_of(parsed("B5:A1")), edits[1]));
  EXPECT_FALSE(may_change(reach_of(parsed("SUM(A:A)")), edits[1]));
  EXPECT_TRUE(may_change(reach_of(parsed("A1")), edits[8]));
}

}  // namespace
}  // namespace tabulex_formula::adjust
