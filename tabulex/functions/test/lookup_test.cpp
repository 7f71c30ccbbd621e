#include <gtest/gtest.h>

#include <random>

#include "tabulex/core/compare.hpp"
#include "tabulex/functions/lookup/lookup.hpp"
#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

const Value NA = E(CellError::NA), VAL = E(CellError::Value), REF = E(CellError::Ref), NUM = E(CellError::Num);
const Arg OMIT = V(Value());

// Two columns: keys and the values beside them.
Value table() {
  return arr(5, 2, {N(1), T("one"), N(2), T("two"), T("apple"), T("fruit"), N(4), Value(), B(true), T("yes")});
}

TEST(Lookup, Vlookup) {
  expect_calls({
      {"VLOOKUP", {V(N(2)), R(table()), V(N(2)), V(B(false))}, T("two")},
      {"VLOOKUP", {V(N(2)), R(table()), V(N(1.9)), V(B(false))}, N(2)},
      {"VLOOKUP", {V(N(2)), R(table()), V(N(0.5)), V(B(false))}, VAL},
      {"VLOOKUP", {V(N(2)), R(table()), V(N(3)), V(B(false))}, REF},
      {"VLOOKUP", {V(T("A*")), R(table()), V(N(2)), V(B(false))}, T("fruit")},
      // Written as nothing, the fourth argument means exact.
      {"VLOOKUP", {V(N(3)), R(table()), V(N(2)), OMIT}, NA},
      // Approximate skips the texts and the boolean; a found blank gives 0.
      {"VLOOKUP", {V(N(5)), R(table()), V(N(2))}, N(0)},
      {"VLOOKUP", {V(N(3)), R(table()), V(N(2))}, T("two")},
      {"VLOOKUP", {V(T("b")), R(arr(2, 1, {N(1), N(2)})), V(N(1))}, NA},
      // A blank lookup value searches for 0.
      {"VLOOKUP", {R(Value()), R(arr(2, 2, {N(0), T("z"), N(1), T("o")})), V(N(2)), V(B(false))}, T("z")},
      {"VLOOKUP", {V(E(CellError::Div0)), R(table()), V(N(2))}, E(CellError::Div0)},
      {"VLOOKUP", {V(N(1)), V(E(CellError::Ref)), V(N(2))}, REF},
      {"HLOOKUP", {V(N(2)), R(arr(2, 3, {N(1), N(2), N(3), T("a"), T("b"), T("c")})), V(N(2)), V(B(false))}, T("b")},
      {"HLOOKUP", {V(N(2)), R(arr(2, 3, {N(1), N(2), N(3), T("a"), T("b"), T("c")})), V(N(3))}, REF},
  });
}

TEST(Lookup, MatchAndLookup) {
  expect_calls({
      {"MATCH", {V(N(2)), R(col_of({1, 2, 2, 2, 3}))}, N(4)},
      {"MATCH", {V(N(2)), R(col_of({1, 2, 2, 2, 3})), V(N(0))}, N(2)},
      {"MATCH", {V(N(2.5)), R(col_of({1, 2, 3}))}, N(2)},
      {"MATCH", {V(N(0)), R(col_of({1, 2, 3}))}, NA},
      {"MATCH", {V(N(2)), R(col_of({3, 2, 1})), V(N(-1))}, N(2)},
      {"MATCH", {V(N(2.5)), R(col_of({3, 2, 1})), V(N(-1))}, N(1)},
      {"MATCH", {V(T("b?")), R(arr(1, 3, {T("a"), T("BC"), T("b")})), V(N(0))}, N(2)},
      {"MATCH", {V(N(2)), R(arr(2, 2, {N(1), N(2), N(3), N(4)})), V(N(0))}, NA},
      // Written as nothing, the match type reads as 0: exact.
      {"MATCH", {V(N(2.5)), R(col_of({1, 2, 3})), OMIT}, NA},
      {"LOOKUP", {V(N(2.5)), R(col_of({1, 2, 3})), R(arr(3, 1, {T("a"), T("b"), T("c")}))}, T("b")},
      {"LOOKUP", {V(N(2)), R(arr(2, 3, {N(1), N(2), N(3), T("a"), T("b"), T("c")}))}, T("b")},
      {"LOOKUP", {V(N(2)), R(arr(3, 2, {N(1), T("a"), N(2), T("b"), N(3), T("c")}))}, T("b")},
      {"LOOKUP", {V(N(3)), R(col_of({1, 2, 3})), R(col_of({7, 8}))}, NA},
      {"LOOKUP", {V(N(0)), R(col_of({1, 2, 3}))}, NA},
  });
}

TEST(Lookup, XlookupAndXmatch) {
  const Value keys = col_of({1, 3, 3, 5});
  const Value out = arr(4, 1, {T("a"), T("b"), T("c"), T("d")});
  expect_calls({
      {"XMATCH", {V(N(3)), R(keys)}, N(2)},
      {"XMATCH", {V(N(3)), R(keys), OMIT, V(N(-1))}, N(3)},
      {"XMATCH", {V(N(4)), R(keys)}, NA},
      {"XMATCH", {V(N(4)), R(keys), V(N(-1))}, N(2)},
      {"XMATCH", {V(N(4)), R(keys), V(N(1))}, N(4)},
      {"XMATCH", {V(N(4)), R(keys), V(N(3))}, VAL},
      {"XMATCH", {V(N(4)), R(keys), V(N(0)), V(N(0))}, VAL},
      {"XMATCH", {V(N(3)), R(keys), V(N(0)), V(N(2))}, N(2)},
      {"XMATCH", {V(N(4)), R(keys), V(N(-1)), V(N(2))}, N(3)},
      {"XMATCH", {V(N(4)), R(keys), V(N(1)), V(N(2))}, N(4)},
      {"XMATCH", {V(N(4)), R(col_of({5, 3, 3, 1})), V(N(-1)), V(N(-2))}, N(2)},
      {"XMATCH", {V(N(4)), R(col_of({5, 3, 3, 1})), V(N(1)), V(N(-2))}, N(1)},
      // Wildcards only in match mode 2.
      {"XMATCH", {V(T("a*")), R(arr(2, 1, {T("b"), T("Abc")}))}, NA},
      {"XMATCH", {V(T("a*")), R(arr(2, 1, {T("b"), T("Abc")})), V(N(2))}, N(2)},
      {"XMATCH", {V(N(1)), R(arr(2, 2, {N(1), N(2), N(3), N(4)}))}, VAL},
      // Next smaller on unsorted data: the largest smaller key of the kind, the first such met.
      {"XMATCH", {V(N(4)), R(arr(5, 1, {N(3), T("x"), N(1), N(3), N(9)})), V(N(-1))}, N(1)},
      {"XMATCH", {V(N(4)), R(arr(5, 1, {N(3), T("x"), N(1), N(3), N(9)})), V(N(-1)), V(N(-1))}, N(4)},
      {"XLOOKUP", {V(N(3)), R(keys), R(out)}, T("b")},
      {"XLOOKUP", {V(N(3)), R(keys), R(out), OMIT, OMIT, V(N(-1))}, T("c")},
      {"XLOOKUP", {V(N(7)), R(keys), R(out)}, NA},
      {"XLOOKUP", {V(N(7)), R(keys), R(out), R(Value())}, Value()},
      {"XLOOKUP", {V(N(7)), R(keys), R(out), V(T("none"))}, T("none")},
      {"XLOOKUP", {V(N(3)), R(keys), R(col_of({1, 2}))}, VAL},
      {"XLOOKUP", {V(N(5)), R(keys), R(arr(4, 2, {N(1), N(2), N(3), N(4), N(5), N(6), N(7), N(8)}))}, row_of({7, 8})},
      {"XLOOKUP", {V(N(2)), R(row_of({1, 2})), R(arr(2, 2, {N(1), N(2), N(3), N(4)}))}, col_of({2, 4})},
      {"XLOOKUP", {V(N(1)), R(arr(1, 1, {N(1)})), R(row_of({5, 6}))}, row_of({5, 6})},
  });
}

TEST(Lookup, IndexRowsColumnsTranspose) {
  const Value grid = arr(2, 3, {N(1), N(2), N(3), N(4), N(5), N(6)});
  expect_calls({
      {"INDEX", {R(grid), V(N(2)), V(N(3))}, N(6)},
      {"INDEX", {R(row_of({7, 8, 9})), V(N(3))}, N(9)},
      {"INDEX", {R(grid), V(N(0)), V(N(0))}, grid},
      {"INDEX", {R(grid), V(N(2))}, row_of({4, 5, 6})},
      {"INDEX", {R(grid), V(N(0)), V(N(2))}, col_of({2, 5})},
      {"INDEX", {R(grid), V(N(1)), V(N(1)), V(N(2))}, REF},
      {"INDEX", {R(grid), V(N(3)), V(N(1))}, REF},
      {"INDEX", {R(grid), V(N(-1)), V(N(1))}, VAL},
      {"INDEX", {R(grid), V(N(1.9)), V(N(1.2))}, N(1)},
      {"ROWS", {V(N(4))}, N(1)},
      {"ROWS", {R(grid)}, N(2)},
      {"COLUMNS", {R(grid)}, N(3)},
      {"COLUMNS", {V(NA)}, NA},
      {"TRANSPOSE", {V(T("x"))}, T("x")},
      {"TRANSPOSE", {R(row_of({1, 2}))}, col_of({1, 2})},
  });
}

TEST(Lookup, Address) {
  expect_calls({
      {"ADDRESS", {V(N(1)), V(N(1)), V(N(4)), V(B(false))}, T("R[1]C[1]")},
      {"ADDRESS", {V(N(1)), V(N(1)), V(N(1)), V(B(true))}, T("$A$1")},
      {"ADDRESS", {V(N(5)), V(N(28))}, T("$AB$5")},
      {"ADDRESS", {V(N(5)), V(N(28)), V(N(2))}, T("AB$5")},
      {"ADDRESS", {V(N(5)), V(N(28)), V(N(3))}, T("$AB5")},
      {"ADDRESS", {V(N(5)), V(N(28)), V(N(2)), V(B(false))}, T("R5C[28]")},
      {"ADDRESS", {V(N(1)), V(N(1)), V(N(1)), V(B(true)), V(T("My Sheet"))}, T("'My Sheet'!$A$1")},
      {"ADDRESS", {V(N(1)), V(N(1)), V(N(1)), V(B(true)), V(T("2024"))}, T("'2024'!$A$1")},
      {"ADDRESS", {V(N(1)), V(N(1)), V(N(1)), V(B(true)), V(T("Data_1.x"))}, T("Data_1.x!$A$1")},
      {"ADDRESS", {V(N(1)), V(N(1)), V(N(1)), V(B(true)), V(T("it's"))}, T("'it''s'!$A$1")},
      {"ADDRESS", {V(N(1)), V(N(1)), V(N(1)), V(B(true)), V(T("[Book1]Sheet1"))}, T("[Book1]Sheet1!$A$1")},
      {"ADDRESS", {V(N(1)), V(N(1)), V(N(1)), V(B(true)), V(T(""))}, T("!$A$1")},
      {"ADDRESS", {V(N(0)), V(N(1))}, VAL},
      {"ADDRESS", {V(N(1048577)), V(N(1))}, VAL},
      {"ADDRESS", {V(N(1)), V(N(16385))}, VAL},
      {"ADDRESS", {V(N(1)), V(N(1)), V(N(5))}, VAL},
      {"ADDRESS", {V(N(1)), V(N(1)), V(N(1e300))}, NUM},
  });
}

// The binary searches against a linear scan over random sorted keys with runs
// of equal values and other kinds mixed in.
TEST(Lookup, BinarySearchesAgreeWithLinearScan) {
  using tabulex_core::value::compare;
  using tabulex_core::value::Ordering;
  std::mt19937 gen(7);
  for (int round = 0; round < 300; ++round) {
    const size_t n = gen() % 40 + 1;
    std::vector<double> xs(n);
    for (double& x : xs) x = static_cast<double>(gen() % 12);
    std::sort(xs.begin(), xs.end());
    std::vector<Value> keys;
    // Texts stand between runs of equal numbers, never inside one: the search
    // walks a run of equal keys only while they are adjacent.
    for (size_t i = 0; i < n; ++i) {
      const double x = xs[i];
      if ((i == 0 || xs[i - 1] != x) && gen() % 4 == 0) keys.push_back(T("t"));
      keys.push_back(N(x));
    }
    const lookups::Keys view(keys.data(), keys.size(), 1);
    const Value probe = N(static_cast<double>(gen() % 14) - 1);
    // The last number not greater than the probe.
    std::optional<size_t> want;
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i].is_number() && keys[i].as_number() <= probe.as_number()) want = i;
    EXPECT_EQ(lookups::bsearch_last(probe, view, false), want) << "round " << round;
    // Partition points over numbers only.
    std::vector<Value> nums;
    for (double x : xs) nums.push_back(N(x));
    const lookups::Keys nv(nums.data(), nums.size(), 1);
    size_t below = 0, upto = 0;
    for (const Value& k : nums) {
      below += compare(k, probe) == Ordering::Less;
      upto += compare(k, probe) != Ordering::Greater;
    }
    EXPECT_EQ(lookups::bsearch_first(probe, nv, false), below);
    EXPECT_EQ(lookups::bsearch_upto(probe, nv, false), upto);
    // Descending: the same over the reversed keys.
    std::vector<Value> rev(nums.rbegin(), nums.rend());
    const lookups::Keys rv(rev.data(), rev.size(), 1);
    size_t above = 0, down = 0;
    for (const Value& k : rev) {
      above += compare(k, probe) == Ordering::Greater;
      down += compare(k, probe) != Ordering::Less;
    }
    EXPECT_EQ(lookups::bsearch_first(probe, rv, true), above);
    EXPECT_EQ(lookups::bsearch_upto(probe, rv, true), down);
    std::optional<size_t> want_desc;
    for (size_t i = 0; i < rev.size(); ++i)
      if (rev[i].as_number() >= probe.as_number()) want_desc = i;
    EXPECT_EQ(lookups::bsearch_last(probe, rv, true), want_desc);
  }
}

// Repeated exact searches over one array go through its hash index and must
// answer as the linear scan does: first hit, case ignored, 15-digit equality.
TEST(Lookup, RepeatedExactSearchesMatchTheScan) {
  std::vector<Value> cells;
  for (int i = 0; i < 300; ++i) {
    cells.push_back(i % 3 == 0 ? T(i % 2 ? "Key" + std::to_string(i / 2) : "key" + std::to_string(i / 2))
                               : N(i % 50 + 0.1));
  }
  cells.push_back(B(true));
  cells.push_back(E(CellError::NA));
  const auto owner = std::make_shared<const Array>(*Array::make(cells.size(), 1, cells));
  const lookups::Keys keys = lookups::cells(*owner);
  std::vector<Value> probes{N(7.1),   N(7.1000000000000001), T("KEY3"), T("key99"), B(true),
                            B(false), E(CellError::NA),      N(49.1),   N(1000),    T("k*")};
  for (int round = 0; round < 3; ++round)
    for (const Value& p : probes)
      EXPECT_EQ(lookups::find_exact_in(p, owner, keys), lookups::find_exact(p, keys)) << shown(p);
}

}  // namespace
}  // namespace tabulex_functions::testing
