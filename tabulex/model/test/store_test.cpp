#include "tabulex/model/store.hpp"

#include <gtest/gtest.h>

namespace tabulex_model::store {
namespace {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::Value;

Cell num(double x, style::StyleId style = 0) { return Cell::of(Value::number(x), style); }

std::vector<CellRef> walk(const Walk& w) {
  std::vector<CellRef> out;
  for (auto item : w) out.push_back(item.at);
  return out;
}

RangeRef range(std::uint32_t r1, std::uint32_t c1, std::uint32_t r2, std::uint32_t c2) {
  return RangeRef(CellRef{r1, c1}, CellRef{r2, c2});
}

TEST(CellStore, SetOfNothingStoresNothing) {
  CellStore s;
  s.set(0, 0, Cell{});
  EXPECT_EQ(s.len(), 0u);
  EXPECT_TRUE(s.bands().empty());
}

TEST(CellStore, StyleOnlyCellIsStoredButNotOccupied) {
  CellStore s;
  s.set(2, 2, Cell::of(Value(), 3));
  EXPECT_EQ(s.len(), 1u);
  ASSERT_NE(s.get(2, 2), nullptr);
  EXPECT_EQ(s.get(2, 2)->style, 3u);
  EXPECT_FALSE(s.has(2, 2));
}

TEST(CellStore, ReplaceKeepsCountAndRemoveDropsRowAndBand) {
  CellStore s;
  s.set(5, 1, num(1));
  s.set(5, 1, num(2));
  EXPECT_EQ(s.len(), 1u);
  EXPECT_EQ(s.get(5, 1)->value, Value::number(2));
  s.set(5, 1, Cell{});
  EXPECT_EQ(s.len(), 0u);
  EXPECT_TRUE(s.bands().empty());
}

TEST(CellStore, BandsHold64Rows) {
  CellStore s;
  for (std::uint32_t row : {63u, 64u, 127u, 1048575u}) s.set(row, 0, num(row));
  ASSERT_EQ(s.bands().size(), 3u);
  EXPECT_EQ(s.bands()[0].first, 0u);
  EXPECT_EQ(s.bands()[1].first, 1u);
  EXPECT_EQ(s.bands()[2].first, 16383u);
  EXPECT_EQ(s.bands()[1].second->rows().size(), 2u);
}

TEST(CellStore, CopySharesBandsUntilOneChanges) {
  CellStore a;
  a.set(0, 0, num(1));
  a.set(100, 0, num(2));
  CellStore b = a;
  b.set(0, 0, num(9));
  EXPECT_EQ(a.get(0, 0)->value, Value::number(1));
  EXPECT_EQ(b.get(0, 0)->value, Value::number(9));
  EXPECT_NE(a.bands()[0].second, b.bands()[0].second);
  EXPECT_EQ(a.bands()[1].second, b.bands()[1].second);
  // Misses never copy.
  EXPECT_FALSE(b.remove(100, 5));
  EXPECT_EQ(b.get_mut(100, 5), nullptr);
  EXPECT_EQ(a.bands()[1].second, b.bands()[1].second);
}

TEST(CellStore, GetMutKeepsEmptiedCell) {
  CellStore s;
  s.set(1, 1, num(1, 2));
  Cell* c = s.get_mut(1, 1);
  ASSERT_NE(c, nullptr);
  *c = Cell{};
  EXPECT_NE(s.get(1, 1), nullptr);
  EXPECT_EQ(s.len(), 1u);
  EXPECT_FALSE(s.has(1, 1));
}

TEST(CellStore, RowWalksColumnSpan) {
  CellStore s;
  for (std::uint32_t c : {5u, 1u, 3u}) s.set(4, c, num(c));
  std::vector<std::uint32_t> cols;
  for (auto [col, cell] : s.row(4, 0, 16383)) cols.push_back(col);
  EXPECT_EQ(cols, (std::vector<std::uint32_t>{1, 3, 5}));
  EXPECT_EQ(s.row(4, 2, 3).size(), 1u);
  EXPECT_TRUE(s.row(9, 0, 16383).empty());
}

TEST(CellStore, WalksAreRowMajorAndTouchOnlyTheSpan) {
  CellStore s;
  EXPECT_TRUE(walk(s.iter()).empty());
  s.set(64, 0, num(1));
  s.set(63, 7, num(2));
  s.set(63, 2, num(3));
  s.set(500, 1, num(4));
  EXPECT_EQ(walk(s.iter()), (std::vector<CellRef>{{63, 2}, {63, 7}, {64, 0}, {500, 1}}));
  EXPECT_EQ(walk(s.iter_range(range(60, 0, 70, 16383))), (std::vector<CellRef>{{63, 2}, {63, 7}, {64, 0}}));
  EXPECT_EQ(walk(s.iter_range(range(0, 3, 1048575, 5))), std::vector<CellRef>{});
  EXPECT_EQ(walk(s.iter_range(range(0, 3, 1048575, 7))), (std::vector<CellRef>{{63, 7}}));
}

TEST(CellStore, WalkCanStopEarly) {
  CellStore s;
  for (std::uint32_t r = 0; r < 200; ++r) s.set(r, 0, num(r));
  int seen = 0;
  for (auto item : s.iter()) {
    if (item.at.row == 3) break;
    ++seen;
  }
  EXPECT_EQ(seen, 3);
}

TEST(CellStore, UsedRange) {
  CellStore s;
  EXPECT_EQ(s.used_range(), std::nullopt);
  s.set(7, 3, Cell::of(Value(), 1));
  EXPECT_EQ(s.used_range(), range(7, 3, 7, 3));
  CellStore t;
  t.set(5, 9, num(1));
  t.set(200, 1, num(1));
  EXPECT_EQ(t.used_range(), range(5, 1, 200, 9));
}

TEST(CellStore, TakeRange) {
  CellStore s;
  s.set(2, 2, num(1));
  s.set(2, 5, num(2));
  s.set(3, 3, num(3));
  CellStore copy = s;
  auto taken = s.take_range(range(2, 2, 3, 3));
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].first, (CellRef{2, 2}));
  EXPECT_EQ(taken[1].first, (CellRef{3, 3}));
  EXPECT_EQ(taken[1].second.value, Value::number(3));
  EXPECT_EQ(s.len(), 1u);
  EXPECT_NE(s.get(2, 5), nullptr);
  EXPECT_EQ(copy.len(), 3u);
  EXPECT_NE(copy.get(3, 3), nullptr);
  EXPECT_TRUE(s.take_range(range(100, 0, 200, 5)).empty());
}

struct ShiftCase {
  const char* name;
  std::vector<CellRef> cells;  // each holds its own index as a number
  std::function<void(CellStore&)> shift;
  std::vector<std::pair<CellRef, int>> expect;
};

TEST(CellStore, Shifts) {
  const ShiftCase cases[] = {
      {"rows down, last falls off",
       {{9, 0}, {10, 0}, {1048574, 0}},
       [](CellStore& s) { s.shift_rows(10, 3); },
       {{{9, 0}, 0}, {{13, 0}, 1}}},
      {"cols left replaces",
       {{0, 3}, {0, 5}, {0, 6}},
       [](CellStore& s) { s.shift_cols(5, -2); },
       {{{0, 3}, 1}, {{0, 4}, 2}}},
      {"col off the left edge", {{0, 0}, {0, 1}}, [](CellStore& s) { s.shift_cols(0, -1); }, {{{0, 0}, 1}}},
      {"rows in cols",
       {{10, 1}, {10, 2}, {10, 4}, {11, 3}, {10, 5}, {9, 2}},
       [](CellStore& s) { s.shift_rows_in_cols(2, 4, 10, 1); },
       {{{9, 2}, 5}, {{10, 1}, 0}, {{10, 5}, 4}, {{11, 2}, 1}, {{11, 4}, 2}, {{12, 3}, 3}}},
      {"cols in rows, bounds high first",
       {{2, 0}, {3, 0}, {8, 1}, {9, 0}},
       [](CellStore& s) { s.shift_cols_in_rows(8, 3, 0, 1); },
       {{{2, 0}, 0}, {{3, 1}, 1}, {{8, 2}, 2}, {{9, 0}, 3}}},
      {"rows across bands",
       {{0, 0}, {63, 1}, {200, 2}},
       [](CellStore& s) { s.shift_rows(0, 1); },
       {{{1, 0}, 0}, {{64, 1}, 1}, {{201, 2}, 2}}},
      {"rows up into a gap",
       {{0, 0}, {70, 1}, {130, 2}},
       [](CellStore& s) { s.shift_rows(70, -69); },
       {{{0, 0}, 0}, {{1, 1}, 1}, {{61, 2}, 2}}},
  };
  for (const auto& c : cases) {
    CellStore s;
    for (std::size_t i = 0; i < c.cells.size(); ++i) s.set(c.cells[i].row, c.cells[i].col, num(double(i)));
    c.shift(s);
    std::vector<std::pair<CellRef, int>> got;
    for (auto item : s.iter()) got.emplace_back(item.at, int(item.cell.value.as_number()));
    EXPECT_EQ(got, c.expect) << c.name;
    EXPECT_EQ(s.len(), c.expect.size()) << c.name;
    for (const auto& [at, v] : c.expect) EXPECT_NE(s.get(at.row, at.col), nullptr) << c.name;
  }
}

TEST(CellStore, ShiftSelectingNothingCopiesNothing) {
  CellStore a;
  a.set(1, 1, num(1));
  CellStore b = a;
  b.shift_rows(10, 5);
  EXPECT_EQ(a.bands()[0].second, b.bands()[0].second);
}

TEST(CellStore, DiffSkipsSharedBands) {
  CellStore a;
  EXPECT_TRUE(a.diff(CellStore{}).empty());
  a.set(0, 5, num(1));
  a.set(300, 0, num(1));
  CellStore b = a;
  EXPECT_TRUE(a.diff(b).empty());
  b.set(0, 5, num(2));
  b.set(0, 1, num(3));
  EXPECT_EQ(b.diff(a), (std::vector<CellRef>{{0, 1}, {0, 5}}));
  EXPECT_EQ(a.diff(b), (std::vector<CellRef>{{0, 5}, {0, 1}}));
  CellStore c = a;
  c.set(300, 0, num(1, 4));  // style only differs
  EXPECT_EQ(a.diff(c), (std::vector<CellRef>{{300, 0}}));
}

TEST(CellStore, DiffSeesFormulaWithoutTree) {
  CellStore a, b;
  a.set(0, 0, Cell::with_formula(cell::Formula::stored("A1+1")));
  b.set(0, 0, Cell::with_formula(cell::Formula::stored("A1+1")));
  EXPECT_TRUE(a.diff(b).empty());
  b.set(0, 0, Cell::with_formula(cell::Formula::stored("A1+2")));
  EXPECT_EQ(a.diff(b).size(), 1u);
}

}  // namespace
}  // namespace tabulex_model::store
