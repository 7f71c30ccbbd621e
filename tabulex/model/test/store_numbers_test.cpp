// The bands' number columns and bounds against the cells they describe,
// after every kind of change a store goes through.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <string>

#include "support/json/json.hpp"
#include "tabulex/model/store.hpp"
#include "tabulex/model/store_json.hpp"
#include "tabulex/model/store_numbers.hpp"

namespace tabulex_model::store {
namespace {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::CellError;
using tabulex_core::value::Value;

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Every band with room for a number column has one, coding each cell as
// code_of does (the cell get_mut lent out excepted until the next change),
// and its bounds hold every cell.
void expect_in_step(const CellStore& s, const std::string& what) {
  for (const auto& [index, band] : s.bands()) {
    EXPECT_EQ(band->has_numbers(), band->size() <= Band::NUMBERS_MAX) << what << ", band " << index;
    const Band::Bounds& b = band->bounds();
    for (std::size_t i = 0; i < band->rows().size(); ++i) {
      const std::uint32_t row = band->rows()[i].row;
      for (std::size_t p = band->row_begin(i); p < band->rows()[i].end; ++p) {
        const std::uint32_t col = band->cols()[p];
        EXPECT_TRUE(b.first_row <= row && row <= b.last_row && b.first_col <= col && col <= b.last_col)
            << what << " at " << row << "," << col;
        if (!band->has_numbers() || s.unsettled() == CellRef{row, col}) continue;
        EXPECT_EQ(bits(band->numbers()[p]), bits(numbers::code_of(band->cells()[p])))
            << what << " at " << row << "," << col;
      }
    }
  }
}

Cell num(double x) { return Cell::of(Value::number(x)); }

// A store of mixed cells: numbers in A, texts in B, errors and formulas
// here and there, a style-only cell.
CellStore mixed() {
  CellStore s;
  for (std::uint32_t r = 0; r < 300; ++r) s.set(r, 0, num(r * 0.5));
  for (std::uint32_t r = 0; r < 300; r += 7) s.set(r, 1, Cell::of(Value::text("t" + std::to_string(r))));
  s.set(10, 2, Cell::of(Value::error(CellError::Div0)));
  s.set(11, 2, Cell::with_formula(cell::Formula::stored("A1+1")));
  s.set(12, 2, Cell::of(Value(), 4));
  s.set(13, 2, Cell::of(Value::boolean(true)));
  s.set(14, 2, num(std::nan("")));
  return s;
}

TEST(StoreNumbers, CodesTellWhatATotalDoesWithACell) {
  EXPECT_EQ(bits(numbers::code_of(num(2.5))), bits(2.5));
  EXPECT_EQ(bits(numbers::code_of(num(-0.0))), bits(-0.0));
  for (const Cell& skip : {Cell::of(Value::text("x")), Cell::of(Value::boolean(false)), Cell::of(Value(), 3)})
    EXPECT_TRUE(numbers::is_skip(numbers::code_of(skip)));
  for (const Cell& look :
       {Cell::of(Value::error(CellError::NA)), num(std::nan("")), Cell::with_formula(cell::Formula::stored("1"))}) {
    const double code = numbers::code_of(look);
    EXPECT_FALSE(numbers::is_number(code));
    EXPECT_FALSE(numbers::is_skip(code));
  }
  // A formula is looked at whatever value it holds.
  Cell computed = Cell::with_formula(cell::Formula::stored("1"));
  computed.value = Value::number(1);
  EXPECT_FALSE(numbers::is_number(numbers::code_of(computed)));
}

TEST(StoreNumbers, StayInStepThroughEveryChange) {
  struct Change {
    const char* name;
    std::function<void(CellStore&)> apply;
  };
  const std::vector<Change> changes = {
      {"number replaced by text", [](CellStore& s) { s.set(5, 0, Cell::of(Value::text("five"))); }},
      {"text replaced by number", [](CellStore& s) { s.set(7, 1, num(7)); }},
      {"number replaced by formula", [](CellStore& s) { s.set(6, 0, Cell::with_formula(cell::Formula::stored("1"))); }},
      {"formula replaced by number", [](CellStore& s) { s.set(11, 2, num(11)); }},
      {"error replaced by nothing", [](CellStore& s) { s.set(10, 2, Cell{}); }},
      {"new cell in a new row", [](CellStore& s) { s.set(400, 9, num(4)); }},
      {"new cell between others", [](CellStore& s) { s.set(20, 1, num(-3)); }},
      {"remove", [](CellStore& s) { s.remove(8, 0); }},
      {"remove a whole row", [](CellStore& s) { s.remove(9, 0); }},
      {"get_mut then set",
       [](CellStore& s) {
         s.get_mut(3, 0)->value = Value::text("three");
         s.set(0, 5, num(1));
       }},
      {"get_mut then get_mut",
       [](CellStore& s) {
         s.get_mut(3, 0)->value = Value::error(CellError::Ref);
         s.get_mut(4, 0)->formula = std::make_shared<const cell::Formula>(cell::Formula::stored("2"));
         s.get_mut(200, 0);
       }},
      {"get_mut then shift",
       [](CellStore& s) {
         s.get_mut(2, 0)->value = Value::number(std::nan(""));
         s.shift_rows(1, 3);
       }},
      {"get_mut then remove elsewhere",
       [](CellStore& s) {
         *s.get_mut(13, 2) = num(13);
         s.remove(299, 0);
       }},
      {"get_mut on a shared band, then set",
       [](CellStore& s) {
         CellStore copy = s;
         s.get_mut(1, 0)->value = Value::text("one");
         s.set(0, 7, num(7));
         expect_in_step(copy, "the copy");
         EXPECT_EQ(bits(copy.bands()[0].second->numbers()[copy.bands()[0].second->find(1, 0)]), bits(0.5));
       }},
      {"copy, then change the copy",
       [](CellStore& s) {
         CellStore copy = s;
         copy.set(1, 0, Cell::of(Value::text("one")));
         expect_in_step(copy, "the copy");
       }},
      {"formulas given and taken",
       [](CellStore& s) {
         s.set_formulas({{CellRef{2, 0}, std::make_shared<const cell::Formula>(cell::Formula::stored("1"))},
                         {CellRef{11, 2}, nullptr},
                         {CellRef{290, 0}, std::make_shared<const cell::Formula>(cell::Formula::stored("2"))}});
       }},
      {"values given, a shared band left to its other holder",
       [](CellStore& s) {
         CellStore copy = s;
         s.set_values({{CellRef{2, 0}, Value::text("two")},
                       {CellRef{3, 0}, Value::number(33)},
                       {CellRef{7, 9}, Value::number(1)},  // not stored: skipped
                       {CellRef{290, 0}, Value::error(CellError::Div0)}});
         EXPECT_FALSE(s.get(7, 9));
         EXPECT_EQ(s.get(3, 0)->value.as_number(), 33);
         expect_in_step(copy, "the copy");
         EXPECT_NE(copy.get(3, 0)->value, Value::number(33));
       }},
      {"insert rows", [](CellStore& s) { s.shift_rows(50, 70); }},
      {"delete rows", [](CellStore& s) { s.shift_rows(10, -65); }},
      {"insert columns", [](CellStore& s) { s.shift_cols(1, 2); }},
      {"delete columns", [](CellStore& s) { s.shift_cols(0, -1); }},
      {"shift within columns", [](CellStore& s) { s.shift_rows_in_cols(0, 1, 30, 5); }},
      {"shift within rows", [](CellStore& s) { s.shift_cols_in_rows(0, 100, 1, 1); }},
      {"take a range",
       [](CellStore& s) {
         s.take_range(RangeRef(CellRef{5, 0}, CellRef{150, 1}));
       }},
      {"band grows past the column's limit",
       [](CellStore& s) {
         for (std::uint32_t r = 0; r < 64; ++r)
           for (std::uint32_t c = 3; c < 13; ++c) s.set(r, c, num(r + c));
       }},
      {"band grows past the limit, then shrinks back",
       [](CellStore& s) {
         for (std::uint32_t r = 64; r < 128; ++r)
           for (std::uint32_t c = 3; c < 13; ++c) s.set(r, c, num(r + c));
         for (std::uint32_t r = 64; r < 128; ++r)
           for (std::uint32_t c = 5; c < 13; ++c) s.remove(r, c);
       }},
      {"wide band cut by a take",
       [](CellStore& s) {
         for (std::uint32_t c = 0; c < 600; ++c) s.set(130, c, num(c));
         s.take_range(RangeRef(CellRef{130, 100}, CellRef{130, 599}));
       }},
  };
  for (const Change& change : changes) {
    CellStore s = mixed();
    expect_in_step(s, std::string("before ") + change.name);
    change.apply(s);
    expect_in_step(s, change.name);
  }
}

TEST(StoreNumbers, ColumnsComeFromThePoolCopiesIncluded) {
  CellStore s = mixed();
  CellStore copy = s;
  copy.set(0, 3, num(1));  // copies band 0 for `copy`
  for (const CellStore* store : {&s, &copy}) {
    for (const auto& [index, band] : store->bands())
      EXPECT_EQ(band->numbers().get_allocator().resource(), numbers::column_pool()) << index;
  }
  EXPECT_NE(copy.bands()[0].second, s.bands()[0].second);
}

TEST(StoreNumbers, LentCellIsNamedUntilTheNextChange) {
  CellStore s = mixed();
  EXPECT_EQ(s.unsettled(), std::nullopt);
  EXPECT_EQ(s.get_mut(500, 0), nullptr);
  EXPECT_EQ(s.unsettled(), std::nullopt);
  s.get_mut(3, 0)->value = Value::text("x");
  EXPECT_EQ(s.unsettled(), (CellRef{3, 0}));
  CellStore copy = s;
  EXPECT_EQ(copy.unsettled(), (CellRef{3, 0}));
  s.set(0, 9, num(1));
  EXPECT_EQ(s.unsettled(), std::nullopt);
  expect_in_step(s, "after the change");
}

TEST(StoreNumbers, ReadFromAFile) {
  CellStore s = mixed();
  s.remove(14, 2);  // JSON has no NaN
  for (std::uint32_t c = 0; c < 600; ++c) s.set(640, c, num(c));
  std::string json;
  ASSERT_TRUE(support::json::write_to(json, s));
  auto back = support::json::from_bytes<CellStore>(json);
  ASSERT_TRUE(back);
  expect_in_step(*back, "read back");
}

}  // namespace
}  // namespace tabulex_model::store
