#include <gtest/gtest.h>

#include "tabulex/functions/dynamic/group.hpp"
#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

const Value NA = E(CellError::NA), VAL = E(CellError::Value), CALC = E(CellError::Calc), NUM = E(CellError::Num),
            DIV = E(CellError::Div0);
const Arg OMIT = V(Value());
const Value X;  // a blank cell of a result

Value col(std::vector<Value> v) {
  const auto n = v.size();
  return arr(n, 1, std::move(v));
}

// Region and sales with a header row.
Value regions() { return col({T("Region"), T("East"), T("west"), T("East"), T("West")}); }
Value sales() { return col({T("Sales"), N(1), N(2), N(3), N(4)}); }

TEST(Grouping, Groupby) {
  expect_calls({
      // Headers found automatically; keys differing in case are one group, shown as first written.
      {"GROUPBY",
       {R(regions()), R(sales()), V(T("SUM"))},
       arr(4, 2, {T("Region"), T("Sales"), T("East"), N(4), T("west"), N(6), T("Total"), N(10)})},
      {"GROUPBY",
       {R(regions()), R(sales()), V(N(9)), OMIT, V(N(-2))},
       arr(4, 2, {T("Region"), T("Sales"), T("Total"), N(10), T("East"), N(4), T("west"), N(6)})},
      {"GROUPBY",
       {R(regions()), R(sales()), V(T(" sum ")), V(N(1)), V(N(0)), V(N(-1))},
       arr(2, 2, {T("west"), N(6), T("East"), N(4)})},
      // Sorting by the values column, descending.
      {"GROUPBY",
       {R(regions()), R(sales()), V(T("_xlfn.SUM")), V(N(1)), V(N(0)), V(N(-2))},
       arr(2, 2, {T("west"), N(6), T("East"), N(4)})},
      {"GROUPBY",
       {R(regions()), R(sales()), V(N(1.9)), V(N(1)), V(N(0))},
       arr(2, 2, {T("East"), N(2), T("west"), N(3)})},
      {"GROUPBY",
       {R(regions()), R(sales()), V(N(12)), V(N(3)), V(N(0))},
       arr(3, 2, {T("Region"), T("Sales"), T("East"), N(2), T("west"), N(3)})},
      {"GROUPBY", {R(regions()), R(sales()), V(N(112))}, VAL},
      {"GROUPBY", {R(regions()), R(sales()), V(N(0))}, VAL},
      {"GROUPBY", {R(regions()), R(sales()), V(T("PERCENTOF"))}, VAL},
      {"GROUPBY",
       {R(regions()), R(sales()), V(arr(1, 2, {T("COUNT"), T("SUM")})), V(N(1)), V(N(0))},
       arr(2, 2, {T("East"), N(2), T("west"), N(2)})},
      {"GROUPBY", {R(regions()), R(sales()), V(E(CellError::Calc))}, CALC},
      {"GROUPBY", {R(regions()), R(sales()), V(T("SUM")), V(N(4))}, VAL},
      {"GROUPBY", {R(regions()), R(sales()), V(T("SUM")), V(N(-1))}, VAL},
      {"GROUPBY", {R(regions()), R(sales()), V(T("SUM")), OMIT, V(N(1e16))}, NUM},
      {"GROUPBY", {R(col({T("a"), T("b")})), R(sales()), V(T("SUM"))}, VAL},
      // Generated names.
      {"GROUPBY",
       {R(col({T("a"), T("b")})), R(col({N(1), N(2)})), V(T("SUM")), V(N(2)), V(N(0))},
       arr(3, 2, {T("Field 1"), T("Value 1"), T("a"), N(1), T("b"), N(2)})},
      // The filter: a shorter one leaves out the rows past its end; text fails the whole call.
      {"GROUPBY",
       {R(regions()), R(sales()), V(T("SUM")), V(N(1)), V(N(0)), OMIT, R(col({X, B(true), N(1)}))},
       arr(2, 2, {T("East"), N(1), T("west"), N(2)})},
      {"GROUPBY", {R(regions()), R(sales()), V(T("SUM")), V(N(1)), V(N(0)), OMIT, R(col({X, T("TRUE")}))}, VAL},
      {"GROUPBY", {R(regions()), R(sales()), V(T("SUM")), V(N(1)), V(N(0)), OMIT, R(Value())}, CALC},
      // Errors and texts in values, by kind.
      {"GROUPBY",
       {R(col({T("a"), T("a"), T("a")})), R(col({N(1), NA, T("5")})), V(T("SUM")), V(N(0)), V(N(0))},
       arr(1, 2, {T("a"), NA})},
      {"GROUPBY",
       {R(col({T("a"), T("a"), T("a")})), R(col({N(1), NA, T("5")})), V(T("COUNT")), V(N(0)), V(N(0))},
       arr(1, 2, {T("a"), N(1)})},
      {"GROUPBY",
       {R(col({T("a"), T("a"), T("a")})), R(col({N(1), NA, T("5")})), V(T("COUNTA")), V(N(0)), V(N(0))},
       arr(1, 2, {T("a"), N(3)})},
  });
}

TEST(Grouping, Aggregates) {
  using dynamic::Agg;
  auto agg = [](Agg k, std::vector<Value> vs) {
    const auto n = vs.size();
    const Value a = arr(n, 1, std::move(vs));
    std::vector<uint64_t> rows(n);
    for (uint64_t i = 0; i < n; ++i) rows[i] = i;
    return dynamic::aggregate(k, a.as_array(), 0, rows);
  };
  EXPECT_EQ(agg(Agg::Median, {N(4), N(1), N(3), N(2)}), N(2.5));
  EXPECT_EQ(agg(Agg::Median, {N(5), N(1), N(3)}), N(3));
  EXPECT_EQ(agg(Agg::Median, {T("1")}), NUM);
  EXPECT_EQ(agg(Agg::Product, {B(true)}), N(0));
  EXPECT_EQ(agg(Agg::Max, {}), N(0));
  EXPECT_EQ(agg(Agg::Average, {T("x")}), DIV);
  EXPECT_EQ(agg(Agg::Stdev, {N(3)}), DIV);
  EXPECT_EQ(agg(Agg::Var, {N(3)}), DIV);
  EXPECT_EQ(agg(Agg::Stdevp, {N(3)}), N(0));
  EXPECT_EQ(agg(Agg::Varp, {N(3)}), N(0));
  EXPECT_EQ(agg(Agg::Var, {N(1), N(3)}), N(2));
  EXPECT_EQ(agg(Agg::Sum, {N(1e308), N(1e308)}), NUM);
}

TEST(Grouping, Pivotby) {
  const Value rows = col({T("a"), T("a"), T("b")});
  const Value cols = col({T("x"), T("y"), T("x")});
  const Value vals = col({N(1), N(2), N(4)});
  expect_calls({
      {"PIVOTBY",
       {R(rows), R(cols), R(vals), V(T("SUM"))},
       arr(4, 4,
           {
               X, T("x"), T("y"), T("Total"),  //
               T("a"), N(1), N(2), N(3),       //
               T("b"), N(4), X, N(4),          //
               T("Total"), N(5), N(2), N(7),   //
           })},
      {"PIVOTBY",
       {R(rows), R(cols), R(vals), V(T("SUM")), OMIT, V(N(0)), OMIT, V(N(-1))},
       arr(3, 4,
           {X, T("Total"), T("x"), T("y"),  //
            T("a"), N(3), N(1), N(2),       //
            T("b"), N(4), N(4), X})},
      // Two values columns: a value-header row even without field headers.
      {"PIVOTBY",
       {R(col({T("a"), T("b")})), R(col({T("x"), T("x")})), R(arr(2, 2, {N(1), N(2), N(3), N(4)})), V(T("SUM")),
        V(N(0)), V(N(0)), OMIT, V(N(0))},
       arr(4, 3,
           {X, T("x"), T("x"),              //
            X, T("Value 1"), T("Value 2"),  //
            T("a"), N(1), N(2),             //
            T("b"), N(3), N(4)})},
      {"PIVOTBY",
       {R(rows), R(cols), R(vals), V(T("SUM")), OMIT, OMIT, OMIT, OMIT, OMIT, OMIT, V(N(42))},
       arr(4, 4,
           {X, T("x"), T("y"), T("Total"), T("a"), N(1), N(2), N(3), T("b"), N(4), X, N(4), T("Total"), N(5), N(2),
            N(7)})},
      {"PIVOTBY", {R(rows), R(col({T("x")})), R(vals), V(T("SUM"))}, VAL},
  });
}

TEST(Grouping, PivotbyRefusesHugeResults) {
  // 4,000 distinct row keys by 4,000 distinct column keys is 16 million cells.
  std::vector<Value> r, c, v;
  for (int i = 0; i < 4000; ++i) {
    r.push_back(N(i));
    c.push_back(N(i));
    v.push_back(N(1));
  }
  EXPECT_EQ(fn("PIVOTBY", {col(r), col(c), col(v), T("SUM")}), NUM);
}

}  // namespace
}  // namespace tabulex_functions::testing
