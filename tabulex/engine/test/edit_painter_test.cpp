// The format painter: tiling, widening a one-cell target, stickiness, the
// pick as a snapshot, row styles passed on, and whole columns painted as
// column styles.
#include "tabulex/engine/test/edit_fixture.hpp"

namespace {

using namespace edit_test;

StyleId bold = 0, italic = 0, red = 0;

// A1 bold, B1 italic, A2 italic, B2 bold: a 2 x 2 checkerboard; row 5 red.
tabulex_engine::Session painter_book() {
  return session_with([](Workbook& wb) {
    bold = style_with(wb, [](Style& st) { st.font.bold = true; });
    italic = style_with(wb, [](Style& st) { st.font.italic = true; });
    red = style_with(wb, [](Style& st) { st.fill.pattern = tabulex_model::style::PatternType::Solid; });
    Sheet& sh = sheet_of(wb);
    sh.set_style(0, 0, bold);
    sh.set_style(0, 1, italic);
    sh.set_style(1, 0, italic);
    sh.set_style(1, 1, bold);
    sh.rows[4].style = red;
  });
}

StyleId style_at(const tabulex_engine::Session& s, const char* a1) { return shown(s).style_id(at(a1).row, at(a1).col); }

void pick(tabulex_engine::Session& s, const char* range, bool sticky = false) {
  ASSERT_TRUE(s.run("selection.set", {{"range", range}}));
  ASSERT_EQ(*s.run("edit.formatPainter", {{"sticky", sticky}}), json(nullptr));
}

TEST(EditPainter, TilesThePattern) {
  auto s = painter_book();
  pick(s, "A1:B2");
  ASSERT_EQ(*s.run("edit.formatPainter", {{"apply", "D1:G3"}}), json(nullptr));
  const char* expect_bold[] = {"D1", "F1", "E2", "G2", "D3", "F3"};
  const char* expect_italic[] = {"E1", "G1", "D2", "F2", "E3", "G3"};
  for (const char* a1 : expect_bold) EXPECT_EQ(style_at(s, a1), bold) << a1;
  for (const char* a1 : expect_italic) EXPECT_EQ(style_at(s, a1), italic) << a1;
  EXPECT_EQ(s.docs[0].sel.a1(), "D1:G3");
  EXPECT_EQ(s.run("edit.formatPainter", {{"apply", "D1"}}).error(), "Pick up a format first.");
}

TEST(EditPainter, OneCellTargetTakesThePickedSize) {
  auto s = painter_book();
  pick(s, "A1:B2", true);
  ASSERT_TRUE(s.run("edit.formatPainter", {{"apply", "D5"}}));
  EXPECT_EQ(s.docs[0].sel.a1(), "D5:E6");
  EXPECT_EQ(style_at(s, "E6"), bold);
  ASSERT_TRUE(s.run("edit.formatPainter", {{"apply", "XFD5"}}));  // sticky: still picked
  EXPECT_EQ(s.docs[0].sel.a1(), "XFD5:XFD6");
}

TEST(EditPainter, ApplyThatIsNoRangePicksUp) {
  auto s = painter_book();
  for (const json& apply : {json("Sheet2!C3"), json(5)}) {
    s.format_painter.reset();
    ASSERT_TRUE(s.run("edit.formatPainter", {{"apply", apply}}));
    EXPECT_TRUE(s.format_painter.has_value()) << apply;
  }
}

TEST(EditPainter, RowStyleAndDefaultStyleTravel) {
  auto s = painter_book();
  pick(s, "A5");
  ASSERT_TRUE(s.run("edit.formatPainter", {{"apply", "H1"}}));
  EXPECT_EQ(cell_at(s, "H1")->style, red);
  pick(s, "J1");  // the default style clears formats
  ASSERT_TRUE(s.run("edit.formatPainter", {{"apply", "A1"}}));
  EXPECT_EQ(cell_at(s, "A1"), nullptr);
}

TEST(EditPainter, PickIsASnapshotCopiedByValue) {
  auto s = painter_book();
  pick(s, "A1");
  // Reformat the source and grow the style table after the pick.
  auto wb = std::make_shared<Workbook>(*s.docs[0].wb);
  const StyleId other = wb->styles.derive(0, [](Style& st) { st.font.size = 30; });
  wb->sheet_mut(0)->set_style(0, 0, other);
  s.docs[0].install(wb);
  ASSERT_TRUE(s.run("edit.formatPainter", {{"apply", "K1"}}));
  EXPECT_TRUE(s.docs[0].wb->styles.get(style_at(s, "K1")).font.bold);
}

TEST(EditPainter, WholeColumnsBecomeColumnStyles) {
  auto s = painter_book();
  ASSERT_TRUE(s.run("cell.set", {{"cell", "D100"}, {"input", "7"}}));
  pick(s, "A1:B1");
  ASSERT_TRUE(s.run("edit.formatPainter", {{"apply", "D:E"}}));
  const Sheet& sh = shown(s);
  EXPECT_EQ(sh.cols.at(3).style, bold);
  EXPECT_EQ(sh.cols.at(4).style, italic);
  EXPECT_EQ(style_at(s, "D1048576"), bold);  // every row, not the first million only
  EXPECT_EQ(style_at(s, "D100"), bold);      // a stored cell is restyled
  EXPECT_EQ(style_at(s, "E5"), italic);      // row 5's own style gives way
  EXPECT_TRUE(cell_at(s, "D100")->value == Value::number(7));
  EXPECT_EQ(s.docs[0].sel.a1(), "D:E");
}

TEST(EditPainter, UndoGivesTheWorkbookBack) {
  auto s = painter_book();
  pick(s, "A1:B2");
  expect_undo_restores(s, "edit.formatPainter", {{"apply", "D1:G3"}});
  EXPECT_EQ(s.docs[0].redo.back().label, "Format Painter");
}

}  // namespace
