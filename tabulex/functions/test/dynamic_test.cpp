#include <gtest/gtest.h>

#include <random>

#include "tabulex/core/value_sort.hpp"
#include "tabulex/functions/dynamic/dynamic.hpp"
#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

const Value NA = E(CellError::NA), VAL = E(CellError::Value), CALC = E(CellError::Calc), NUM = E(CellError::Num);
const Arg OMIT = V(Value());

Value col(std::vector<Value> v) {
  const auto n = v.size();
  return arr(n, 1, std::move(v));
}
Value rowv(std::vector<Value> v) {
  const auto n = v.size();
  return arr(1, n, std::move(v));
}

TEST(Dynamic, FilterSequenceRandarray) {
  const Value grid = arr(3, 2, {N(1), T("a"), N(2), T("b"), N(3), T("c")});
  expect_calls({
      {"FILTER", {R(grid), R(col({B(true), N(0), N(5)}))}, arr(2, 2, {N(1), T("a"), N(3), T("c")})},
      {"FILTER", {R(grid), R(rowv({B(false), B(true)}))}, col({T("a"), T("b"), T("c")})},
      {"FILTER", {R(grid), R(col({B(true), B(true)}))}, VAL},
      {"FILTER", {R(grid), R(col({B(true), T("x"), NA}))}, VAL},
      {"FILTER", {R(grid), R(col({B(true), NA, T("x")}))}, NA},
      {"FILTER", {R(grid), R(col({Value(), B(false), N(0)}))}, CALC},
      {"FILTER", {R(grid), R(col({Value(), B(false), N(0)})), V(T("none"))}, T("none")},
      {"FILTER", {R(grid), R(col({Value(), B(false), N(0)})), R(Value())}, Value()},
      {"FILTER", {R(grid), R(col({Value(), B(false), N(0)})), OMIT}, CALC},
      {"FILTER", {V(N(4)), V(B(true))}, arr(1, 1, {N(4)})},
      {"SEQUENCE", {V(N(2)), V(N(3))}, arr(2, 3, {N(1), N(2), N(3), N(4), N(5), N(6)})},
      {"SEQUENCE", {V(N(3)), OMIT, V(N(5)), V(N(-5))}, col({N(5), N(0), N(-5)})},
      {"SEQUENCE", {V(N(1))}, arr(1, 1, {N(1)})},
      {"SEQUENCE", {V(N(-1))}, VAL},
      {"SEQUENCE", {V(N(0))}, CALC},
      {"SEQUENCE", {V(N(0.5))}, CALC},
      {"SEQUENCE", {V(N(1048577))}, NUM},
      {"SEQUENCE", {V(N(1)), V(N(16385))}, NUM},
      {"SEQUENCE", {V(N(10000)), V(N(10000))}, NUM},
      {"SEQUENCE", {V(N(-1)), V(N(0))}, VAL},
      {"SEQUENCE", {V(T("x")), V(N(-1))}, VAL},
      {"SEQUENCE", {V(N(2)), V(N(1)), V(N(1e308)), V(N(1e308))}, col({N(1e308), NUM})},
      // The fixed host draws 0.5.
      {"RANDARRAY", {}, arr(1, 1, {N(0.5)})},
      {"RANDARRAY", {V(N(1)), V(N(2)), V(N(10)), V(N(20))}, rowv({N(15), N(15)})},
      {"RANDARRAY", {V(N(1)), V(N(1)), V(N(1)), V(N(4)), V(B(true))}, arr(1, 1, {N(3)})},
      {"RANDARRAY", {V(N(1)), V(N(1)), V(N(5)), V(N(4))}, VAL},
      {"RANDARRAY", {V(N(1)), V(N(1)), V(N(1.2)), V(N(1.8)), V(B(true))}, VAL},
  });
}

TEST(Dynamic, SortSortbyUnique) {
  const Value mixed = col({N(2), T("b"), B(true), NA, T("A"), Value()});
  const Value pairs = arr(4, 2, {N(1), N(2), N(2), N(1), N(3), N(2), N(4), N(1)});
  expect_calls({
      {"SORT", {R(col({N(3), N(1), N(2)}))}, col({N(1), N(2), N(3)})},
      {"SORT", {R(col({N(3), N(1), N(2)})), OMIT, V(N(-1))}, col({N(3), N(2), N(1)})},
      {"SORT", {R(mixed)}, col({N(2), T("A"), T("b"), B(true), NA, Value()})},
      {"SORT", {R(mixed), OMIT, V(N(-1))}, col({NA, B(true), T("b"), T("A"), N(2), Value()})},
      {"SORT", {R(col({T("a"), T("A"), T("a")}))}, col({T("a"), T("A"), T("a")})},
      {"SORT",
       {R(pairs), V(rowv({N(2), N(1)})), V(rowv({N(1), N(-1)}))},
       arr(4, 2, {N(4), N(1), N(2), N(1), N(3), N(2), N(1), N(2)})},
      {"SORT", {R(pairs), V(rowv({N(2), N(1)})), V(rowv({N(1), N(-1), N(1)}))}, VAL},
      {"SORT", {R(pairs), V(N(3))}, VAL},
      {"SORT", {R(pairs), OMIT, V(N(0))}, VAL},
      {"SORT", {R(col({N(3), N(1), N(2)})), OMIT, V(N(-1.5))}, col({N(3), N(2), N(1)})},
      {"SORT",
       {R(arr(2, 3, {N(3), N(1), N(2), T("c"), T("a"), T("b")})), OMIT, OMIT, V(B(true))},
       arr(2, 3, {N(1), N(2), N(3), T("a"), T("b"), T("c")})},
      {"SORT", {V(NA)}, NA},
      // Numbers equal to 15 digits are equal keys and keep their order.
      {"SORT", {R(col({N(1.0000000000000002), N(1), N(0.5)}))}, col({N(0.5), N(1.0000000000000002), N(1)})},
      {"SORTBY",
       {R(col({T("a"), T("b"), T("c")})), R(col({N(2), N(3), N(1)})), V(N(-1))},
       col({T("b"), T("a"), T("c")})},
      {"SORTBY", {R(col({T("a"), T("b"), T("c")})), R(col({N(2), N(3), N(1)}))}, col({T("c"), T("a"), T("b")})},
      {"SORTBY", {R(col({T("a"), T("b"), T("c")})), R(col({N(2), N(3), N(1)})), V(N(2))}, VAL},
      {"SORTBY", {R(col({T("a"), T("b"), T("c")})), R(col({N(2), N(3)}))}, VAL},
      {"SORTBY", {R(rowv({T("a"), T("b")})), R(rowv({N(2), N(1)}))}, rowv({T("b"), T("a")})},
      {"SORTBY",
       {R(col({T("a"), T("b"), T("c")})), R(col({N(1), N(2), N(1)})), V(N(-1)), R(col({N(9), N(0), N(3)}))},
       col({T("b"), T("c"), T("a")})},
      {"SORTBY", {R(col({T("a")})), V(E(CellError::Div0))}, E(CellError::Div0)},
      {"UNIQUE", {R(col({N(1), N(1), N(2)}))}, col({N(1), N(2)})},
      {"UNIQUE", {R(col({N(1), N(1), N(2)})), OMIT, V(B(true))}, col({N(2)})},
      {"UNIQUE", {R(col({N(1), N(1)})), OMIT, V(B(true))}, CALC},
      {"UNIQUE", {R(col({T("a"), T("A")}))}, col({T("a")})},
      {"UNIQUE", {R(col({N(1), T("1")}))}, col({N(1), T("1")})},
      {"UNIQUE", {R(col({Value(), T("")}))}, col({Value(), T("")})},
      {"UNIQUE", {R(col({NA, NA}))}, col({NA})},
      {"UNIQUE", {R(col({N(0), N(-0.0)}))}, col({N(0)})},
      {"UNIQUE", {R(arr(2, 3, {N(1), N(2), N(1), N(3), N(4), N(3)})), V(B(true))}, arr(2, 2, {N(1), N(2), N(3), N(4)})},
  });
}

TEST(Dynamic, StackingAndReshaping) {
  const Value six = rowv({N(1), N(2), N(3), N(4), N(5), N(6)});
  const Value grid = arr(3, 2, {N(1), N(2), N(3), N(4), N(5), N(6)});
  expect_calls({
      {"VSTACK", {R(rowv({N(1), N(2)})), R(rowv({N(3), N(4), N(5)}))}, arr(2, 3, {N(1), N(2), NA, N(3), N(4), N(5)})},
      {"VSTACK", {V(N(1)), V(NA)}, NA},
      {"HSTACK", {R(col({N(1), N(2)})), V(N(3))}, arr(2, 2, {N(1), N(3), N(2), NA})},
      {"TOCOL", {R(rowv({N(1), T(""), NA, Value()})), V(N(3))}, col({N(1), T("")})},
      {"TOCOL", {R(rowv({N(1)})), V(N(4))}, VAL},
      {"TOCOL", {R(rowv({N(1)})), V(N(-1))}, VAL},
      {"TOCOL", {R(grid), OMIT, V(B(true))}, col({N(1), N(3), N(5), N(2), N(4), N(6)})},
      {"TOROW", {R(grid)}, six},
      {"TOROW", {R(rowv({Value(), Value()})), V(N(1))}, CALC},
      {"WRAPROWS", {R(six), V(N(4))}, arr(2, 4, {N(1), N(2), N(3), N(4), N(5), N(6), NA, NA})},
      {"WRAPROWS", {R(six), V(N(10))}, six},
      {"WRAPROWS", {R(six), V(N(4)), V(N(0))}, arr(2, 4, {N(1), N(2), N(3), N(4), N(5), N(6), N(0), N(0)})},
      {"WRAPCOLS", {R(six), V(N(4))}, arr(4, 2, {N(1), N(5), N(2), N(6), N(3), NA, N(4), NA})},
      {"WRAPROWS", {R(six), V(N(0.5))}, NUM},
      {"WRAPROWS", {R(arr(2, 2, {N(1), N(2), N(3), N(4)})), V(N(1))}, VAL},
      {"TAKE", {R(grid), V(N(-2))}, arr(2, 2, {N(3), N(4), N(5), N(6)})},
      {"TAKE", {R(grid), V(N(0))}, CALC},
      {"TAKE", {R(grid), OMIT, V(N(1))}, col({N(1), N(3), N(5)})},
      {"TAKE", {R(grid), V(N(1e16))}, NUM},
      {"TAKE", {R(grid), V(N(0)), V(T("x"))}, CALC},
      {"DROP", {R(grid), V(N(5))}, CALC},
      {"DROP", {R(grid), V(N(-1))}, arr(2, 2, {N(1), N(2), N(3), N(4)})},
      {"DROP", {R(grid), V(N(1)), V(N(1))}, col({N(4), N(6)})},
      {"CHOOSEROWS", {R(grid), V(N(-1)), V(N(1)), V(N(1))}, arr(3, 2, {N(5), N(6), N(1), N(2), N(1), N(2)})},
      {"CHOOSEROWS", {R(grid), V(rowv({N(2), N(3)}))}, arr(2, 2, {N(3), N(4), N(5), N(6)})},
      {"CHOOSEROWS", {R(grid), V(N(0))}, VAL},
      {"CHOOSEROWS", {R(grid), V(N(4))}, VAL},
      {"CHOOSEROWS", {R(grid), R(Value())}, VAL},
      {"CHOOSEROWS", {R(grid), V(rowv({N(1), Value()})), V(NA)}, VAL},
      {"CHOOSECOLS", {R(grid), V(N(2))}, col({N(2), N(4), N(6)})},
      {"EXPAND", {R(arr(2, 2, {N(1), N(2), N(3), N(4)})), V(N(3))}, arr(3, 2, {N(1), N(2), N(3), N(4), NA, NA})},
      {"EXPAND", {R(grid), V(N(1))}, VAL},
      {"EXPAND", {V(N(1)), V(N(2)), V(N(2)), V(N(0))}, arr(2, 2, {N(1), N(0), N(0), N(0)})},
      {"EXPAND", {V(N(1)), V(N(1048577))}, NUM},
  });
}

// The prepared sort keys order values as the tolerant sort order does, but
// strictly: a merge sort under them agrees with a sort by the value order on
// values that are not within the tolerance of each other.
TEST(Dynamic, SortKeysAgreeWithTheValueOrder) {
  std::mt19937 gen(3);
  const std::vector<Value> pool{N(1),  N(-2.5), N(1e10),  T("apple"), T("Banana"),        T("\xC3\x89t\xC3\xA9"),
                                T(""), B(true), B(false), NA,         E(CellError::Div0), Value()};
  for (int round = 0; round < 200; ++round) {
    std::vector<Value> vs;
    for (int i = 0; i < 12; ++i) vs.push_back(pool[gen() % pool.size()]);
    for (int64_t dir : {1, -1}) {
      std::vector<size_t> a(vs.size()), b(vs.size());
      for (size_t i = 0; i < vs.size(); ++i) a[i] = b[i] = i;
      std::vector<dynamic::SortKey> keys;
      for (const Value& v : vs) keys.push_back(dynamic::sort_key(v));
      const int64_t dirs[] = {dir};
      tabulex_core::value::stable_merge_sort(std::span<size_t>(a), [&](size_t x, size_t y) {
        return dynamic::cmp_sort_keys(std::span(&keys[x], 1), std::span(&keys[y], 1), dirs);
      });
      tabulex_core::value::stable_merge_sort(std::span<size_t>(b), [&](size_t x, size_t y) {
        return dynamic::cmp_keys(std::span(&vs[x], 1), std::span(&vs[y], 1), dirs);
      });
      EXPECT_EQ(a, b) << "round " << round << " dir " << dir;
    }
  }
}

}  // namespace
}  // namespace tabulex_functions::testing
