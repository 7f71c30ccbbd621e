// Stored-cell walks over a range: the band walk used for tall ranges must
// meet the same cells in the same order as the store's own walk, and totals
// read from the number columns must match totals read from the cells.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "support/json/json.hpp"
#include "tabulex/calc/recalc/range_walk.hpp"
#include "tabulex/model/store_json.hpp"

namespace tabulex_calc::testing {
namespace {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::CellError;
using tabulex_core::value::Value;
using tabulex_model::cell::Cell;
using tabulex_model::store::CellStore;
using Seen = std::vector<std::tuple<std::uint32_t, std::uint32_t, double>>;

TEST(RangeWalk, MatchesTheStoreWalk) {
  CellStore store;
  for (std::uint32_t r : {0u, 5u, 63u, 64u, 65u, 200u, 4000u, 70000u, 1048575u})
    for (std::uint32_t c : {0u, 2u, 3u, 16383u}) store.set(r, c, Cell::of(Value::number(r * 10.0 + c)));
  const std::vector<RangeRef> ranges = {
      *RangeRef::parse("A:A"),      *RangeRef::parse("C:D"),         *RangeRef::parse("1:1048576"),
      *RangeRef::parse("B6:D66"),   *RangeRef::parse("A65:XFD65"),   *RangeRef::parse("D1:D1048576"),
      *RangeRef::parse("B1:B9999"), *RangeRef::parse("A4001:C4001"), *RangeRef::parse("C6:D70001")};
  for (const RangeRef& range : ranges) {
    Seen expected, got;
    for (const auto& item : store.iter_range(range))
      expected.emplace_back(item.at.row, item.at.col, item.cell.value.as_number());
    recalc::for_each_stored(store, range, [&](std::uint32_t row, std::uint32_t col, const Cell& cell) {
      got.emplace_back(row, col, cell.value.as_number());
    });
    EXPECT_EQ(got, expected) << range.a1();
  }
}

// What a total makes of a range: the sum's bits, the count and the cells
// looked at in order. A look adds its row, as a formula's result would.
struct Total {
  std::uint64_t sum_bits;
  std::uint64_t count;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> looked;
  friend bool operator==(const Total&, const Total&) = default;
};

// The cells as a total reads them, one by one. The first error stops the
// adding as a total that stops at errors does.
Total total_from_cells(const CellStore& store, const RangeRef& range) {
  recalc::Tally tally;
  Total out{};
  recalc::for_each_stored(store, range, [&](std::uint32_t row, std::uint32_t col, const Cell& cell) {
    const Value& v = cell.value;
    if (cell.formula || v.is_error() || (v.is_number() && std::isnan(v.as_number()))) {
      out.looked.emplace_back(row, col);
      tally.add(row);
      if (!cell.formula && v.is_error()) tally.adding = false;
    } else if (v.is_number()) {
      tally.add(v.as_number());
    }
  });
  out.sum_bits = std::bit_cast<std::uint64_t>(tally.sum);
  out.count = tally.count;
  return out;
}

Total total_from_numbers(const CellStore& store, const RangeRef& range) {
  recalc::Tally tally;
  Total out{};
  recalc::tally_stored(store, range, tally, [&](std::uint32_t row, std::uint32_t col, const Cell& cell) {
    out.looked.emplace_back(row, col);
    tally.add(row);
    if (!cell.formula && cell.value.is_error()) tally.adding = false;
  });
  out.sum_bits = std::bit_cast<std::uint64_t>(tally.sum);
  out.count = tally.count;
  return out;
}

// Large and small magnitudes, so that a sum taken in another order shows.
double number_at(std::uint32_t r, std::uint32_t c) { return (r % 3 == 0 ? 1e16 : r % 3 == 1 ? 1.0 : -1e16) + c * 0.1; }

CellStore mixed_store() {
  CellStore store;
  for (std::uint32_t r = 0; r < 3000; ++r) store.set(r, 0, Cell::of(Value::number(number_at(r, 0))));
  for (std::uint32_t r = 0; r < 3000; r += 3) store.set(r, 2, Cell::of(Value::number(number_at(r, 2))));
  for (std::uint32_t r = 1; r < 3000; r += 97) store.set(r, 0, Cell::of(Value::text("t")));
  for (std::uint32_t r = 5; r < 3000; r += 101)
    store.set(r, 0, Cell::with_formula(tabulex_model::cell::Formula::stored("1")));
  for (std::uint32_t r = 7; r < 3000; r += 211) store.set(r, 0, Cell::of(Value::boolean(true)));
  for (std::uint32_t r = 9; r < 3000; r += 307) store.set(r, 0, Cell::of(Value::number(std::nan(""))));
  for (std::uint32_t r = 11; r < 3000; r += 401) store.set(r, 0, Cell::of(Value(), 2));
  store.set(2500, 0, Cell::of(Value::error(CellError::Div0)));
  for (std::uint32_t c = 0; c < 700; ++c) store.set(1000, c, Cell::of(Value::number(c)));  // one wide band
  store.set(1048575, 0, Cell::of(Value::number(5)));
  return store;
}

const std::vector<std::string> total_ranges = {"A:A",       "A1:A1000000",   "A1:A2499",  "C:C",
                                               "A:C",       "B:B",           "A10:C2000", "A1:A40",
                                               "1:1048576", "A1001:XFD1001", "A70:A2600"};

TEST(RangeWalk, TotalsFromNumbersMatchTotalsFromCells) {
  const CellStore store = mixed_store();
  for (const std::string& a1 : total_ranges) {
    const RangeRef range = *RangeRef::parse(a1);
    EXPECT_EQ(total_from_numbers(store, range), total_from_cells(store, range)) << a1;
  }
}

TEST(RangeWalk, TotalsSeeWhatGetMutWrote) {
  CellStore store = mixed_store();
  store.get_mut(300, 0)->value = Value::text("now text");
  for (const std::string& a1 : total_ranges) {
    const RangeRef range = *RangeRef::parse(a1);
    EXPECT_EQ(total_from_numbers(store, range), total_from_cells(store, range)) << a1;
  }
  store.get_mut(301, 0)->value = Value::error(CellError::Ref);  // and the first write settles
  store.get_mut(302, 0)->formula =
      std::make_shared<const tabulex_model::cell::Formula>(tabulex_model::cell::Formula::stored("2"));
  for (const std::string& a1 : total_ranges) {
    const RangeRef range = *RangeRef::parse(a1);
    EXPECT_EQ(total_from_numbers(store, range), total_from_cells(store, range)) << a1;
  }
}

TEST(RangeWalk, TotalsKeepToTheRowsABandHolds) {
  // A file may list a row under a band it does not belong to; it stays there.
  CellStore store;
  for (std::uint32_t r = 0; r < 640; ++r) store.set(r, 0, Cell::of(Value::number(r)));
  std::string json;
  ASSERT_TRUE(support::json::write_to(json, store));
  // Row 64 is the first row of band 1 and the first key "64" written.
  const std::string from = "\"64\": {", to = "\"9000\": {";
  ASSERT_NE(json.find(from), std::string::npos) << json.substr(0, 200);
  json.replace(json.find(from), from.size(), to);
  auto moved = support::json::from_bytes<CellStore>(json);
  ASSERT_TRUE(moved);
  for (const char* a1 : {"A:A", "A1:A639", "A1:A8999", "A65:A9000"}) {
    const RangeRef range = *RangeRef::parse(a1);
    EXPECT_EQ(total_from_numbers(*moved, range), total_from_cells(*moved, range)) << a1;
  }
}

TEST(RangeWalk, TallyCountSaturates) {
  recalc::Tally tally{0, UINT64_MAX - 1};
  tally.add(1);
  tally.add(1);
  EXPECT_EQ(tally.count, UINT64_MAX);
  EXPECT_EQ(tally.sum, 2);
  tally.adding = false;
  tally.add(1);
  EXPECT_EQ(tally.sum, 2);
}

}  // namespace
}  // namespace tabulex_calc::testing
