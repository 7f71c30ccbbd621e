// Reference adjustment: line and cell insertions and deletions, moves, copies,
// sheet renames and deletions, each as formula text before and after.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "tabulex/formula/adjust.hpp"
#include "tabulex/formula/parser.hpp"
#include "tabulex/formula/printer.hpp"

namespace {

using namespace tabulex_formula;
using adjust::Edit;
namespace addr = tabulex_core::addr;

ast::Expr parsed(std::string_view text) {
  auto e = parser::parse(text);
  EXPECT_TRUE(e.has_value()) << text;
  return e ? std::move(*e) : ast::Expr{};
}

struct Case {
  const char* before;
  const char* after;
};

// Also checks that adjust_if_changed agrees with adjust: none exactly when the
// full rewrite gives back the same tree.
void check(const Edit& edit, std::initializer_list<Case> cases, const char* formula_sheet = "Sheet1") {
  for (const auto& c : cases) {
    const ast::Expr tree = parsed(c.before);
    auto out = adjust::adjust(tree, formula_sheet, "Sheet1", edit);
    EXPECT_EQ(printer::print(out), c.after) << c.before;
    auto fast = adjust::adjust_if_changed(tree, formula_sheet, "Sheet1", edit);
    EXPECT_EQ(fast.has_value(), !(out == tree)) << c.before;
    if (fast) {
      EXPECT_TRUE(*fast == out) << c.before;
    }
  }
}

addr::RangeRef rng(const char* text) { return *addr::RangeRef::parse(text); }
addr::CellRef at(const char* text) { return *addr::CellRef::parse(text); }

TEST(Adjust, InsertRows) {
  check(Edit{Edit::InsertLines{4, 2, false}}, {{"A5", "A7"},
                                               {"A4", "A4"},
                                               {"A3:A10", "A3:A12"},
                                               {"B:B", "B:B"},
                                               {"5:6", "7:8"},
                                               {"A1048575", "#REF!"},
                                               {"A1000:A1048576", "A1002:A1048576"},
                                               {"$A$5", "$A$7"},
                                               {"Sheet1!A5+Other!A5", "Sheet1!A7+Other!A5"},
                                               {"'SHEET1'!A5", "SHEET1!A7"},
                                               {"Jan:Mar!A5", "Jan:Mar!A5"},
                                               {"A5#", "A7#"},
                                               {"SUM(A1048576#)", "SUM(#REF!)"},
                                               {"Table1[Amount]", "Table1[Amount]"}});
  check(Edit{Edit::InsertLines{99, 1, false}}, {{"B5:A1", "B1:A5"}, {"$B5:A$1", "$B1:A$5"}});
  check(Edit{Edit::InsertLines{0, 1048576, false}}, {{"A1:A5", "#REF!"}, {"1:1", "#REF!"}});
}

TEST(Adjust, UnchangedFormulasAreReportedAsSuch) {
  struct Row {
    const char* formula;
    Edit edit;
    const char* home;
    const char* after;  // null: adjust_if_changed answers none
  };
  std::string wide = "SUM(A1";
  std::string wide_after = "SUM(A2";
  for (int i = 2; i <= 40; ++i) {
    wide += fmt::format(",A{}", i);
    wide_after += fmt::format(",A{}", i + 1);
  }
  wide += ")";
  wide_after += ")";
  const Edit row_50001{Edit::InsertLines{50'000, 1, false}};
  const Row rows[] = {
      {"A50000*2+1", row_50001, "Sheet1", nullptr},
      {"A50001*2+1", row_50001, "Sheet1", "A50002*2+1"},
      {"A50001*2+1", row_50001, "Other", nullptr},
      {"Sheet1!A50001*2+1", row_50001, "Other", "Sheet1!A50002*2+1"},
      {"Jan:Sheet1!A50001", row_50001, "Sheet1", nullptr},
      {"B5:A1", Edit{Edit::InsertLines{99, 1, false}}, "Sheet1", "B1:A5"},
      {"A1:B5", Edit{Edit::InsertLines{99, 1, false}}, "Sheet1", nullptr},
      {"A:A+1:3", row_50001, "Sheet1", nullptr},
      {"A1048576", row_50001, "Sheet1", "#REF!"},
      {"A1:A1048576", row_50001, "Sheet1", nullptr},
      {"Total+1", row_50001, "Sheet1", nullptr},
      {"Other!A1", Edit{Edit::MoveToSheet{"Other", rng("A1:B2"), at("A1")}}, "Other", nullptr},
      {"A1", Edit{Edit::MoveToSheet{"Other", rng("A1:B2"), at("A1")}}, "Sheet1", "Other!A1"},
      {wide.c_str(), Edit{Edit::InsertLines{0, 1, false}}, "Sheet1", wide_after.c_str()},
      {wide.c_str(), row_50001, "Sheet1", nullptr},
  };
  for (const auto& r : rows) {
    const ast::Expr tree = parsed(r.formula);
    auto fast = adjust::adjust_if_changed(tree, r.home, "Sheet1", r.edit);
    const std::string full = printer::print(adjust::adjust(tree, r.home, "Sheet1", r.edit));
    if (!r.after) {
      EXPECT_FALSE(fast.has_value()) << r.formula;
      EXPECT_EQ(full, printer::print(tree)) << r.formula;
    } else {
      ASSERT_TRUE(fast.has_value()) << r.formula;
      EXPECT_EQ(printer::print(*fast), r.after) << r.formula;
      EXPECT_EQ(full, r.after) << r.formula;
    }
  }
}

TEST(Adjust, FormulaOnAnotherSheet) {
  check(Edit{Edit::InsertLines{4, 2, false}}, {{"A5+Sheet1!A5", "A5+Sheet1!A7"}}, "Other");
}

TEST(Adjust, InsertColumns) {
  check(Edit{Edit::InsertLines{1, 1, true}},
        {{"B1", "C1"}, {"A1", "A1"}, {"A:B", "A:C"}, {"3:4", "3:4"}, {"XFD1", "#REF!"}, {"A1:XFD1", "A1:XFD1"}});
}

TEST(Adjust, DeleteRows) {
  check(Edit{Edit::DeleteLines{4, 2, false}}, {{"A5", "#REF!"},
                                               {"A6", "#REF!"},
                                               {"A7", "A5"},
                                               {"A3:A10", "A3:A8"},
                                               {"A5:A10", "A5:A8"},
                                               {"A1:A6", "A1:A4"},
                                               {"A5:A6", "#REF!"},
                                               {"C:C", "C:C"},
                                               {"5:9", "5:7"},
                                               {"A4", "A4"},
                                               {"A6.:A9", "A5.:A7"},
                                               {"A5#", "#REF!"},
                                               {"A1.:A5", "A1.:A4"}});
  check(Edit{Edit::DeleteLines{0, 3, false}}, {{"A1:A2", "#REF!"}, {"A2:A5", "A1:A2"}});
  check(Edit{Edit::DeleteLines{4294967295u, 4294967295u, false}}, {{"A5", "A5"}});
}

TEST(Adjust, DeleteColumns) {
  check(Edit{Edit::DeleteLines{1, 2, true}}, {{"3:9", "3:9"}, {"D1", "B1"}, {"B1", "#REF!"}, {"A:D", "A:B"}});
}

TEST(Adjust, CellsShiftUpAndDown) {
  check(Edit{Edit::DeleteCells{rng("B2:C3"), false}},
        {{"B4", "B2"}, {"B1:C10", "B1:C8"}, {"A1:D10", "A1:D10"}, {"B2", "#REF!"}, {"D4", "D4"}});
  check(Edit{Edit::InsertCells{rng("B2:C3"), false}}, {{"B2", "B4"}, {"C5:B9", "C7:B11"}, {"A2", "A2"}});
  check(Edit{Edit::InsertCells{rng("B2:C3"), true}}, {{"B2", "D2"}, {"B4", "B4"}, {"B2:B3", "D2:D3"}});
}

TEST(Adjust, Move) {
  check(Edit{Edit::Move{rng("A1:B2"), at("D4")}},
        {{"A2", "D5"}, {"A1:B2", "D4:E5"}, {"A1:C3", "A1:C3"}, {"D4", "D4"}, {"$A$1", "$D$4"}});
  check(Edit{Edit::Move{rng("A1:XFD2"), at("A4")}}, {{"1:2", "4:5"}, {"A:A", "A:A"}});
  check(Edit{Edit::Move{rng("A1:B2"), at("A1048576")}}, {{"A2", "#REF!"}, {"A1", "A1048576"}});
}

TEST(Adjust, MoveToSheet) {
  check(Edit{Edit::MoveToSheet{"Other", rng("A1:B2"), at("D4")}},
        {{"A1", "Other!D4"}, {"A1:C3", "A1:C3"}, {"Sheet1!B2", "Other!E5"}});
  check(Edit{Edit::MoveToSheet{"My Data", rng("A1:B2"), at("D4")}}, {{"A1", "'My Data'!D4"}});
}

TEST(Adjust, ShiftRelative) {
  struct Shift {
    const char* before;
    int64_t dr, dc;
    const char* after;
  };
  const Shift cases[] = {
      {"A$1", 1, 0, "A$1"},
      {"A1", 1, 0, "A2"},
      {"$A$1", 1, 0, "$A$1"},
      {"A1048576", 1, 0, "#REF!"},
      {"A1", 0, -1, "#REF!"},
      {"A1:B2", 2, 1, "B3:C4"},
      {"A:B", 5, 1, "B:C"},
      {"1:2", 5, 1, "6:7"},
      {"Sheet2!$A1", 3, 3, "Sheet2!$A4"},
      {"A1", INT64_MAX, INT64_MAX, "#REF!"},
      {"A5", INT64_MIN, 0, "#REF!"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(printer::print(adjust::shift_relative(parsed(c.before), c.dr, c.dc)), c.after) << c.before;
}

TEST(Adjust, ShiftRelativeWrapping) {
  EXPECT_EQ(printer::print(adjust::shift_relative_wrapping(parsed("A1"), -1, 0)), "A1048576");
  EXPECT_EQ(printer::print(adjust::shift_relative_wrapping(parsed("XFD1"), 0, 1)), "A1");
  EXPECT_EQ(printer::print(adjust::shift_relative_wrapping(parsed("B2:$C3"), INT64_MIN, -3)), "XFC2:$C3");
  EXPECT_FALSE(adjust::has_relative_refs(parsed("$A$1:$B$2")));
  EXPECT_TRUE(adjust::has_relative_refs(parsed("$A$1:B$2")));
  EXPECT_TRUE(adjust::has_relative_refs(parsed("$1:2")));
  EXPECT_FALSE(adjust::has_relative_refs(parsed("Table1[x]+1")));
}

TEST(Adjust, RenameSheet) {
  const Case cases[] = {
      {"Data!A1", "Results!A1"},
      {"'DATA'!A1", "Results!A1"},
      {"Data:Other!A1", "Results:Other!A1"},
      {"Data!Total", "Results!Total"},
      {"A1", "A1"},
      {"DataX!A1", "DataX!A1"},
      {"Database!x", "Database!x"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(printer::print(adjust::rename_sheet(parsed(c.before), "data", "Results")), c.after) << c.before;
}

TEST(Adjust, DeleteSheet) {
  const std::vector<std::string> sheets = {"Jan", "Feb", "Mar", "Apr"};
  const Case cases[] = {
      {"Feb!A1", "#REF!"},       {"Feb:Apr!A1", "Mar:Apr!A1"}, {"Jan:Feb!A1", "Jan!A1"},
      {"Feb:Feb!A1", "#REF!"},   {"Jan:Mar!A1", "Jan:Mar!A1"}, {"Apr:Feb!A1", "Apr:Mar!A1"},
      {"A1+feb!B2", "A1+#REF!"}, {"Feb:Zzz!A1", "Feb:Zzz!A1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(printer::print(adjust::delete_sheet(parsed(c.before), "Feb", sheets)), c.after) << c.before;
  const std::vector<std::string> two = {"Jan", "Feb"};
  EXPECT_EQ(printer::print(adjust::delete_sheet(parsed("Jan:Feb!A1"), "Feb", two)), "Jan!A1");
}

}  // namespace
