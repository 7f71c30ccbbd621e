#include <gtest/gtest.h>

#include "tabulex/core/value.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/style.hpp"
#include "tabulex/model/workbook.hpp"
#include "velmic/grid/paint.hpp"
#include "velmic/grid/test/fake_measure.hpp"

namespace Velmic::grid {
namespace {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::CellError;
using tabulex_core::value::Value;
using tabulex_model::sheet::Sheet;
using tabulex_model::style::BorderStyle;
using tabulex_model::style::HAlign;
using tabulex_model::style::Style;
using testing::all_of;
using testing::FakeMeasure;
using testing::text_op;

// One sheet "S" in a workbook, painted at origin (0, 0) with headers on:
// columns start at x = 34 and are 64 wide, rows start at y = 20 and are 20 high.
struct Fixture {
  tabulex_model::workbook::Workbook wb = tabulex_model::workbook::Workbook::empty();
  Sheet sheet{"S"};
  doc::SheetView view{.name = "S", .rows = 10, .cols = 6};
  std::optional<Sel> sel;
  bool editing = false;
  std::string edit_buf;
  float zoom = 1;
  formula_it::Lang lang = formula_it::Lang::En;
  std::optional<Rect> clip;
  Drag drag = drag::Idle{};

  void put(std::uint32_t row, std::uint32_t col, Value v, std::function<void(Style&)> style = nullptr) {
    sheet.set_value(row, col, std::move(v));
    if (style) sheet.set_style(row, col, wb.styles.derive(0, style));
  }

  PaintOutput paint() {
    geo = Geo::make(&sheet, view.rows, view.cols, zoom);
    PaintInput in;
    in.wb = &wb;
    in.sheet = &sheet;
    in.view = &view;
    in.geo = &geo;
    in.zoom = zoom;
    in.lang = lang;
    in.sel = sel ? &*sel : nullptr;
    in.editing = editing;
    in.edit_buf = edit_buf;
    in.drag = &drag;
    if (clip) in.clip = *clip;
    return paint_sheet(in, FakeMeasure{});
  }
  Geo geo;
};

TEST(PaintText, PlacementByValueKind) {
  Fixture f;
  f.put(0, 0, Value::number(1.5));
  f.put(1, 0, Value::boolean(true));
  f.put(2, 0, Value::error(CellError::Div0));
  f.put(3, 0, Value::text("ab"));
  f.put(4, 0, Value::text("ab"), [](Style& s) { s.align.indent = 2; });
  f.put(5, 0, Value::text("ab"), [](Style& s) { s.align.h = HAlign::Right; });
  const PaintOutput out = f.paint();
  // Default text 11 pt: 11 × 4/3 high, each character half that wide.
  const float h = 11 * 4.0f / 3, ch = h / 2;
  const op::Text* number = text_op(out.ops, "1.5");
  ASSERT_TRUE(number);
  EXPECT_FLOAT_EQ(number->at.x, 98 - 4 - 3 * ch);
  EXPECT_FLOAT_EQ(number->at.y, 40 - h - 2);  // bottom alignment by default
  const op::Text* flag = text_op(out.ops, "TRUE");
  ASSERT_TRUE(flag);
  EXPECT_FLOAT_EQ(flag->at.x, 66 - 4 * ch / 2);
  const op::Text* error = text_op(out.ops, "#DIV/0!");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->style.color, colors::ERROR_TEXT);
  EXPECT_FLOAT_EQ(error->at.x, 66 - 7 * ch / 2);
  const auto texts = all_of<op::Text>(out.ops);
  const auto ab = std::find_if(texts.begin(), texts.end(), [](const op::Text& t) { return t.text == "ab"; });
  ASSERT_NE(ab, texts.end());
  EXPECT_FLOAT_EQ(ab->at.x, 38);
  EXPECT_FLOAT_EQ((ab + 1)->at.x, 38 + 18);          // indent 2 × 9, not zoomed
  EXPECT_FLOAT_EQ((ab + 2)->at.x, 98 - 4 - 2 * ch);  // right
  EXPECT_EQ(ab->style.color, colors::TEXT);
}

TEST(PaintText, ItalianNumbersAndFontSizeClamp) {
  Fixture f;
  f.lang = formula_it::Lang::It;
  f.put(0, 0, Value::number(1.5));
  f.put(1, 0, Value::text("a"), [](Style& s) { s.font.size = 2; });
  f.put(2, 0, Value::text("b"), [](Style& s) { s.font.size = 100; });
  f.zoom = 2;
  const PaintOutput out = f.paint();
  EXPECT_TRUE(text_op(out.ops, "1,5"));
  EXPECT_FLOAT_EQ(text_op(out.ops, "a")->style.size, 4 * 4.0f / 3 * 2);
  EXPECT_FLOAT_EQ(text_op(out.ops, "b")->style.size, 72 * 4.0f / 3 * 2);
}

TEST(PaintText, OverflowRunsOverEmptyNeighboursOnly) {
  Fixture f;
  const std::string long_text(20, 'x');  // 20 × 7.33 = 147 wide: needs A, B and part of C
  f.put(0, 0, Value::text(long_text));
  f.put(1, 0, Value::text(long_text));
  f.put(1, 2, Value::number(1));  // stops the overflow of row 2 at the end of B
  f.put(2, 0, Value::text(long_text), [](Style& s) { s.align.h = HAlign::Right; });
  f.put(3, 0, Value::text(long_text), [](Style& s) { s.align.wrap = true; });
  const PaintOutput out = f.paint();
  const auto texts = all_of<op::Text>(out.ops);
  ASSERT_GE(texts.size(), 5u);                            // cells first, the number in C2 third; headers after
  EXPECT_FLOAT_EQ(texts[0].clip.max.x, 34 + 64 * 3 - 1);  // needs 147 + 8: C is the first edge beyond
  EXPECT_FLOAT_EQ(texts[1].clip.max.x, 34 + 64 * 2 - 1);
  EXPECT_FLOAT_EQ(texts[3].clip.max.x, 98 - 1);
  EXPECT_EQ(texts[4].wrap, std::optional<float>(64 - 6));
  EXPECT_FLOAT_EQ(texts[4].clip.max.x, 98 - 1);
}

TEST(PaintText, OverflowStopsAtTheClip) {
  Fixture f;
  f.view.cols = 1000;
  f.put(0, 0, Value::text(std::string(2000, 'x')));
  f.clip = Rect{{0, 0}, {300, 300}};
  const PaintOutput out = f.paint();
  EXPECT_LE(all_of<op::Text>(out.ops).at(0).clip.max.x, 300);
}

TEST(PaintText, Rotation) {
  struct Case {
    int rotation;
    float angle;
  };
  for (const Case c : {Case{45, -45}, Case{90, -90}, Case{135, 45}, Case{180, 90}, Case{255, -90}}) {
    Fixture f;
    f.put(0, 0, Value::text("abcdefghijklmnop"),
          [&](Style& s) { s.align.rotation = static_cast<std::int16_t>(c.rotation); });
    const PaintOutput out = f.paint();
    const op::Text* t = text_op(out.ops, "abcdefghijklmnop");
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(t->angle, c.angle) << c.rotation;
    const float h = 11 * 4.0f / 3, w = 16 * h / 2;
    EXPECT_FLOAT_EQ(t->at.x, 66 - w / 2);  // galley centred on the cell, no overflow
    EXPECT_FLOAT_EQ(t->at.y, 30 - h / 2);
    EXPECT_FLOAT_EQ(t->clip.max.x, 97);
  }
}

TEST(PaintCells, MergesAndHiddenLines) {
  Fixture f;
  f.sheet.merges.push_back(RangeRef({0, 0}, {1, 1}));
  f.sheet.merges.push_back(RangeRef({3, 0}, {3, 1}));   // top-left row hidden: not painted
  f.sheet.merges.push_back(RangeRef({8, 4}, {20, 9}));  // runs past the view: cut
  f.sheet.rows[3].hidden = true;
  f.sheet.cols[2].size = 0.2f;  // narrower than half a point: hidden
  const PaintOutput out = f.paint();
  auto painted = [&](CellRef c) {
    return std::count_if(out.cells.begin(), out.cells.end(), [&](const PaintedCell& p) { return p.cell == c; });
  };
  EXPECT_EQ(painted({0, 0}), 1);
  EXPECT_EQ(painted({0, 1}) + painted({1, 0}) + painted({1, 1}), 0);
  EXPECT_EQ(painted({3, 0}) + painted({3, 3}), 0);
  EXPECT_EQ(painted({0, 2}), 0);
  const auto merged = std::find_if(out.cells.begin(), out.cells.end(), [](const PaintedCell& p) {
    return p.cell == CellRef{0, 0};
  });
  EXPECT_EQ(merged->rect, (Rect{{34, 20}, {162, 60}}));
  const auto cut = std::find_if(out.cells.begin(), out.cells.end(), [](const PaintedCell& p) {
    return p.cell == CellRef{8, 4};
  });
  ASSERT_NE(cut, out.cells.end());
  EXPECT_FLOAT_EQ(cut->rect.max.x, f.geo.xs[6]);
  EXPECT_FLOAT_EQ(cut->rect.max.y, f.geo.ys[10]);
  // The merged area is blanked inside its edges, hiding the grid lines.
  const auto fills = all_of<op::FillRect>(out.ops);
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](const op::FillRect& r) {
    return r.rect == Rect{{34.5f, 20.5f}, {161.5f, 59.5f}} && r.color == colors::WHITE;
  }));
  // No header for the hidden row.
  EXPECT_FALSE(text_op(out.ops, "4"));
  EXPECT_TRUE(text_op(out.ops, "5"));
}

TEST(PaintCells, OnlyWhatMeetsTheClipOfAHugeView) {
  Fixture f;
  f.view.rows = 100000;
  f.clip = Rect{{0, 20 + 20 * 50}, {400, 20 + 20 * 60}};
  const PaintOutput out = f.paint();
  ASSERT_FALSE(out.cells.empty());
  for (const PaintedCell& p : out.cells) {
    EXPECT_GE(p.cell.row, 50u);
    EXPECT_LT(p.cell.row, 60u);
  }
  EXPECT_LT(out.ops.size(), 600u);
}

TEST(PaintBorders, Patterns) {
  Fixture f;
  f.put(1, 1, Value::empty(), [](Style& s) {
    s.borders.bottom.style = BorderStyle::Double;
    s.borders.top.style = BorderStyle::Dotted;
    s.borders.left.style = BorderStyle::DashDotDot;
    s.borders.right.style = BorderStyle::Thick;
  });
  const PaintOutput out = f.paint();
  const auto lines = all_of<op::Line>(out.ops);
  const Vec bl{98, 60}, br{162, 60};
  const bool upper = std::any_of(lines.begin(), lines.end(), [&](const op::Line& l) {
    return l.a == Vec{bl.x, bl.y - 1.5f} && l.b == Vec{br.x, br.y - 1.5f} && l.width == 1;
  });
  const bool lower = std::any_of(lines.begin(), lines.end(), [&](const op::Line& l) {
    return l.a == Vec{bl.x, bl.y + 1.5f} && l.b == Vec{br.x, br.y + 1.5f};
  });
  EXPECT_TRUE(upper && lower);
  const auto dots = all_of<op::Dot>(out.ops);
  EXPECT_EQ(dots.size(), 33u);  // every 2 points along 64
  const auto dashes = all_of<op::Dashed>(out.ops);
  ASSERT_EQ(dashes.size(), 1u);
  EXPECT_EQ(dashes[0].width, 1);
  EXPECT_EQ(dashes[0].dash, 4);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const op::Line& l) { return l.width == 3 && l.color == rgb(0, 0, 0); }));
}

TEST(PaintHeaders, SelectedAndFilteredRows) {
  Fixture f;
  f.zoom = 0.5;
  f.sel = Sel{"S", {1, 1}, {2, 1}};
  f.sheet.autofilter = tabulex_model::features::AutoFilter{RangeRef({1, 0}, {4, 2}), {}};
  f.sheet.autofilter->criteria.push_back({0, {}});
  const PaintOutput out = f.paint();
  const op::Text* b = text_op(out.ops, "B");
  ASSERT_TRUE(b);
  EXPECT_FLOAT_EQ(b->style.size, 11 * 0.8f);
  EXPECT_EQ(text_op(out.ops, "2")->style.color, colors::HEADER_TEXT);  // the filter's header row
  EXPECT_EQ(text_op(out.ops, "3")->style.color, colors::FILTER_ROW);
  EXPECT_EQ(text_op(out.ops, "5")->style.color, colors::FILTER_ROW);
  EXPECT_EQ(text_op(out.ops, "6")->style.color, colors::HEADER_TEXT);
  const auto fills = all_of<op::FillRect>(out.ops);
  const auto selected = std::count_if(fills.begin(), fills.end(),
                                      [](const op::FillRect& r) { return r.color == colors::HEADER_SELECTED; });
  EXPECT_EQ(selected, 3);  // column B, rows 2 and 3
  // Filter buttons: one per filter column, the active one outlined in green.
  ASSERT_EQ(out.filters.size(), 3u);
  EXPECT_EQ(out.filters[0].column, 0u);
}

TEST(PaintOverlays, SelectionAndFillHandle) {
  Fixture f;
  f.sel = Sel{"S", {0, 0}, {0, 0}};
  PaintOutput out = f.paint();
  auto tints = [](const PaintOutput& o) {
    const auto fills = all_of<op::FillRect>(o.ops);
    return std::count_if(fills.begin(), fills.end(), [](const op::FillRect& r) { return r.color == colors::SEL_TINT; });
  };
  EXPECT_EQ(tints(out), 0);
  EXPECT_EQ(out.sel_rect, (Rect{{34, 20}, {98, 40}}));
  EXPECT_EQ(out.fill_handle, (Rect{{91, 33}, {103, 45}}));
  f.sel->active = {1, 1};
  out = f.paint();
  EXPECT_EQ(tints(out), 1);
  const auto frames = all_of<op::StrokeRect>(out.ops);
  EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const op::StrokeRect& s) {
    return s.color == colors::ACTIVE_FRAME && s.rect == Rect{{98, 40}, {162, 60}};
  }));
  f.editing = true;
  out = f.paint();
  EXPECT_FALSE(out.fill_handle);
  f.sel->sheet = "Other";
  EXPECT_FALSE(f.paint().sel_rect);
}

TEST(PaintOverlays, ReferencesOfTheFormulaBeingTyped) {
  Fixture f;
  f.sheet.name = "Sheet2";
  f.view.name = "Sheet2";
  f.sel = Sel{"Other", {5, 5}, {5, 5}};
  f.editing = true;
  f.edit_buf = "=sheet2!A1+B2";
  const PaintOutput out = f.paint();
  const auto dashes = all_of<op::Dashed>(out.ops);
  ASSERT_EQ(dashes.size(), 4u);  // A1 only: B2 is on the selection's sheet
  EXPECT_EQ(dashes[0].color, rgb(0x1F, 0x6F, 0xD0));
  EXPECT_FLOAT_EQ(dashes[0].width, 1.6f);
}

TEST(PaintOverlays, ControlButtons) {
  Fixture f;
  f.sheet.rows[0].size = 30;
  f.sheet.rows[1].size = 10;
  f.view.controls.push_back({RangeRef({0, 0}, {1, 0}), doc::control::List{"A1:A3", std::nullopt}});
  f.view.controls.push_back({RangeRef::cell({2, 0}), doc::control::Check{}});
  f.view.controls.push_back({RangeRef::cell({3, 0}), doc::control::Check{}});
  f.view.controls.push_back({RangeRef::cell({4, 0}), doc::control::Spin{}});
  f.put(2, 0, Value::number(2));
  f.put(3, 0, Value::text("TRUE"));
  const PaintOutput out = f.paint();
  ASSERT_EQ(out.zones.size(), 6u);
  EXPECT_FLOAT_EQ(out.zones[0].rect.width(), 18);
  EXPECT_FLOAT_EQ(out.zones[1].rect.width(), 10);
  EXPECT_EQ(out.zones[2].code, 1);
  EXPECT_EQ(out.zones[4].code, 3);
  EXPECT_EQ(out.zones[5].code, 4);
  EXPECT_TRUE(text_op(out.ops, "✓"));      // the number 2 is checked
  EXPECT_FALSE(text_op(out.ops, "TRUE"));  // a check box hides its cell's text
}

TEST(FillTarget, LargerDistanceWins) {
  const RangeRef source({0, 0}, {1, 0});
  EXPECT_EQ(fill_target(source, 4, 2), RangeRef({0, 0}, {4, 0}));
  EXPECT_EQ(fill_target(source, 2, 3), RangeRef({0, 0}, {1, 3}));
  EXPECT_EQ(fill_target(source, 3, 2), RangeRef({0, 0}, {3, 0}));
  EXPECT_EQ(fill_target(source, 0, 0), source);
  EXPECT_EQ(fill_target(source, 1, 5), RangeRef({0, 0}, {1, 5}));
}

}  // namespace
}  // namespace Velmic::grid
