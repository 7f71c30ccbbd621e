// Selection moves, next cell in a range, select all, current region, whole
// rows and columns, go-to and go-to special, through the command door.
#include "tabulex/engine/cmd/edit/edit.hpp"
#include "tabulex/engine/test/edit_fixture.hpp"

namespace {

using namespace edit_test;

json sel(tabulex_engine::Session& s, const char* id, const json& params = json::object()) {
  auto got = s.run(id, params);
  EXPECT_TRUE(got) << id << ": " << got.error();
  return got ? *got : json();
}

TEST(EditMove, Moves) {
  struct Case {
    const char* start;
    json params;
    const char* selection;
    const char* active;
  };
  const Case cases[] = {
      {"A1", {{"dr", -1}}, "A1", "A1"},  // clamped at the edge
      {"A1", {{"dr", 1}}, "A3", "A3"},   // row 2 is hidden
      {"A1", {{"dc", 2}}, "C1", "C1"},
      {"D9", {{"dr", 1}, {"dc", 1}, {"extend", true}}, "D9:E10", "D9"},
      {"A20", {{"dc", 5}, {"jump", true}}, "F20", "F20"},  // to the data block's start
      {"A20", {{"dc", 1}, {"jump", true}}, "F20", "F20"},  // the size does not matter
  };
  for (const Case& c : cases) {
    auto s = session_with([](Workbook& wb) {
      Sheet& sh = sheet_of(wb);
      sh.rows[1].hidden = true;
      sh.set_value(19, 5, Value::number(1));  // F20
      sh.set_value(19, 6, Value::number(1));  // G20
    });
    ASSERT_TRUE(s.run("selection.set", {{"range", c.start}}));
    auto got = sel(s, "selection.move", c.params);
    EXPECT_EQ(got, (json{{"selection", c.selection}, {"active", c.active}})) << c.params;
  }
}

TEST(EditMove, ExtendingKeepsTheAnchor) {
  auto s = session_with([](Workbook&) {});
  ASSERT_TRUE(s.run("selection.set", {{"range", "B2"}}));
  EXPECT_EQ(sel(s, "selection.move", {{"dc", 1}, {"extend", true}})["selection"], "B2:C2");
  EXPECT_EQ(sel(s, "selection.move", {{"dr", 1}, {"extend", true}})["selection"], "B2:C3");
  EXPECT_EQ(sel(s, "selection.move", {{"dc", -2}, {"extend", true}}), (json{{"selection", "A2:B3"}, {"active", "B2"}}));
}

TEST(EditMove, LeavingAndEnteringMergedCells) {
  const auto book = [] {
    return session_with([](Workbook& wb) { sheet_of(wb).merges = {*RangeRef::parse("A1:B2")}; });
  };
  {
    auto s = book();
    EXPECT_EQ(sel(s, "selection.move", {{"dr", 5}})["active"], "A7");
  }
  {
    auto s = book();
    EXPECT_EQ(sel(s, "selection.move", {{"dc", 1}})["active"], "C1");
  }
  {
    auto s = book();
    ASSERT_TRUE(s.run("selection.set", {{"range", "A3"}}));
    EXPECT_EQ(sel(s, "selection.move", {{"dr", -1}}), (json{{"selection", "A1:B2"}, {"active", "A1"}}));
  }
}

TEST(EditNext, WalksTheRangeAndWraps) {
  struct Case {
    json params;
    std::vector<const char*> visits;
  };
  const Case cases[] = {
      {json::object(), {"B3", "C2", "C3", "B2"}},
      {{{"byRow", true}}, {"C2", "B3", "C3", "B2"}},
      {{{"forward", false}}, {"C3", "C2", "B3", "B2"}},
  };
  for (const Case& c : cases) {
    auto s = session_with([](Workbook&) {});
    ASSERT_TRUE(s.run("selection.set", {{"range", "B2:C3"}}));
    for (const char* want : c.visits) EXPECT_EQ(sel(s, "selection.next", c.params), (json{{"active", want}}));
    EXPECT_EQ(s.docs[0].sel.a1(), "B2:C3");
  }
  auto s = session_with([](Workbook&) {});
  ASSERT_TRUE(s.run("selection.set", {{"range", "D4"}}));
  EXPECT_EQ(sel(s, "selection.next"), (json{{"active", "D4"}}));
}

TEST(EditSelect, AllRegionRowsAndColumns) {
  auto s = session_with([](Workbook& wb) {
    for (std::uint32_t r = 1; r <= 2; ++r) {
      for (std::uint32_t c = 1; c <= 2; ++c) sheet_of(wb).set_value(r, c, Value::number(1));
    }
  });
  ASSERT_TRUE(s.run("selection.set", {{"range", "B2"}}));
  EXPECT_EQ(sel(s, "edit.selectAll"), (json{{"selection", "B2:C3"}}));
  EXPECT_EQ(sel(s, "edit.selectAll"), (json{{"selection", "A1:XFD1048576"}}));
  EXPECT_EQ(sel(s, "edit.selectAll"), (json{{"selection", "B2:C3"}}));
  EXPECT_EQ(s.docs[0].sel.active.a1(), "B2");
  EXPECT_EQ(sel(s, "selection.currentRegion"), (json{{"selection", "B2:C3"}}));
  EXPECT_EQ(sel(s, "selection.row"), (json{{"selection", "2:3"}}));
  EXPECT_EQ(s.docs[0].sel.anchor.a1(), "A2");
  ASSERT_TRUE(s.run("selection.set", {{"range", "B2:C3"}}));
  EXPECT_EQ(sel(s, "selection.column"), (json{{"selection", "B:C"}}));
  EXPECT_EQ(s.docs[0].sel.anchor.a1(), "B1");
  // An empty cell: the whole sheet at once.
  ASSERT_TRUE(s.run("selection.set", {{"range", "H20"}}));
  EXPECT_EQ(sel(s, "edit.selectAll"), (json{{"selection", "A1:XFD1048576"}}));
  EXPECT_TRUE(s.docs[0].undo.empty());
}

tabulex_engine::Session goto_book() {
  return session_with(
      [](Workbook& wb) {
        wb.names.push_back({.name = "Totals", .formula = "Sheet1!$B$2:$B$9"});
        tabulex_model::features::Table t;
        t.name = "Sales";
        t.range = *RangeRef::parse("A1:C10");
        sheet_of(wb, 1).tables.push_back(t);
        tabulex_model::features::Table h;
        h.name = "Head";
        h.range = *RangeRef::parse("E1:F1");
        sheet_of(wb, 1).tables.push_back(h);
      },
      2);
}

TEST(EditGoTo, References) {
  struct Case {
    json params;
    const char* selection;
    std::size_t sheet;
  };
  const Case cases[] = {
      {{{"reference", "B5"}}, "B5", 0},
      {{{"reference", "Sheet2!$A$1:$C$3"}}, "A1:C3", 1},
      {{{"range", "Sheet2!$A$1:$C$3"}}, "A1:C3", 1},
      {{{"reference", "totals"}}, "B2:B9", 0},
      {{{"reference", "Sales"}}, "A2:C10", 1},
      {{{"reference", "Head"}}, "E1:F1", 1},
  };
  for (const Case& c : cases) {
    auto s = goto_book();
    EXPECT_EQ(sel(s, "edit.goTo", c.params)["selection"], c.selection) << c.params;
    EXPECT_EQ(s.docs[0].wb->active_sheet, c.sheet) << c.params;
  }
  auto s = goto_book();
  ASSERT_TRUE(s.run("selection.set", {{"range", "D4"}}));
  EXPECT_EQ(s.run("edit.goTo", {{"reference", "nowhere"}}).error(), "Reference isn't valid.");
  EXPECT_EQ(s.run("edit.goTo", json::object()).error(), "invalid parameters for `edit.goTo`: missing `reference`");
  EXPECT_EQ(s.docs[0].sel.a1(), "D4");
}

TEST(EditGoToSpecial, Kinds) {
  const auto book = [] {
    auto s = session_with([](Workbook& wb) {
      Sheet& sh = sheet_of(wb);
      for (const char* a1 : {"A1", "A3", "B2"}) sh.set_value(at(a1).row, at(a1).col, Value::number(1));
      sh.set_value(2, 2, Value::text("t"));  // C3
      sh.cols[1].hidden = true;
    });
    return s;
  };
  struct Case {
    const char* range;
    json params;
    const char* selection;
    int count;
  };
  const Case cases[] = {
      {"A1:C3", {{"kind", "numbers"}}, "A1,A3,B2", 3},
      {"A1:C3", {{"kind", "text"}}, "C3", 1},
      {"A1:C2", {{"kind", "visible"}}, "A1:A2,C1:C2", 4},
      {"B1", json::object(), "A2,B1,B3,C1:C2", 5},  // blanks of the used range A1:C3
  };
  for (const Case& c : cases) {
    auto s = book();
    ASSERT_TRUE(s.run("selection.set", {{"range", c.range}}));
    EXPECT_EQ(sel(s, "edit.goToSpecial", c.params), (json{{"selection", c.selection}, {"count", c.count}})) << c.params;
  }
  auto s = book();
  ASSERT_TRUE(s.run("selection.set", {{"range", "A1:C3"}}));
  EXPECT_EQ(sel(s, "edit.goToSpecial", {{"kind", "numbers"}}), (json{{"selection", "A1,A3,B2"}, {"count", 3}}));
  EXPECT_EQ(s.docs[0].sel.active.a1(), "A1");
  EXPECT_EQ(sel(s, "edit.goToSpecial", {{"kind", "lastCell"}})["selection"], "C3");
  ASSERT_TRUE(s.run("selection.set", {{"range", "A1:C3"}}));
  EXPECT_EQ(s.run("edit.goToSpecial", {{"kind", "Blanks"}}).error(),
            "invalid parameters for `edit.goToSpecial`: unknown kind `Blanks`");
  EXPECT_EQ(s.run("edit.goToSpecial", {{"kind", "formulas"}}).error(), "No cells were found.");
  EXPECT_EQ(s.docs[0].sel.a1(), "A1:C3");
  // The area covers the ranges and what lies between them: A1:XFD2001.
  ASSERT_TRUE(s.run("selection.set", {{"range", "A1:B2001,C1:XFD1"}}));
  EXPECT_EQ(s.run("edit.goToSpecial", {{"kind", "Blanks"}}).error(),
            "invalid parameters for `edit.goToSpecial`: range too large");
}

TEST(EditGoToSpecial, AreaLimitIsInclusive) {
  auto s = session_with([](Workbook&) {});
  ASSERT_TRUE(s.run("selection.set", {{"range", "A1:BXX2000"}}));  // 2,000 x 2,000
  EXPECT_EQ(sel(s, "edit.goToSpecial", {{"kind", "blanks"}})["count"], 4'000'000);
  ASSERT_TRUE(s.run("selection.set", {{"range", "A1:BXX2001"}}));
  EXPECT_EQ(s.run("edit.goToSpecial", {{"kind", "blanks"}}).error(),
            "invalid parameters for `edit.goToSpecial`: range too large");
}

TEST(EditGoToSpecial, SelectionKeepsTwoThousandRunsAndCountsEveryCell) {
  auto s = session_with([](Workbook& wb) {
    for (std::uint32_t r = 0; r < 4'002; r += 2) sheet_of(wb).set_value(r, 0, Value::number(r));
  });
  ASSERT_TRUE(s.run("selection.set", {{"range", "A1:A4002"}}));
  EXPECT_EQ(sel(s, "edit.goToSpecial", {{"kind", "numbers"}})["count"], 2'001);
  EXPECT_EQ(s.docs[0].sel.ranges.size(), 2'000u);
  EXPECT_EQ(s.docs[0].sel.ranges.back().a1(), "A3999");
}

TEST(EditCoalesce, RunsPerColumn) {
  std::vector<CellRef> cells{at("B2"), at("A1"), at("A2"), at("A4"), at("B3")};
  auto ranges = tabulex_engine::cmd::edit::coalesce(cells);
  std::string text;
  for (const auto& r : ranges) text += r.a1() + ";";
  EXPECT_EQ(text, "A1:A2;A4;B2:B3;");
}

}  // namespace
