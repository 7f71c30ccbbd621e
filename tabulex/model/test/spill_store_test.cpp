// The per-anchor spill store: lookups at and around area edges, walks over
// ranges checked against a cell-by-cell reference, removal and copies.
#include "tabulex/model/spill_store.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace tabulex_model::sheet {
namespace {

RangeRef range(std::uint32_t r1, std::uint32_t c1, std::uint32_t r2, std::uint32_t c2) {
  return RangeRef(CellRef{r1, c1}, CellRef{r2, c2});
}

// An array over `area` whose element at (r, c) is the number 1000 * r + c of the sheet cell.
std::shared_ptr<const Array> numbered(const RangeRef& area) {
  std::vector<Value> values;
  for (std::uint64_t r = area.start.row; r <= area.end.row; ++r)
    for (std::uint64_t c = area.start.col; c <= area.end.col; ++c) values.push_back(Value::number(1000.0 * r + c));
  return std::make_shared<const Array>(
      *Array::make(area.end.row - area.start.row + 1, area.end.col - area.start.col + 1, std::move(values)));
}

void place(SpillStore& s, const RangeRef& area) { s.place(area.start, area, numbered(area)); }

struct LookupCase {
  CellRef at;
  std::optional<CellRef> anchor;
  bool has_value;
};

TEST(SpillStore, LookupsInsideOutsideAndAtEdges) {
  SpillStore s;
  place(s, range(2, 1, 4, 3));          // B3:D5
  place(s, range(63, 5, 64, 5));        // F64:F65, across a block boundary
  place(s, range(0, 10, 199'999, 10));  // K1:K200000
  const CellRef b3{2, 1}, f64{63, 5}, k1{0, 10};
  const LookupCase cases[] = {
      {{2, 1}, b3, false},  // the anchor: its own cell holds its value
      {{2, 2}, b3, true},
      {{4, 3}, b3, true},
      {{4, 1}, b3, true},
      {{2, 3}, b3, true},
      {{1, 1}, {}, false},
      {{5, 1}, {}, false},
      {{2, 0}, {}, false},
      {{2, 4}, {}, false},
      {{63, 5}, f64, false},
      {{64, 5}, f64, true},
      {{65, 5}, {}, false},
      {{62, 5}, {}, false},
      {{64, 4}, {}, false},
      {{0, 10}, k1, false},
      {{199'999, 10}, k1, true},
      {{200'000, 10}, {}, false},
      {{1'048'575, 16'383}, {}, false},
  };
  for (const LookupCase& c : cases) {
    EXPECT_EQ(s.anchor_at(c.at), c.anchor) << c.at.a1();
    const Value* v = s.value_at(c.at);
    ASSERT_EQ(v != nullptr, c.has_value) << c.at.a1();
    if (v) EXPECT_EQ(*v, Value::number(1000.0 * c.at.row + c.at.col)) << c.at.a1();
  }
  EXPECT_TRUE(s.any_value_in(range(4, 3, 9, 9)));
  EXPECT_FALSE(s.any_value_in(range(2, 0, 2, 1)));  // meets B3:D5 only at its anchor
  EXPECT_FALSE(s.any_value_in(range(5, 0, 62, 9)));
  EXPECT_TRUE(s.any_value_in(range(1'000, 0, 1'000, 16'383)));
}

TEST(SpillStore, RemoveAndReplace) {
  SpillStore s;
  place(s, range(0, 0, 99, 0));
  EXPECT_EQ(s.remove(CellRef{0, 1}), std::nullopt);
  place(s, range(0, 0, 1, 1));  // the anchor's new, smaller area replaces the old
  EXPECT_EQ(s.areas().size(), 1u);
  EXPECT_EQ(s.anchor_at(CellRef{50, 0}), std::nullopt);
  EXPECT_NE(s.value_at(CellRef{1, 1}), nullptr);
  EXPECT_EQ(s.remove(CellRef{0, 0}), range(0, 0, 1, 1));
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(s.anchor_at(CellRef{1, 1}), std::nullopt);
  EXPECT_FALSE(s.any_value_in(range(0, 0, 1'048'575, 16'383)));
}

TEST(SpillStore, CopiesAreIndependent) {
  SpillStore a;
  place(a, range(0, 0, 9, 0));
  SpillStore b = a;
  EXPECT_EQ(a, b);
  place(b, range(0, 2, 0, 4));
  b.remove(CellRef{0, 0});
  EXPECT_EQ(a.anchor_at(CellRef{5, 0}), CellRef(0, 0));
  EXPECT_EQ(a.anchor_at(CellRef{0, 3}), std::nullopt);
  EXPECT_EQ(b.anchor_at(CellRef{5, 0}), std::nullopt);
  EXPECT_EQ(b.anchor_at(CellRef{0, 3}), CellRef(0, 2));
  EXPECT_FALSE(a == b);
  // Equal areas with equal spilled values compare equal, whatever the anchors' elements.
  SpillStore c, d;
  c.place(CellRef{0, 0}, range(0, 0, 1, 0),
          std::make_shared<const Array>(Array::column({Value::number(1), Value::number(2)})));
  d.place(CellRef{0, 0}, range(0, 0, 1, 0),
          std::make_shared<const Array>(Array::column({Value::number(9), Value::number(2)})));
  EXPECT_EQ(c, d);
  d.place(CellRef{0, 0}, range(0, 0, 1, 0),
          std::make_shared<const Array>(Array::column({Value::number(1), Value::number(3)})));
  EXPECT_FALSE(c == d);
}

// Random disjoint areas, many and few, against a map of every spilled cell.
TEST(SpillStore, WalksMatchACellByCellReference) {
  for (const int count : {3, 400}) {
    std::mt19937 rng(count);
    SpillStore s;
    std::map<CellRef, CellRef> owner;  // every covered cell -> its anchor
    for (int placed = 0; placed < count;) {
      const std::uint32_t r = rng() % 2'000, c = rng() % 40;
      const std::uint32_t h = rng() % 4 == 0 ? 1 + rng() % 300 : 1 + rng() % 4, w = 1 + rng() % 3;
      const RangeRef area = range(r, c, r + h - 1, c + w - 1);
      bool free = true;
      for (const auto& [at, _] : owner) free = free && !area.contains(at);
      if (!free) continue;
      place(s, area);
      for (std::uint32_t i = r; i < r + h; ++i)
        for (std::uint32_t j = c; j < c + w; ++j) owner[CellRef{i, j}] = area.start;
      ++placed;
    }
    for (int q = 0; q < 300; ++q) {
      const std::uint32_t r = rng() % 2'400, c = rng() % 45;
      const RangeRef probe = range(r, c, r + rng() % 500, c + rng() % 6);
      std::map<CellRef, double> want, got;
      for (const auto& [at, anchor] : owner)
        if (probe.contains(at) && at != anchor) want[at] = 1000.0 * at.row + at.col;
      s.for_each_value(probe, [&](const CellRef& at, const Value& v) {
        EXPECT_TRUE(got.emplace(at, v.as_number()).second) << "twice: " << at.a1();
      });
      EXPECT_EQ(got, want) << probe.a1();
      EXPECT_EQ(s.any_value_in(probe), !want.empty()) << probe.a1();
      const CellRef cell{r, c};
      const auto it = owner.find(cell);
      EXPECT_EQ(s.anchor_at(cell), it == owner.end() ? std::nullopt : std::optional(it->second)) << cell.a1();
    }
  }
}

}  // namespace
}  // namespace tabulex_model::sheet
