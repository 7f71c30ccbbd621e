// Locked cells, arrays and row heights through the edit transaction.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/checks.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using namespace tabulex_engine;
using namespace tabulex_engine::cmd;
using nlohmann::json;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::Value;
using tabulex_model::cell::Cell;

const std::string LOCKED = "The cell or chart you're trying to change is on a protected sheet.";

Session protected_book() {
  Session s;
  tabulex_model::workbook::Workbook wb;
  auto* sheet = wb.sheet_mut(0);
  sheet->protection = tabulex_model::features::SheetProtection{};
  sheet->set_value(0, 0, Value::number(1));
  s.add_document(DocState::create(std::move(wb), std::nullopt, "Book1"));
  return s;
}

TEST(Checks, LockedCellsRefuseContentChanges) {
  auto s = protected_book();
  const auto wb = s.docs[0].wb;
  EXPECT_EQ(s.run("cell.set", {{"cell", "B2"}, {"input", "x"}}).error(), LOCKED);
  EXPECT_EQ(s.docs[0].wb, wb);
  // The same content again, or a new style only, passes the transaction's check.
  EXPECT_TRUE(edit_transaction(s, [](Ctx& ctx) -> Result<void> {
    (*ctx.sheet_mut(0))->set_cell(0, 0, Cell::of(Value::number(1), 1));
    return {};
  }));
}

TEST(Checks, ARenameCannotHideAChange) {
  auto s = protected_book();
  auto r = edit_transaction(s, [](Ctx& ctx) -> Result<void> {
    auto sheet = ctx.sheet_mut(0);
    (*sheet)->name = "Other";
    (*sheet)->set_value(0, 0, Value::number(2));
    return {};
  });
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), LOCKED);
  EXPECT_EQ(s.docs[0].wb->sheets[0]->name, "Sheet1");
}

TEST(Checks, EditRangesWithPasswords) {
  auto s = protected_book();
  auto wb = *s.docs[0].wb;
  auto* sheet = wb.sheet_mut(0);
  tabulex_model::features::EditRange budget;
  budget.title = "Budget";
  budget.ranges = {*RangeRef::parse("B2")};
  budget.password = tabulex_model::password::PasswordHash{tabulex_model::password::Legacy{0xCE4B}};
  sheet->edit_ranges.push_back(budget);
  s.docs[0].wb = std::make_shared<const tabulex_model::workbook::Workbook>(wb);
  EXPECT_EQ(
      s.run("cell.set", {{"cell", "B2"}, {"input", "1"}}).error(),
      "The range \"Budget\" needs its password before it can be changed (Review \xE2\x80\xBA Allow Edit Ranges).");
  s.docs[0].unlocked_ranges.emplace_back("Sheet1", "Budget");
  EXPECT_TRUE(s.run("cell.set", {{"cell", "B2"}, {"input", "1"}}));
}

TEST(Checks, PartOfAnArray) {
  Session s;
  ASSERT_TRUE(s.run("file.new", nullptr));
  // An array block B1:B3 as a recalculation leaves it.
  ASSERT_TRUE(edit_transaction(s, [](Ctx& ctx) -> Result<void> {
    auto sheet = *ctx.sheet_mut(0);
    auto f = tabulex_model::cell::Formula::stored("A1:A3", RangeRef::parse("B1:B3"));
    sheet->set_cell(0, 1, Cell::with_formula(f));
    sheet->spills.place({0, 1}, *RangeRef::parse("B1:B3"),
                        std::make_shared<const tabulex_core::value::Array>(tabulex_core::value::Array::column(
                            {Value::number(0), Value::number(1), Value::number(2)})));
    return {};
  }));
  EXPECT_EQ(s.run("cell.set", {{"cell", "B2"}, {"input", "5"}}).error(), "You can't change part of an array.");
  EXPECT_TRUE(s.run("cell.set", {{"cell", "B2"}, {"input", ""}}));
}

TEST(Checks, SameContent) {
  const Cell a = Cell::of(Value::number(0.0));
  const Cell b = Cell::of(Value::number(-0.0), 3);
  EXPECT_TRUE(same_content(&a, &b));
  EXPECT_TRUE(same_content(nullptr, nullptr));
  const Cell empty = Cell::of(Value(), 2);
  EXPECT_TRUE(same_content(&empty, nullptr));
  const Cell f1 = Cell::with_formula(tabulex_model::cell::Formula::stored("A1"));
  const Cell f2 = Cell::with_formula(tabulex_model::cell::Formula::stored("A1", RangeRef::parse("B1:B2")));
  EXPECT_FALSE(same_content(&f1, &f2));
}

TEST(Checks, RowHeights) {
  tabulex_model::workbook::Workbook wb;
  const auto big = wb.styles.derive(0, [](auto& st) { st.font.size = 14.0f; });
  const auto wrap = wb.styles.derive(0, [](auto& st) { st.align.wrap = true; });
  auto* sheet = wb.sheet_mut(0);
  sheet->set_cell(0, 0, Cell::of(Value::text("x"), big));
  sheet->set_cell(1, 0, Cell::of(Value::text("x")));
  sheet->set_cell(2, 0, Cell::of(Value::text("a long text that wraps"), wrap));
  sheet->cols[0].hidden = true;
  sheet->cols[0].size = 0.0f;
  sheet->rows[3].custom = true;
  sheet->rows[3].size = 99.0f;
  sheet->set_cell(3, 0, Cell::of(Value::text("x"), big));
  for (std::uint32_t r = 0; r < 4; ++r) auto_row_height(wb, 0, r);
  const auto& s = *wb.sheets[0];
  EXPECT_NEAR(*s.rows.at(0).size, 20.0f * 14.0f / 11.0f, 1e-4);
  EXPECT_FALSE(s.rows.contains(1));
  EXPECT_EQ(*s.rows.at(2).size, 546.0f);
  EXPECT_EQ(*s.rows.at(3).size, 99.0f);
}

TEST(Checks, TwoLinesAskForFortyOne) {
  tabulex_model::workbook::Workbook wb;
  wb.sheet_mut(0)->set_cell(0, 0, Cell::of(Value::text("a\nb")));
  auto_row_height(wb, 0, 0);
  EXPECT_EQ(*wb.sheets[0]->rows.at(0).size, 41.0f);
}

}  // namespace
