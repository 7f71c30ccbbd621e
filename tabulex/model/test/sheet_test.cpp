#include "tabulex/model/sheet.hpp"

#include "tabulex/formula/ast.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tabulex_model::sheet {
namespace {

using cell::Cell;
using cell::CellPicture;
using cell::Formula;
using features::LineInfo;
using tabulex_core::value::CellError;

RangeRef range(std::uint32_t r1, std::uint32_t c1, std::uint32_t r2, std::uint32_t c2) {
  return RangeRef(CellRef{r1, c1}, CellRef{r2, c2});
}

std::pair<std::uint32_t, features::FilterCriterion> criterion() {
  return {0, features::FilterCriterion{features::FilterCriterion::AboveAverage{true}}};
}

TEST(Sheet, NewSheetGeometry) {
  Sheet s("Sheet1");
  EXPECT_EQ(s.name, "Sheet1");
  EXPECT_EQ(s.used_range(), std::nullopt);
  EXPECT_EQ(s.row_top(10), 200.0);
  EXPECT_EQ(s.col_left(3), 192.0);
  EXPECT_EQ(s.row_height(0), 20.0f);
  EXPECT_EQ(s.col_width(5), 64.0f);
  EXPECT_EQ(s.print, features::PrintSettings{});
  EXPECT_EQ(s.zoom, 100);
  const std::pair<double, std::uint32_t> rows[] = {{0, 0}, {19.99, 0}, {20, 1}, {1e12, 1048575}};
  for (auto [y, row] : rows) EXPECT_EQ(s.row_at(y), row) << y;
  const std::pair<double, std::uint32_t> cols[] = {{64, 1}, {-5, 0}, {1e12, 16383}};
  for (auto [x, col] : cols) EXPECT_EQ(s.col_at(x), col) << x;
}

TEST(Sheet, CustomAndHiddenRows) {
  Sheet s("S");
  s.rows[2].size = 40.0f;
  s.rows[4].hidden = true;
  s.rows[4].size = 33.0f;  // hidden: no extent whatever its size
  EXPECT_EQ(s.row_top(3), 80.0);
  EXPECT_EQ(s.row_top(5), 100.0);
  EXPECT_EQ(s.row_height(4), 0.0f);
  const std::pair<double, std::uint32_t> cases[] = {{79.9, 2}, {80, 3}, {99, 3}, {100, 5}};
  for (auto [y, row] : cases) EXPECT_EQ(s.row_at(y), row) << y;
  EXPECT_TRUE(s.is_row_hidden(4));
  EXPECT_FALSE(s.is_row_filtered(4));
}

TEST(Sheet, LineRecordBeyondTheSheetStillCounts) {
  Sheet s("S");
  s.cols[20000].size = 10.0f;
  EXPECT_EQ(s.col_at(1e12), 16383u);
  s.rows[5].size = 30.0f;
  EXPECT_EQ(s.row_top(6), 130.0);
}

TEST(Sheet, ZeroDefaultHeight) {
  Sheet s("S");
  s.default_row_height = 0.0f;
  for (double y : {0.0, 5.0, 1e9}) EXPECT_EQ(s.row_at(y), 0u);
}

TEST(Sheet, StyleInheritance) {
  Sheet s("S");
  s.rows[1].style = 7;
  s.cols[2].style = 3;
  s.set_cell(1, 0, Cell::of(Value::number(1), 0));
  EXPECT_EQ(s.style_id(1, 0), 0u);
  EXPECT_EQ(s.style_id(1, 5), 7u);
  EXPECT_EQ(s.style_id(1, 2), 7u);
  s.rows[4].hidden = true;  // a row record without a style does not stop the search
  EXPECT_EQ(s.style_id(4, 2), 3u);
  EXPECT_EQ(s.style_id(9, 9), 0u);
}

TEST(Sheet, ValuesPreferTheCellThenTheSpill) {
  Sheet s("S");
  // An array spilled from A1 over A1:A3; A1's own value is its cell's.
  s.spills.place(CellRef{0, 0}, range(0, 0, 2, 0),
                 std::make_shared<const Array>(Array::column({Value::number(4), Value::number(5), Value::number(6)})));
  EXPECT_TRUE(s.value(0, 0).is_empty());
  s.set_style(1, 0, 4);
  EXPECT_EQ(s.value(1, 0), Value::number(5));
  s.set_cell(2, 0, Cell::with_formula(Formula("A1")));
  EXPECT_TRUE(s.value(2, 0).is_empty());
  ASSERT_NE(s.value_ref(2, 0), nullptr);
  EXPECT_TRUE(s.value_ref(2, 0)->is_empty());
  EXPECT_TRUE(s.value(9, 9).is_empty());
  EXPECT_EQ(s.value_ref(9, 9), nullptr);
}

TEST(Sheet, SetValueKeepsStyleAndDropsFormula) {
  Sheet s("S");
  Cell f = Cell::with_formula(Formula("=1+1"));
  f.style = 5;
  s.set_cell(0, 0, f);
  s.set_value(0, 0, Value::number(1));
  EXPECT_EQ(s.cell(0, 0)->formula, nullptr);
  EXPECT_EQ(s.cell(0, 0)->style, 5u);
  s.set_value(0, 0, Value());
  ASSERT_NE(s.cell(0, 0), nullptr);  // a style-only cell stays
  s.set_value(1, 1, Value::number(1));
  s.set_value(1, 1, Value());
  EXPECT_EQ(s.cell(1, 1), nullptr);
  s.rows[3].style = 7;
  s.set_value(3, 0, Value::number(2));
  EXPECT_EQ(s.cell(3, 0)->style, 7u);
}

TEST(Sheet, SetStyle) {
  Sheet s("S");
  s.set_style(0, 0, 3);
  s.set_style(0, 0, 0);
  EXPECT_EQ(s.cell(0, 0), nullptr);
  s.set_style(1, 1, 0);
  EXPECT_EQ(s.cells.len(), 0u);
  s.set_cell(2, 2, Cell::with_formula(Formula("B1")));
  s.set_style(2, 2, 9);
  EXPECT_NE(s.cell(2, 2)->formula, nullptr);
  EXPECT_EQ(s.cell(2, 2)->style, 9u);
}

TEST(Sheet, PicturesInCells) {
  Sheet s("S");
  Cell f = Cell::with_formula(Formula("A1"));
  f.style = 2;
  s.set_cell(0, 0, f);
  s.set_picture(0, 0, std::make_shared<CellPicture>(CellPicture{{1, 2}, "image/png", "x"}));
  EXPECT_EQ(s.cell(0, 0)->formula, nullptr);
  EXPECT_EQ(s.value(0, 0), Value::error(CellError::Value));
  EXPECT_EQ(s.cell(0, 0)->style, 2u);
  EXPECT_EQ(s.input_text(0, 0), "");
  s.set_style(0, 0, 3);
  EXPECT_EQ(s.cell_pictures.size(), 1u);
  auto removed = s.remove_cell(0, 0);
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->value, Value::error(CellError::Value));
  EXPECT_TRUE(s.cell_pictures.empty());
}

TEST(Sheet, TakeCellsDropsPicturesInRange) {
  Sheet s("S");
  auto pic = std::make_shared<CellPicture>();
  s.set_picture(1, 1, pic);
  s.set_picture(5, 5, pic);
  s.set_value(2, 2, Value::number(1));
  auto taken = s.take_cells(range(0, 0, 3, 3));
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].first, (CellRef{1, 1}));
  EXPECT_EQ(s.cell_pictures.size(), 1u);
  EXPECT_TRUE(s.cell_pictures.contains(CellRef{5, 5}));
}

TEST(Sheet, UsedRangeCountsSpills) {
  Sheet s("S");
  s.spills.place(CellRef{1, 1}, range(1, 1, 9, 2),
                 std::make_shared<const Array>(*Array::make(9, 2, std::vector<Value>(18, Value::number(1)))));
  EXPECT_EQ(s.used_range(), range(1, 1, 9, 2));
  s.set_value(0, 0, Value::number(1));
  EXPECT_EQ(s.used_range(), range(0, 0, 9, 2));
}

TEST(Sheet, MergeAndTableAtTakeTheFirst) {
  Sheet s("S");
  s.merges = {range(0, 0, 2, 2), range(1, 1, 3, 3)};
  EXPECT_EQ(s.merge_at(1, 1), range(0, 0, 2, 2));
  EXPECT_EQ(s.merge_at(3, 3), range(1, 1, 3, 3));
  EXPECT_EQ(s.merge_at(5, 5), std::nullopt);
  features::Table a, b;
  a.range = range(0, 0, 5, 5);
  b.range = range(0, 0, 9, 9);
  s.tables = {a, b};
  EXPECT_EQ(s.table_at(1, 1), &s.tables[0]);
  EXPECT_EQ(s.table_at(7, 7), &s.tables[1]);
  EXPECT_EQ(s.table_at(10, 10), nullptr);
}

TEST(Sheet, FilterButtonSpace) {
  Sheet s("S");
  s.autofilter.emplace();
  s.autofilter->range = range(0, 0, 9, 2);
  const std::pair<std::uint16_t, float> zooms[] = {
      {100, 16.666666f}, {400, 16.666666f}, {50, 33.333332f}, {5, 166.66666f}, {0, 166.66666f}};
  for (auto [zoom, room] : zooms) {
    s.zoom = zoom;
    EXPECT_FLOAT_EQ(s.filter_button_space(0, 1), room) << zoom;
  }
  EXPECT_EQ(s.filter_button_space(1, 1), 0.0f);
  EXPECT_EQ(s.filter_button_space(0, 3), 0.0f);
  Sheet t("T");
  features::Table table;
  table.range = range(0, 0, 5, 2);
  table.header_row = false;
  t.tables.push_back(table);
  EXPECT_EQ(t.filter_button_space(0, 0), 0.0f);
}

TEST(Sheet, FilteredRows) {
  Sheet s("S");
  s.autofilter.emplace();
  s.autofilter->range = range(0, 0, 9, 2);
  s.rows[0].hidden = true;
  s.rows[3].hidden = true;
  EXPECT_FALSE(s.is_row_filtered(3));
  s.autofilter->criteria.push_back(criterion());
  EXPECT_TRUE(s.is_row_filtered(3));
  EXPECT_FALSE(s.is_row_filtered(0));

  Sheet t("T");
  features::Table table;
  table.range = range(10, 0, 20, 2);
  table.totals_row = true;
  table.filter.push_back(criterion());
  t.tables.push_back(table);
  t.rows[12].hidden = true;
  t.rows[20].hidden = true;
  EXPECT_TRUE(t.is_row_filtered(12));
  EXPECT_FALSE(t.is_row_filtered(20));

  // Ranges read near the sheet's end never wrap round to row 0.
  Sheet u("U");
  u.autofilter.emplace();
  u.autofilter->range = RangeRef::as_written(CellRef{0xFFFFFFFF, 0}, CellRef{0xFFFFFFFF, 2});
  u.autofilter->criteria.push_back(criterion());
  features::Table last;
  last.range = RangeRef::as_written(CellRef{0xFFFFFFFF, 0}, CellRef{0xFFFFFFFF, 2});
  last.filter.push_back(criterion());
  u.tables.push_back(last);
  u.rows[0].hidden = true;
  EXPECT_FALSE(u.is_row_filtered(0));
}

TEST(Sheet, CopySharesBandsAndPictures) {
  Sheet a("S");
  a.set_value(0, 0, Value::number(1));
  a.set_picture(3, 3, std::make_shared<CellPicture>());
  Sheet b = a;
  EXPECT_EQ(a.cells.bands()[0].second, b.cells.bands()[0].second);
  EXPECT_EQ(a.cell_pictures.begin()->second, b.cell_pictures.begin()->second);
  b.set_value(0, 0, Value::number(2));
  EXPECT_EQ(a.value(0, 0), Value::number(1));
  EXPECT_EQ(b.value(0, 0), Value::number(2));
}

TEST(Cell, InputText) {
  Cell f = Cell::with_formula(Formula("=SUM(A1)"));
  f.value = Value::error(CellError::Div0);
  EXPECT_EQ(f.input_text(), "=SUM(A1)");
  EXPECT_EQ(Cell::of(Value::text("=x")).input_text(), "=x");
  EXPECT_EQ(Cell::of(Value(), 3).input_text(), "");
  EXPECT_EQ(Cell::of(Value::boolean(true)).input_text(), "TRUE");
  EXPECT_EQ(Cell::of(Value::number(1.5)).input_text(), "1.5");
  EXPECT_EQ(Cell::of(Value::error(CellError::Div0)).input_text(), "#DIV/0!");
}

TEST(Formula, StripsOneEquals) {
  EXPECT_EQ(Formula("=A1+1"), Formula("A1+1"));
  Cell c = Cell::with_formula(Formula("A1"));
  EXPECT_TRUE(c.value.is_empty());
  EXPECT_EQ(c.style, 0u);
  EXPECT_EQ(Formula::stored("=A1").text, "=A1");
}

}  // namespace
}  // namespace tabulex_model::sheet

namespace tabulex_model::cell {
namespace {

TEST(Formula, BuiltFromTextKeepsThePrintedTextAndTree) {
  Formula typed("=sum( a1 ,2)");
  EXPECT_EQ(typed.text, "SUM(A1,2)");
  ASSERT_NE(typed.parsed, nullptr);
  EXPECT_EQ(typed, Formula("sum(A1, 2)"));
  EXPECT_EQ(typed.expr_arc(), typed.parsed);
  auto copy = typed.expr();
  ASSERT_TRUE(copy);
  EXPECT_EQ(*copy, *typed.parsed);
  EXPECT_EQ(Formula::from_expr(*copy), typed);
  // Read from a file: same text, no tree, so unequal; parses on request.
  Formula stored = Formula::stored("SUM(A1,2)");
  EXPECT_FALSE(stored == typed);
  EXPECT_TRUE(stored.expr());
  EXPECT_EQ(stored.parsed, nullptr);
  EXPECT_NE(stored.expr_arc(), nullptr);
}

TEST(Formula, TextThatDoesNotParse) {
  Formula bad("=1+");
  EXPECT_EQ(bad.text, "1+");
  EXPECT_EQ(bad.parsed, nullptr);
  EXPECT_FALSE(bad.expr());
  EXPECT_EQ(bad.expr_arc(), nullptr);
  Formula stored = Formula::stored("=1+");
  EXPECT_EQ(stored.text, "=1+");  // kept exactly as read
  EXPECT_FALSE(stored.expr());
}

}  // namespace
}  // namespace tabulex_model::cell
