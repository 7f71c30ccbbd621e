// The five clear commands: what each mode removes, the two stages of
// clearing check boxes, clipping to the used range, the dependents of cleared
// cells, and undo giving the workbook back.
#include "tabulex/engine/test/edit_fixture.hpp"

namespace {

using namespace edit_test;

StyleId bold_id = 0, fill_id = 0, box_id = 0;

// A1 = 5 bold with a comment, B1 a fill colour only, A2 =A1*2, B2 a link on
// an empty address, C1:D2 merged (inside A1:D2), D2:E3 merged (reaching out).
tabulex_engine::Session fixture() {
  auto s = session_with([](Workbook& wb) {
    bold_id = style_with(wb, [](Style& st) { st.font.bold = true; });
    fill_id = style_with(wb, [](Style& st) { st.fill.pattern = tabulex_model::style::PatternType::Solid; });
    Sheet& sh = sheet_of(wb);
    sh.cells.set(0, 0, tabulex_model::cell::Cell::of(Value::number(5), bold_id));
    sh.cells.set(0, 1, tabulex_model::cell::Cell::of(Value(), fill_id));
    sh.cells.set(4, 4, tabulex_model::cell::Cell::of(Value::number(1)));  // E5 widens the used range
    sh.comments[at("A1")] = tabulex_model::features::Comment{.author = "a", .text = "note"};
    sh.hyperlinks[at("B2")] = tabulex_model::features::Hyperlink{.target = "https://example.com"};
    sh.merges = {*RangeRef::parse("C1:D2"), *RangeRef::parse("D2:E3")};
  });
  EXPECT_TRUE(s.run("cell.set", {{"cell", "A2"}, {"input", "=A1*2"}}));
  return s;
}

TEST(EditClear, EachModeRemovesItsPart) {
  struct Case {
    const char* id;
    bool a1_value, a1_bold, b1_stored, a2_formula, comment, link, inner_merge;
  };
  const Case cases[] = {
      {"edit.clearAll", false, false, false, false, false, false, false},
      {"edit.clearFormats", true, false, false, true, true, true, false},
      {"edit.clearContents", false, true, true, false, true, true, true},
      {"edit.clearComments", true, true, true, true, false, true, true},
      {"edit.clearHyperlinks", true, true, true, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto s = fixture();
    const auto sel = s.docs[0].sel;
    EXPECT_EQ(*s.run(c.id, {{"range", "A1:D2"}}), json(nullptr));
    const Sheet& sh = shown(s);
    EXPECT_EQ(sh.value(0, 0).is_number(), c.a1_value);
    EXPECT_EQ(sh.style_id(0, 0) == bold_id, c.a1_bold);
    EXPECT_EQ(sh.cell(0, 1) != nullptr, c.b1_stored);
    EXPECT_EQ(input_at(s, "A2") == "=A1*2", c.a2_formula);
    EXPECT_EQ(sh.comments.contains(at("A1")), c.comment);
    EXPECT_EQ(sh.hyperlinks.contains(at("B2")), c.link);
    EXPECT_EQ(sh.merges.size(), c.inner_merge ? 2u : 1u);
    EXPECT_EQ(sh.merges.back(), *RangeRef::parse("D2:E3"));  // reaches outside: always kept
    EXPECT_EQ(s.docs[0].sel, sel);
  }
}

TEST(EditClear, UndoGivesTheWorkbookBack) {
  for (const char* id :
       {"edit.clearAll", "edit.clearFormats", "edit.clearContents", "edit.clearComments", "edit.clearHyperlinks"}) {
    auto s = fixture();
    expect_undo_restores(s, id, {{"range", "A1:D2"}});
  }
}

TEST(EditClear, DependentsOfClearedCellsRecalculate) {
  auto s = session_with([](Workbook& wb) {
    for (std::uint32_t r = 0; r < 10; ++r) sheet_of(wb).set_value(r, 0, Value::number(1));
  });
  ASSERT_TRUE(s.run("cell.set", {{"cell", "C1"}, {"input", "=SUM(A1:A10)"}}));
  EXPECT_EQ(shown(s).value(0, 2).as_number(), 10);
  ASSERT_TRUE(s.run("edit.clearContents", {{"range", "A:A"}}));
  EXPECT_EQ(shown(s).value(0, 2).as_number(), 0);
  EXPECT_EQ(shown(s).cells.len(), 1u);
}

TEST(EditClear, CheckBoxesClearInTwoStages) {
  auto s = session_with([](Workbook& wb) {
    box_id = style_with(wb, [](Style& st) { st.num_fmt = tabulex_model::style::NumFmt("checkbox"); });
    Sheet& sh = sheet_of(wb);
    for (std::uint32_t r = 1; r <= 3; ++r) {
      sh.cells.set(r, 1, tabulex_model::cell::Cell::of(Value::boolean(r == 2), box_id));
    }
  });
  ASSERT_TRUE(s.run("edit.clearContents", {{"range", "B2:B4"}}));
  for (const char* a1 : {"B2", "B3", "B4"}) {
    EXPECT_TRUE(cell_at(s, a1)->value == Value::boolean(false)) << a1;
    EXPECT_EQ(fmt_at(s, a1), "checkbox");
  }
  ASSERT_TRUE(s.run("edit.clearContents", {{"range", "B2:B4"}}));
  for (const char* a1 : {"B2", "B3", "B4"}) {
    EXPECT_TRUE(shown(s).value(at(a1).row, at(a1).col).is_empty()) << a1;
    EXPECT_EQ(fmt_at(s, a1), "General");
  }
}

TEST(EditClear, ClearFormatsKeepsCheckBoxValuesAsPlainBooleans) {
  auto s = session_with([](Workbook& wb) {
    box_id = style_with(wb, [](Style& st) { st.num_fmt = tabulex_model::style::NumFmt("checkbox"); });
    sheet_of(wb).cells.set(0, 0, tabulex_model::cell::Cell::of(Value::boolean(true), box_id));
  });
  ASSERT_TRUE(s.run("edit.clearFormats", {{"range", "A1"}}));
  EXPECT_TRUE(cell_at(s, "A1")->value == Value::boolean(true));
  EXPECT_EQ(cell_at(s, "A1")->style, 0u);
}

TEST(EditClear, OnlyTheUsedRangeIsTouched) {
  auto s = session_with([](Workbook& wb) {
    Sheet& sh = sheet_of(wb);
    sh.set_value(1, 1, Value::number(1));
    sh.comments[at("H20")] = tabulex_model::features::Comment{.text = "outside"};
  });
  // A whole column, and a note on an unstyled address outside the used range.
  ASSERT_TRUE(s.run("edit.clearComments", {{"range", "H:H"}}));
  EXPECT_TRUE(shown(s).comments.contains(at("H20")));
  ASSERT_TRUE(s.run("edit.clearAll", {{"range", "B:B"}}));
  EXPECT_EQ(shown(s).cells.len(), 0u);
  // An empty sheet: nothing to clear, nothing changes.
  const Workbook before = *s.docs[0].wb;
  ASSERT_TRUE(s.run("edit.clearAll", {{"range", "A1:Z100"}}));
  EXPECT_TRUE(*s.docs[0].wb == before);
}

TEST(EditClear, ProtectedCellsRefuseAndKeepEverything) {
  auto s = session_with([](Workbook& wb) {
    Sheet& sh = sheet_of(wb);
    sh.set_value(0, 0, Value::number(1));
    sh.protection = tabulex_model::features::SheetProtection{};
  });
  const auto wb = s.docs[0].wb;
  EXPECT_EQ(s.run("edit.clearContents", {{"range", "A1"}}).error(),
            "The cell or chart you're trying to change is on a protected sheet.");
  EXPECT_EQ(s.docs[0].wb, wb);
}

}  // namespace
