// Typed input and bulk values: the rule order of typed input, array entry,
// range.setValues, range.fill and begin-edit, with undo after each.
#include "tabulex/engine/cmd/edit/edit.hpp"
#include "tabulex/engine/test/edit_fixture.hpp"

namespace {

using namespace edit_test;

StyleId text_fmt = 0, two_dp = 0, wrapped = 0;

tabulex_engine::Session input_book() {
  return session_with([](Workbook& wb) {
    text_fmt = style_with(wb, [](Style& st) { st.num_fmt = tabulex_model::style::NumFmt("@"); });
    two_dp = style_with(wb, [](Style& st) { st.num_fmt = tabulex_model::style::NumFmt("0.00"); });
    wrapped = style_with(wb, [](Style& st) { st.align.wrap = true; });
    Sheet& sh = sheet_of(wb);
    sh.set_style(0, 1, text_fmt);  // B1: "@"
    sh.set_style(0, 2, two_dp);    // C1: 0.00
    sh.set_style(0, 3, wrapped);   // D1: wrap on
  });
}

TEST(EditInput, RuleOrder) {
  struct Case {
    const char* cell;
    json input;
    const char* stored;  // input text after entry; "" for no cell content
    const char* format;
    bool wrap = false;
  };
  const Case cases[] = {
      {"B1", "=1+1", "=1+1", "@"},       // "@" first: stays text
      {"A1", "-A1", "=-A1", "General"},  // a formula
      {"A2", "-5", "-5", "General"},     // a number
      {"A3", "+", "+", "General"},       // a lone sign is text
      {"A4", "=SUM(A1:A3", "=SUM(A1:A3)", "General"},
      {"A5", "=SUM((A1", "=SUM((A1))", "General"},
      {"A6", "=today()", "=TODAY()", "m/d/yyyy"},
      {"A7", "=NOW()", "=NOW()", "m/d/yyyy h:mm"},
      {"A8", "=TIME(9,0,0)", "=TIME(9,0,0)", "h:mm AM/PM"},
      {"C1", "=TODAY()", "=TODAY()", "0.00"},  // date formats only from General
      {"A9", "5%", "0.05", "0%"},
      {"C1", "5%", "0.05", "0.00"},
      {"A10", 4, "4", "General"},
      {"A11", "a\nb", "a\nb", "General", true},
  };
  for (const Case& c : cases) {
    auto s = input_book();
    auto got = s.run("cell.set", {{"cell", c.cell}, {"input", c.input}});
    ASSERT_TRUE(got) << c.input << ": " << got.error();
    EXPECT_EQ(input_at(s, c.cell), c.stored) << c.input;
    EXPECT_EQ(fmt_at(s, c.cell), c.format) << c.input;
    const auto& wb = *s.docs[0].wb;
    EXPECT_EQ(wb.styles.get(shown(s).style_id(at(c.cell).row, at(c.cell).col)).align.wrap, c.wrap) << c.input;
  }
  // A line feed under wrap keeps the style id.
  auto s = input_book();
  ASSERT_TRUE(s.run("cell.set", {{"cell", "D1"}, {"input", "a\nb"}}));
  EXPECT_EQ(cell_at(s, "D1")->style, wrapped);
}

TEST(EditInput, Errors) {
  struct Case {
    const char* input;
    const char* error;
  };
  const Case cases[] = {
      {"=DATE(2024,1)", "DATE has too few arguments. Use DATE(year, month, day)"},
      {"=DATE(2024,1,2,3)", "DATE has too many arguments. Use DATE(year, month, day)"},
  };
  for (const Case& c : cases) {
    auto s = input_book();
    const auto wb = s.docs[0].wb;
    EXPECT_EQ(s.run("cell.set", {{"input", c.input}}).error(), c.error);
    EXPECT_EQ(s.docs[0].wb, wb);
  }
  auto s = input_book();
  EXPECT_TRUE(
      s.run("cell.set", {{"input", "=((((((((((1"}}).error().starts_with("There's a problem with this formula: "));
}

TEST(EditInput, EmptyInputKeepsAFormattedCell) {
  auto s = input_book();
  ASSERT_TRUE(s.run("cell.set", {{"cell", "E1"}, {"input", "x"}}));
  ASSERT_TRUE(s.run("cell.set", {{"cell", "E1"}, {"input", nullptr}}));
  EXPECT_EQ(cell_at(s, "E1"), nullptr);
  ASSERT_TRUE(s.run("cell.set", {{"cell", "C1"}, {"input", ""}}));
  ASSERT_NE(cell_at(s, "C1"), nullptr);
  EXPECT_EQ(cell_at(s, "C1")->style, two_dp);
}

TEST(EditArray, RangeFromTheSelection) {
  auto s = input_book();
  ASSERT_TRUE(s.run("cell.set", {{"cell", "C3"}, {"input", "9"}}));
  ASSERT_TRUE(s.run("selection.set", {{"range", "B2:C3"}}));
  EXPECT_EQ(*s.run("cell.set", {{"cell", "C3"}, {"input", "=1+1"}, {"array", true}}),
            (json{{"cell", "C3"}, {"value", "2"}}));
  const auto* anchor = cell_at(s, "B2");
  ASSERT_NE(anchor, nullptr);
  ASSERT_NE(anchor->formula, nullptr);
  EXPECT_EQ(anchor->formula->array, *RangeRef::parse("B2:C3"));
  EXPECT_TRUE(shown(s).value(2, 2).is_number());  // C3 holds the spilled result, not the old 9
  EXPECT_EQ(shown(s).value(2, 2).as_number(), 2);
  // Outside the selection: the cell alone.
  ASSERT_TRUE(s.run("cell.set", {{"cell", "D9"}, {"input", "=2"}, {"array", true}}));
  EXPECT_EQ(cell_at(s, "D9")->formula->array, *RangeRef::parse("D9"));
}

TEST(EditArray, ClearsStoredCellsOfALargeRangeAndBoundsItsSize) {
  auto s = input_book();
  // The last cell of the largest range allowed is emptied too.
  ASSERT_TRUE(s.run("cell.set", {{"cell", "A1000000"}, {"input", "7"}}));
  ASSERT_TRUE(s.run("selection.set", {{"range", "A1:A1000000"}}));
  ASSERT_TRUE(s.run("cell.set", {{"cell", "A1"}, {"input", "=1"}, {"array", true}}));
  EXPECT_EQ(input_at(s, "A1000000"), "");
  ASSERT_TRUE(s.run("selection.set", {{"range", "A1:C400000"}}));
  const auto wb = s.docs[0].wb;
  EXPECT_EQ(s.run("cell.set", {{"cell", "A1"}, {"input", "=1"}, {"array", true}}).error(),
            "An array formula can cover at most 1,000,000 cells.");
  EXPECT_EQ(s.docs[0].wb, wb);
}

TEST(EditArray, PlainValueOverARangeUpdatesReadersOfTheEmptiedCells) {
  auto s = input_book();
  ASSERT_TRUE(s.run("cell.set", {{"cell", "B3"}, {"input", "4"}}));
  ASSERT_TRUE(s.run("cell.set", {{"cell", "F1"}, {"input", "=B3*10"}}));
  ASSERT_TRUE(s.run("selection.set", {{"range", "B2:C3"}}));
  ASSERT_TRUE(s.run("cell.set", {{"cell", "B2"}, {"input", "x"}, {"array", true}}));
  EXPECT_EQ(input_at(s, "B2"), "x");
  EXPECT_EQ(input_at(s, "B3"), "");
  EXPECT_EQ(shown(s).value(0, 5).as_number(), 0);
}

TEST(EditArray, RefusedOverATable) {
  auto s = session_with([](Workbook& wb) {
    tabulex_model::features::Table t;
    t.name = "T";
    t.range = *RangeRef::parse("C3:D5");
    sheet_of(wb).tables.push_back(t);
  });
  ASSERT_TRUE(s.run("selection.set", {{"range", "A1:C3"}}));
  EXPECT_EQ(s.run("cell.set", {{"cell", "A1"}, {"input", "=1"}, {"array", true}}).error(),
            "Multi-cell array formulas aren't allowed in tables.");
}

TEST(EditSetValues, RowsAndKinds) {
  auto s = input_book();
  ASSERT_TRUE(s.run("cell.set", {{"cell", "B3"}, {"input", "old"}}));
  EXPECT_EQ(*s.run("range.setValues", {{"range", "A1"}, {"values", json::parse(R"([[1, "a"], [], [true, null]])")}}),
            (json{{"cells", 4}}));
  EXPECT_TRUE(cell_at(s, "A1")->value == Value::number(1));
  EXPECT_EQ(input_at(s, "B1"), "a");  // B1 is "@": text
  EXPECT_TRUE(cell_at(s, "A3")->value == Value::boolean(true));
  EXPECT_EQ(cell_at(s, "B3"), nullptr);
  EXPECT_EQ(*s.run("range.setValues", {{"range", "E5"}, {"values", json::parse(R"([0.5, "50%", "=E5*2"])")}}),
            (json{{"cells", 3}}));
  EXPECT_EQ(fmt_at(s, "E5"), "General");  // a JSON number proposes no format
  EXPECT_EQ(fmt_at(s, "E6"), "0%");
  EXPECT_EQ(shown(s).value(6, 4).as_number(), 1);
  EXPECT_EQ((*s.run("range.setValues", {{"range", "XFD1"}, {"values", json::parse("[[1, 2]]")}}))["cells"], 1);
  const auto wb = s.docs[0].wb;
  EXPECT_EQ(s.run("range.setValues", {{"range", "H1"}, {"values", json::parse(R"x([["1", "=DATE(1)"]])x")}}).error(),
            "DATE has too few arguments. Use DATE(year, month, day)");
  EXPECT_EQ(s.docs[0].wb, wb);
  EXPECT_EQ(s.run("range.setValues", {{"values", 5}}).error(),
            "invalid parameters for `range.setValues`: missing `values` (array of rows)");
  expect_undo_restores(s, "range.setValues", {{"range", "A1"}, {"values", json::parse("[[9, 9], [9]]")}});
}

TEST(EditRangeFill, InputOverRanges) {
  auto s = input_book();
  ASSERT_TRUE(s.run("selection.set", {{"range", "B2:C3"}}));
  ASSERT_EQ(*s.run("range.fill", {{"input", "=A1"}}), json(nullptr));
  EXPECT_EQ(input_at(s, "B2"), "=A1");
  EXPECT_EQ(input_at(s, "C2"), "=B1");
  EXPECT_EQ(input_at(s, "B3"), "=A2");
  EXPECT_EQ(input_at(s, "C3"), "=B2");
  // A number is stored as a number, never as an empty cell.
  ASSERT_TRUE(s.run("range.fill", {{"range", "E1:E3"}, {"input", 5}}));
  EXPECT_TRUE(cell_at(s, "E3")->value == Value::number(5));
  // The target cell's own style stays: C1 keeps 0.00.
  ASSERT_TRUE(s.run("range.fill", {{"range", "C1"}, {"input", "1"}}));
  EXPECT_EQ(fmt_at(s, "C1"), "0.00");
  EXPECT_EQ(s.run("range.fill", {{"input", json::array()}}).error(),
            "invalid parameters for `range.fill`: `input` must be text, a number or a boolean");
  EXPECT_EQ(s.run("range.fill", {{"range", "A:B"}, {"input", "x"}}).error(),
            "invalid parameters for `range.fill`: range too large");
  expect_undo_restores(s, "range.fill", {{"range", "F1:G2"}, {"input", "=F1"}});
}

TEST(EditBeginEdit, QueuesTheRequest) {
  auto s = input_book();
  const auto wb = s.docs[0].wb;
  EXPECT_EQ(*s.run("edit.beginEdit", json::object()), json(nullptr));
  ASSERT_EQ(s.ui_requests.size(), 1u);
  EXPECT_EQ(s.ui_requests[0].kind, "beginEdit");
  EXPECT_EQ(s.docs[0].wb, wb);
}

TEST(EditUndo, StepsAndLabels) {
  auto s = input_book();
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(s.run("cell.set", {{"cell", "A1"}, {"input", i}}));
  EXPECT_EQ(*s.run("edit.undo", {{"steps", 5}}), (json{{"undone", "Enter Cell"}}));
  EXPECT_EQ(cell_at(s, "A1"), nullptr);
  // Anything but a non-negative integer, and 0, take one step.
  double expected = 0;
  for (const json& steps : {json(0), json(-2), json(1.5)}) {
    ASSERT_TRUE(s.run("edit.redo", {{"steps", steps}}));
    EXPECT_EQ(shown(s).value(0, 0).as_number(), ++expected) << steps;
  }
  EXPECT_EQ(s.run("edit.redo", nullptr).error(), "command `edit.redo` is not available right now: nothing to redo");
}

}  // namespace

namespace {

using namespace edit_test;

// The workbook-wide rewrite under the edit area's name: references into the
// edited sheet follow it, the sheet named in any letter case.
TEST(EditRewrite, ReferencesIntoTheEditedSheetFollow) {
  auto s = session_with([](Workbook&) {}, 2);
  ASSERT_TRUE(s.run("cell.set", {{"sheet", "Sheet2"}, {"cell", "A1"}, {"input", "=Sheet1!A1+A1"}}));
  ASSERT_TRUE(s.run("cell.set", {{"sheet", "Sheet1"}, {"cell", "B5"}, {"input", "=A1"}}));
  Workbook wb = *s.docs[0].wb;
  wb.names.push_back({.name = "Fixed", .formula = "$A$1"});
  wb.names.push_back({.name = "Moved", .formula = "Sheet1!$A$1"});
  using tabulex_formula::adjust::Edit;
  tabulex_engine::cmd::edit::rewrite_all_formulas(wb, "sheet1", Edit{Edit::InsertLines{.at = 0, .count = 2}});
  EXPECT_EQ(wb.sheets[1]->input_text(0, 0), "=Sheet1!A3+A1");
  EXPECT_EQ(wb.sheets[0]->input_text(4, 1), "=A3");
  EXPECT_EQ(wb.names[0].formula, "$A$1");
  EXPECT_EQ(wb.names[1].formula, "Sheet1!$A$3");
}

}  // namespace
