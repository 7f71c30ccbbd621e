#include <gtest/gtest.h>

#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

TEST(Registry, LookupTrimsFoldsAndDropsPrefixes) {
  ASSERT_NE(lookup("  sum "), nullptr);
  EXPECT_EQ(lookup("  sum ")->name, "SUM");
  EXPECT_EQ(lookup("Ceiling.Math")->name, "CEILING.MATH");
  ASSERT_NE(lookup("STDEV.S"), nullptr);
  EXPECT_EQ(lookup("_xlfn.STDEV.S"), lookup("STDEV.S"));
  EXPECT_EQ(lookup("_xlfn."), nullptr);
  EXPECT_EQ(lookup(""), nullptr);
  EXPECT_EQ(lookup("SUMX"), nullptr);
}

TEST(Registry, AcceptsArgumentCounts) {
  EXPECT_TRUE(lookup("SUM")->accepts(255));
  EXPECT_FALSE(lookup("SUM")->accepts(256));
  EXPECT_FALSE(lookup("ROUND")->accepts(1));
  EXPECT_FALSE(lookup("ROUND")->accepts(3));
}

TEST(Registry, WrongCountIsValueError) {
  EXPECT_EQ(fn("ROUND", {N(1)}), E(CellError::Value));
  std::vector<Arg> many(256, Arg::val(N(1)));
  EXPECT_EQ(call_fn("SUM", many), E(CellError::Value));
}

TEST(Registry, LiftsWithBroadcasting) {
  Value r = fn("ROUND", {row_of({1.234, 2.345, 3.456}), col_of({1, 2})});
  ASSERT_TRUE(r.is_array());
  EXPECT_EQ(r.as_array().rows(), 2u);
  EXPECT_EQ(r.as_array().cols(), 3u);
  EXPECT_EQ(r.as_array().at(0, 1), N(2.3));
  EXPECT_EQ(r.as_array().at(1, 2), N(3.46));

  Value s = fn("ROUND", {arr(2, 2, {N(1.5), N(2.5), N(3.5), N(4.5)}), col_of({0, 0, 0})});
  ASSERT_TRUE(s.is_array());
  EXPECT_EQ(s.as_array().rows(), 3u);
  EXPECT_EQ(s.as_array().at(2, 0), E(CellError::NA));
  EXPECT_EQ(s.as_array().at(1, 1), N(5));
}

TEST(Registry, OneByOneResultIsPlain) {
  EXPECT_EQ(fn("ABS", {arr(1, 1, {N(-2)})}), N(2));
  EXPECT_EQ(fn("SUM", {row_of({1, 2, 3})}), N(6));
}

TEST(Registry, HugeLiftedGridIsRefused) {
  std::vector<Value> a(5000, N(1)), b(2001, N(1));
  EXPECT_EQ(fn("ROUND", {arr(5000, 1, a), arr(1, 2001, b)}), E(CellError::Num));
}

TEST(Registry, MathRowsInOrder) {
  auto rows = all();
  ASSERT_GE(rows.size(), 86u);
  EXPECT_EQ(rows[0].name, "SUM");
  EXPECT_EQ(rows[85].name, "MINIFS");
  for (const FnSpec& s : rows) EXPECT_EQ(lookup(s.name), &s) << s.name;
}

TEST(Registry, StatisticalAndSmoothingRowsFollow) {
  auto rows = all();
  ASSERT_GE(rows.size(), 227u);
  EXPECT_EQ(rows[86].name, "AVERAGE");
  EXPECT_EQ(rows[222].name, "GAUSS");
  EXPECT_EQ(rows[223].name, "FORECAST.ETS");
  EXPECT_EQ(rows[226].name, "FORECAST.ETS.STAT");
  EXPECT_EQ(lookup("RAND")->is_volatile, 1);
  EXPECT_EQ(lookup("SUM")->is_volatile, 0);
  EXPECT_EQ(category_name(lookup("CEILING")->category), "Compatibility");
  EXPECT_EQ(category_name(lookup("COUNTIF")->category), "Statistical");
  EXPECT_EQ(lookup("PI")->max_args, 0);
}

}  // namespace
}  // namespace tabulex_functions::testing
