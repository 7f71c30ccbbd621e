// Stored-cell walks over a range: the band walk used for tall ranges must
// meet the same cells in the same order as the store's own walk.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tabulex/calc/recalc/range_walk.hpp"

namespace tabulex_calc::testing {
namespace {

using tabulex_core::addr::RangeRef;
using tabulex_core::value::Value;
using tabulex_model::cell::Cell;
using tabulex_model::store::CellStore;
using Seen = std::vector<std::tuple<std::uint32_t, std::uint32_t, double>>;

TEST(RangeWalk, MatchesTheStoreWalk) {
  CellStore store;
  for (std::uint32_t r : {0u, 5u, 63u, 64u, 65u, 200u, 4000u, 70000u, 1048575u})
    for (std::uint32_t c : {0u, 2u, 3u, 16383u}) store.set(r, c, Cell::of(Value::number(r * 10.0 + c)));
  const std::vector<RangeRef> ranges = {
      *RangeRef::parse("A:A"),      *RangeRef::parse("C:D"),       *RangeRef::parse("1:1048576"),
      *RangeRef::parse("B6:D66"),   *RangeRef::parse("A65:XFD65"), *RangeRef::parse("D1:D1048576"),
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

}  // namespace
}  // namespace tabulex_calc::testing
