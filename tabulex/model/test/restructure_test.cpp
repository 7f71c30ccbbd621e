// Whole-line insertions and deletions over a workbook: formula texts on the
// edited and other sheets, defined names, array blocks, moved cells and
// pictures, and the records and sheets an edit leaves shared.
#include "tabulex/model/restructure.hpp"

#include <gtest/gtest.h>

#include "tabulex/formula/ast.hpp"
#include "tabulex/formula/printer.hpp"
#include "tabulex/model/sheet.hpp"

namespace tabulex_model::restructure {
namespace {

using cell::Cell;
using cell::Formula;
using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::Value;

// Sheet1 and Sheet2, formulas given as (sheet, A1 address, typed text).
struct Put {
  std::size_t sheet;
  const char* at;
  const char* formula;
};

workbook::Workbook book(std::initializer_list<Put> puts) {
  workbook::Workbook wb;
  wb.sheets.push_back(std::make_shared<const sheet::Sheet>("Sheet2"));
  for (const auto& p : puts) {
    const CellRef at = *CellRef::parse(p.at);
    wb.sheet_mut(p.sheet)->set_cell(at.row, at.col, Cell::with_formula(Formula(p.formula)));
  }
  return wb;
}

std::string text_at(const workbook::Workbook& wb, std::size_t sheet, const char* at) {
  const CellRef a = *CellRef::parse(at);
  const Cell* c = wb.sheets[sheet]->cell(a.row, a.col);
  if (!c) return "<none>";
  return c->formula ? c->formula->text : c->value.display();
}

TEST(Restructure, InsertRowsTable) {
  struct Case {
    Put put;
    const char* at_after;
    const char* text_after;
  };
  const Case cases[] = {
      {{0, "B1", "A1*2+1"}, "B1", "A1*2+1"},
      {{0, "B5", "A5*2+1"}, "B7", "A7*2+1"},
      {{0, "B3", "SUM(A1:A10)"}, "B3", "SUM(A1:A12)"},
      {{0, "C2", "Sheet2!A5+A5"}, "C2", "Sheet2!A5+A7"},
      {{1, "A5", "A5+Sheet1!A5+'sheet1'!A1"}, "A5", "A5+Sheet1!A7+sheet1!A1"},
      {{0, "D1", "Sheet1:Sheet2!A5+A1048575"}, "D1", "Sheet1:Sheet2!A5+#REF!"},
      {{0, "E1", "A1:A1048576"}, "E1", "A1:A1048576"},
  };
  for (const auto& c : cases) {
    workbook::Workbook wb = book({c.put});
    ASSERT_TRUE(insert_lines(wb, 0, {4, 2, false}));
    EXPECT_EQ(text_at(wb, c.put.sheet, c.at_after), c.text_after) << c.put.formula;
  }
}

TEST(Restructure, UnchangedFormulasAndSheetsStayShared) {
  workbook::Workbook wb = book({{0, "B1", "A1+1"}, {0, "B9", "A9+1"}, {1, "A1", "Sheet2!A9"}});
  const workbook::Workbook before = wb;
  const Cell* kept = wb.sheets[0]->cell(0, 1);
  EXPECT_EQ(rewrite_formulas(wb, "Sheet1", Edit{Edit::InsertLines{4, 1, false}}), 1u);
  EXPECT_EQ(wb.sheets[1], before.sheets[1]);
  EXPECT_EQ(wb.sheets[0]->cell(0, 1)->formula, kept->formula);
  EXPECT_EQ(text_at(wb, 0, "B9"), "A10+1");
  EXPECT_EQ(text_at(before, 0, "B9"), "A9+1");
}

TEST(Restructure, DeleteRowsDropsCellsAndMovesTheRestBack) {
  workbook::Workbook wb = book({{0, "B5", "A5"}, {0, "B8", "A8+SUM(A1:A9)"}, {1, "A1", "Sheet1!A6"}});
  wb.sheet_mut(0)->set_value(4, 0, Value::number(5));
  wb.sheet_mut(0)->set_picture(8, 2, std::make_shared<const cell::CellPicture>());
  wb.sheet_mut(0)->set_picture(5, 2, std::make_shared<const cell::CellPicture>());
  ASSERT_TRUE(delete_lines(wb, 0, {4, 2, false}));
  EXPECT_EQ(text_at(wb, 0, "B5"), "<none>");
  EXPECT_EQ(text_at(wb, 0, "A5"), "<none>");
  EXPECT_EQ(text_at(wb, 0, "B6"), "A6+SUM(A1:A7)");
  EXPECT_EQ(text_at(wb, 1, "A1"), "#REF!");
  const auto& pictures = wb.sheets[0]->cell_pictures;
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures.begin()->first, (CellRef{6, 2}));
}

TEST(Restructure, InsertAndDeleteColumns) {
  workbook::Workbook wb = book({{0, "C1", "A1+B1"}, {0, "A2", "SUM(B:C)"}});
  ASSERT_TRUE(insert_lines(wb, 0, {1, 1, true}));
  EXPECT_EQ(text_at(wb, 0, "D1"), "A1+C1");
  EXPECT_EQ(text_at(wb, 0, "A2"), "SUM(C:D)");
  ASSERT_TRUE(delete_lines(wb, 0, {0, 1, true}));
  EXPECT_EQ(text_at(wb, 0, "C1"), "#REF!+B1");
  EXPECT_EQ(text_at(wb, 0, "A2"), "<none>");
}

TEST(Restructure, ArrayBlocksFollowOnTheEditedSheetOnly) {
  workbook::Workbook wb = book({});
  Formula f("A1:A2*2");
  f.array = RangeRef(CellRef{5, 1}, CellRef{6, 1});
  wb.sheet_mut(0)->set_cell(5, 1, Cell::with_formula(f));
  wb.sheet_mut(1)->set_cell(5, 1, Cell::with_formula(f));
  ASSERT_TRUE(insert_lines(wb, 0, {3, 1, false}));
  EXPECT_EQ(wb.sheets[0]->cell(6, 1)->formula->array, RangeRef(CellRef{6, 1}, CellRef{7, 1}));
  EXPECT_EQ(wb.sheets[1]->cell(5, 1)->formula->array, f.array);
  EXPECT_TRUE(delete_lines(wb, 0, {6, 2, false}));
  EXPECT_EQ(text_at(wb, 0, "B7"), "<none>");
}

TEST(Restructure, StoredFormulasAreParsedAndKeptWhenTheyPrintTheSame) {
  workbook::Workbook wb = book({});
  wb.sheet_mut(0)->set_cell(0, 1, Cell::with_formula(Formula::stored("A1+1")));
  wb.sheet_mut(0)->set_cell(1, 1, Cell::with_formula(Formula::stored("a9+1")));
  wb.sheet_mut(0)->set_cell(2, 1, Cell::with_formula(Formula::stored("SUM(")));
  const auto kept = wb.sheets[0]->cell(0, 1)->formula;
  EXPECT_EQ(rewrite_formulas(wb, "Sheet1", Edit{Edit::InsertLines{4, 1, false}}), 1u);
  EXPECT_EQ(wb.sheets[0]->cell(0, 1)->formula, kept);
  EXPECT_EQ(text_at(wb, 0, "B2"), "A10+1");
  EXPECT_TRUE(wb.sheets[0]->cell(1, 1)->formula->parsed);
  EXPECT_EQ(text_at(wb, 0, "B3"), "SUM(");
}

TEST(Restructure, DefinedNamesFollowOnlyReferencesNamingTheSheet) {
  workbook::Workbook wb = book({});
  wb.names.push_back({"Fixed", std::nullopt, "$A$5", "", false});
  wb.names.push_back({"Named", std::nullopt, "Sheet1!$A$5", "", false});
  wb.names.push_back({"Broken", std::nullopt, "SUM(", "", false});
  ASSERT_TRUE(insert_lines(wb, 0, {0, 1, false}));
  EXPECT_EQ(wb.names[0].formula, "$A$5");
  EXPECT_EQ(wb.names[1].formula, "Sheet1!$A$6");
  EXPECT_EQ(wb.names[2].formula, "SUM(");
}

TEST(Restructure, ReachIsKeptOnlyForTheTreeItWasTakenFrom) {
  const Formula built("A5+1");
  ASSERT_NE(built.reach(), nullptr);
  EXPECT_EQ(built.reach()->max_row, 4u);
  Formula by_hand = built;
  by_hand.parsed = Formula("Z9").parsed;
  EXPECT_EQ(by_hand.reach(), nullptr);
  EXPECT_EQ(Formula::stored("A1").reach(), nullptr);
  // A tree put in by hand is still adjusted, by reading it.
  workbook::Workbook wb = book({});
  wb.sheet_mut(0)->set_cell(0, 1, Cell::with_formula(by_hand));
  rewrite_formulas(wb, "Sheet1", Edit{Edit::InsertLines{0, 1, false}});
  EXPECT_EQ(text_at(wb, 0, "B1"), "Z10");
}

// The fast path against the plain rule: every formula of every sheet adjusted
// and printed, for a table of formulas on both sheets under a list of edits.
TEST(Restructure, RewriteAgreesWithAdjustingEveryFormula) {
  const char* formulas[] = {"A1*2+1",    "A7+B9",         "SUM(A3:C12)", "C9:A2",      "Sheet1!A8",
                            "Sheet2!A8", "SUM(A:A)+5:7",  "7:5",         "Jan:Mar!A9", "A1048576",
                            "1+2",       "SHEET1!D1:D20", "C:B",         "$A$9*$B8"};
  const Edit edits[] = {
      Edit{Edit::InsertLines{4, 2, false}},
      Edit{Edit::DeleteLines{4, 2, false}},
      Edit{Edit::InsertLines{1, 1, true}},
      Edit{Edit::DeleteLines{0, 2, true}},
      Edit{Edit::InsertLines{0, 1, false}},
      Edit{Edit::DeleteLines{8, 100, false}},
      Edit{Edit::InsertCells{*RangeRef::parse("A3:B4"), false}},
      Edit{Edit::DeleteCells{*RangeRef::parse("B2:C30"), true}},
      Edit{Edit::Move{*RangeRef::parse("A1:C9"), *CellRef::parse("E5")}},
      Edit{Edit::MoveToSheet{"Sheet2", *RangeRef::parse("A1:C9"), *CellRef::parse("B2")}},
  };
  workbook::Workbook wb;
  wb.sheets.push_back(std::make_shared<const sheet::Sheet>("Sheet2"));
  for (std::size_t s = 0; s < 2; ++s)
    for (std::uint32_t i = 0; i < std::size(formulas); ++i)
      wb.sheet_mut(s)->set_cell(i, 5, Cell::with_formula(Formula(formulas[i])));
  for (std::size_t e = 0; e < std::size(edits); ++e) {
    workbook::Workbook edited = wb;
    rewrite_formulas(edited, "sheet1", edits[e]);
    for (std::size_t s = 0; s < 2; ++s) {
      for (std::uint32_t i = 0; i < std::size(formulas); ++i) {
        const Formula& before = *wb.sheets[s]->cell(i, 5)->formula;
        const auto plain = tabulex_formula::printer::print(
            tabulex_formula::adjust::adjust(*before.expr(), wb.sheets[s]->name, "sheet1", edits[e]));
        EXPECT_EQ(edited.sheets[s]->cell(i, 5)->formula->text, plain) << formulas[i] << " sheet " << s << " edit " << e;
      }
    }
  }
}

TEST(Restructure, NoSuchSheet) {
  workbook::Workbook wb = book({{0, "B5", "A5"}});
  EXPECT_FALSE(insert_lines(wb, 2, {0, 1, false}));
  EXPECT_FALSE(delete_lines(wb, 2, {0, 1, false}));
  EXPECT_EQ(text_at(wb, 0, "B5"), "A5");
}

}  // namespace
}  // namespace tabulex_model::restructure
