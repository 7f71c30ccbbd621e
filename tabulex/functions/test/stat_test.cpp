#include <gtest/gtest.h>

#include <cmath>

#include "tabulex/functions/stat/stat.hpp"
#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

const Value NUM = E(CellError::Num), DIV = E(CellError::Div0), VAL = E(CellError::Value), NA = E(CellError::NA);

struct Case {
  const char* name;
  std::vector<Value> args;
  Value expected;
};

TEST(Stat, Cases) {
  const Value four = row_of({1, 2, 3, 4});
  const Value data = row_of({1, 3, 3, 5});
  std::vector<Case> cases = {
      {"AVERAGE", {N(1), T("2"), B(true)}, N(4.0 / 3)},
      {"AVERAGE", {N(1), T("x")}, VAL},
      {"STDEV.S", {N(3)}, DIV},
      {"STDEV.P", {N(3)}, N(0)},
      {"MIN", {}, N(0)},
      {"MAX", {}, VAL},
      {"MODE", {N(1), N(2), N(3)}, NA},
      {"MODE", {N(2), N(1), N(1), N(2)}, N(2)},
      {"MEDIAN", {N(4), N(1), N(3), N(2)}, N(2.5)},
      {"KURT", {N(1), N(2), N(3)}, DIV},
      {"SKEW", {N(2), N(2), N(2)}, DIV},
      {"GEOMEAN", {N(4), N(0)}, NUM},
      {"COVARIANCE.P", {row_of({1, 2, 3, 4}), row_of({1, 2, 3})}, NA},
      {"PROB", {row_of({1, 2}), row_of({0.5, 0.50000005}), N(1)}, N(0.5)},
      {"PROB", {row_of({1, 2}), row_of({0.5, 0.5001}), N(1)}, NUM},
      {"PROB", {row_of({1, 2}), row_of({0, 1}), N(1)}, NUM},
      {"LARGE", {row_of({3, 1, 2}), N(1)}, N(3)},
      {"LARGE", {row_of({3, 1, 2}), N(1.2)}, N(2)},
      {"SMALL", {row_of({3, 1, 2}), N(0)}, NUM},
      {"SMALL", {row_of({3, 1, 2}), N(4)}, NUM},
      {"PERCENTILE.INC", {four, N(0.25)}, N(1.75)},
      {"PERCENTILE.EXC", {four, N(0.25)}, N(1.25)},
      {"PERCENTILE.EXC", {four, N(0.1)}, NUM},
      {"QUARTILE.INC", {four, N(5)}, NUM},
      {"QUARTILE.EXC", {four, N(0)}, NUM},
      {"RANK", {N(3), data}, N(2)},
      {"RANK", {N(3), data, N(1)}, N(2)},
      {"RANK.AVG", {N(3), data}, N(2.5)},
      {"RANK", {N(4), data}, NA},
      {"PERCENTRANK.INC", {four, N(2)}, N(0.333)},
      {"PERCENTRANK.EXC", {four, N(2)}, N(0.4)},
      {"PERCENTRANK.INC", {four, N(2.5)}, N(0.5)},
      {"PERCENTRANK.INC", {four, N(5)}, NA},
      {"PERCENTRANK.INC", {four, N(2), N(0)}, NUM},
      {"FREQUENCY", {row_of({1, 2, 3}), row_of({2, 1})}, arr(3, 1, {N(1), N(1), N(1)})},
      {"FREQUENCY", {row_of({0, 1, 2}), row_of({1, 1})}, arr(3, 1, {N(2), N(0), N(1)})},
      {"FREQUENCY", {row_of({1, 2, 3}), arr(1, 1, {T("a")})}, arr(1, 1, {N(3)})},
      {"NORM.DIST", {N(1), N(0), N(0), B(true)}, NUM},
      {"NORM.S.DIST", {N(0), B(true)}, N(0.5)},
      {"NORM.INV", {N(0), N(0), N(1)}, NUM},
      {"NORM.S.INV", {N(0.5)}, N(0)},
      {"LOGNORM.DIST", {N(0), N(0), N(1), B(true)}, NUM},
      {"T.DIST", {N(1), N(0.9), B(true)}, NUM},
      {"T.DIST.2T", {N(-1), N(5)}, NUM},
      {"TDIST", {N(1), N(5), N(3)}, NUM},
      {"T.INV", {N(0.5), N(4)}, N(0)},
      {"T.INV.2T", {N(1), N(4)}, N(0)},
      {"CHISQ.DIST", {N(0), N(2), B(false)}, N(0.5)},
      {"CHISQ.DIST", {N(0), N(1), B(false)}, NUM},
      {"CHISQ.INV", {N(0), N(3)}, N(0)},
      {"CHISQ.INV.RT", {N(1), N(3)}, N(0)},
      {"CHISQ.INV", {N(1), N(3)}, NUM},
      {"F.DIST", {N(0), N(2), N(5), B(false)}, N(1)},
      {"F.DIST.RT", {N(0), N(2), N(5)}, N(1)},
      {"F.DIST.RT", {N(1), N(1e10), N(5)}, NUM},
      {"BETADIST", {N(0.5), N(2), N(3), N(2)}, NUM},
      {"BETA.INV", {N(0), N(2), N(3), N(1), N(3)}, N(1)},
      {"BETA.INV", {N(1), N(2), N(3), N(1), N(3)}, N(3)},
      {"GAMMA", {N(0)}, NUM},
      {"GAMMA", {N(-1)}, NUM},
      {"GAMMALN", {N(-0.5)}, NUM},
      {"GAMMA.DIST", {N(0), N(1), N(4), B(false)}, N(0.25)},
      {"GAMMA.INV", {N(0), N(2), N(3)}, N(0)},
      {"BINOM.DIST", {N(3), N(2), N(0.5), B(true)}, NUM},
      {"BINOM.DIST", {N(0), N(5), N(0), B(true)}, N(1)},
      {"BINOM.DIST", {N(0), N(5), N(0), B(false)}, N(1)},
      {"BINOM.INV", {N(0), N(0.5), N(0.5)}, N(0)},
      {"BINOM.INV", {N(1), N(0.5), N(0.7)}, N(1)},
      {"POISSON.DIST", {N(7), N(0), B(true)}, N(1)},
      {"POISSON.DIST", {N(0), N(0), B(false)}, N(1)},
      {"NEGBINOM.DIST", {N(0), N(3), N(1), B(false)}, N(1)},
      {"NEGBINOM.DIST", {N(2), N(3), N(0), B(true)}, N(0)},
      {"FISHER", {N(1)}, NUM},
      {"FISHER", {N(0)}, N(0)},
      {"T.TEST", {arr(1, 2, {NA, N(1)}), row_of({1, 2}), N(3), N(1)}, NUM},
      {"T.TEST", {row_of({1, 2, 3, 4}), row_of({1, 2, 3, 4, 5}), N(2), N(1)}, NA},
      {"T.TEST", {row_of({2, 2, 2}), row_of({3, 3, 3}), N(2), N(2)}, DIV},
      {"CHISQ.TEST",
       {arr(2, 3, {N(1), N(2), N(3), N(4), N(5), N(6)}), arr(3, 2, {N(1), N(2), N(3), N(4), N(5), N(6)})},
       NA},
      {"CHISQ.TEST", {row_of({1, 2}), row_of({0, 2})}, DIV},
      {"Z.TEST", {row_of({3}), N(1)}, DIV},
      {"Z.TEST", {row_of({1, 2, 3}), N(1), N(0)}, NUM},
      {"Z.TEST", {row_of({1, 2, 3}), N(2)}, N(0.5)},
      {"CONFIDENCE.T", {N(0.05), N(1), N(1)}, DIV},
      {"CONFIDENCE.NORM", {N(0.05), N(1), N(0.5)}, NUM},
      {"SLOPE", {row_of({1}), row_of({1})}, DIV},
      {"STEYX", {row_of({1, 2}), row_of({1, 2})}, DIV},
      {"CORREL", {row_of({1, 2, 3, 4, 5}), row_of({1, 2, 3, 4, 5, 6})}, NA},
      {"GROWTH", {row_of({1, 0, 2})}, NUM},
      {"TREND", {row_of({2, 4, 6, 8, 10})}, row_of({2, 4, 6, 8, 10})},
  };
  for (const Case& c : cases) {
    std::vector<Arg> args;
    for (const Value& v : c.args) args.push_back(Arg::val(v));
    Value got = call_fn(c.name, args);
    if (c.expected.is_number() && got.is_number())
      EXPECT_NEAR(got.as_number(), c.expected.as_number(), 1e-12) << c.name;
    else
      EXPECT_EQ(got, c.expected) << c.name << " got " << got.display();
  }
}

TEST(Stat, ReadingRules) {
  Value cells = arr(3, 1, {N(1), T("2"), B(true)});
  EXPECT_EQ(call_fn("AVERAGE", {Arg::ref(cells)}), N(1));
  EXPECT_EQ(call_fn("AVERAGEA", {Arg::ref(cells)}), N(2.0 / 3));
  EXPECT_EQ(call_fn("AVERAGE", {Arg::val(N(1)), Arg::val(Value())}), N(1));
  EXPECT_EQ(call_fn("COUNTA", {Arg::val(N(1)), Arg::val(Value()), Arg::val(N(2))}), N(3));
  EXPECT_EQ(call_fn("COUNT", {Arg::val(N(1)), Arg::val(Value()), Arg::val(N(2))}), N(2));
  EXPECT_EQ(call_fn("MODE", {Arg::ref(Value())}), VAL);
  EXPECT_EQ(call_fn("COUNTBLANK", {Arg::ref(arr(2, 1, {T(""), N(1)}))}), N(1));
  Value m = call_fn("MODE.MULT", {Arg::val(N(2)), Arg::val(N(1)), Arg::val(N(1)), Arg::val(N(2))});
  EXPECT_EQ(m, arr(2, 1, {N(2), N(1)}));
}

TEST(Stat, UpperTailsKeepTheirDigits) {
  Value t = call_fn("T.DIST.RT", {Arg::val(N(2000)), Arg::val(N(5))});
  ASSERT_TRUE(t.is_number());
  EXPECT_GT(t.as_number(), 0);
  EXPECT_NEAR(t.as_number() / 2.9656693204752976e-16, 1, 1e-12);
  Value z = call_fn("Z.TEST", {Arg::val(row_of({9, 9.5, 8.5})), Arg::val(N(0)), Arg::val(N(std::sqrt(3.0)))});
  ASSERT_TRUE(z.is_number());
  EXPECT_NEAR(z.as_number() / 1.1285884059538e-19, 1, 1e-9);
}

TEST(Stat, Linest) {
  Value ys = col_of({1, 3, 5, 7.5}), xs = col_of({1, 2, 3, 4});
  Value r = call_fn("LINEST", {Arg::ref(ys), Arg::ref(xs)});
  ASSERT_TRUE(r.is_array());
  EXPECT_EQ(r.as_array().cols(), 2u);
  EXPECT_NEAR(r.as_array().at(0, 0).as_number(), 2.15, 1e-12);
  Value s = call_fn("LINEST", {Arg::ref(ys), Arg::ref(xs), Arg::val(B(false)), Arg::val(B(true))});
  ASSERT_TRUE(s.is_array());
  EXPECT_EQ(s.as_array().rows(), 5u);
  EXPECT_EQ(s.as_array().at(0, 1), N(0));
  EXPECT_EQ(s.as_array().at(1, 1), NA);
  // Two identical predictor columns: the second is dropped.
  Value two = arr(4, 2, {N(1), N(1), N(2), N(2), N(3), N(3), N(4), N(4)});
  Value d = call_fn("LINEST", {Arg::ref(ys), Arg::ref(two), Arg::val(B(true)), Arg::val(B(true))});
  ASSERT_TRUE(d.is_array());
  EXPECT_EQ(d.as_array().at(0, 0), N(0));
  EXPECT_EQ(d.as_array().at(3, 1), N(2));
  // Perfect fit: F is #NUM! while r² is 1.
  Value p = call_fn("LINEST",
                    {Arg::ref(col_of({2, 4, 6})), Arg::ref(col_of({1, 2, 3})), Arg::val(B(true)), Arg::val(B(true))});
  EXPECT_EQ(p.as_array().at(3, 0), NUM);
  EXPECT_EQ(p.as_array().at(2, 0), N(1));
}

TEST(Stat, TooManyPredictorsIsNum) {
  std::vector<Value> ys(3, N(1)), xs(3 * 600, N(1));
  EXPECT_EQ(call_fn("LINEST", {Arg::ref(arr(3, 1, ys)), Arg::ref(arr(3, 600, xs))}), NUM);
}

TEST(Stat, Aggregate) {
  std::vector<Value> none = {T("a"), B(true), Value()};
  EXPECT_EQ(stat::aggregate_values(9, none), N(0));
  EXPECT_EQ(stat::aggregate_values(1, none), DIV);
  EXPECT_EQ(stat::aggregate_values(6, none), N(0));
  EXPECT_EQ(stat::aggregate_values(3, none), N(2));
  EXPECT_EQ(stat::aggregate_values(102, {N(1), E(CellError::Ref)}), E(CellError::Ref));
  EXPECT_EQ(stat::aggregate_values(14, {N(1)}), VAL);
  EXPECT_EQ(stat::aggregate_values_k(14, {N(1), N(5), N(3)}, N(2)), N(3));
  EXPECT_EQ(stat::aggregate_values(20, {N(1)}), VAL);
}

}  // namespace
}  // namespace tabulex_functions::testing
