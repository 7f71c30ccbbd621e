#include <gtest/gtest.h>

#include <cmath>

#include "tabulex/core/date.hpp"
#include "tabulex/functions/ets/ets.hpp"
#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

using tabulex_core::date::DateSystem;
using tabulex_core::date::serial_from_ymd;

const Value NUM = E(CellError::Num);

double ymd(int y, int m, int d) { return *serial_from_ymd(DateSystem::D1900, y, m, d); }

Value column(const std::vector<double>& xs) {
  std::vector<Value> v;
  for (double x : xs) v.push_back(N(x));
  const auto n = v.size();
  return arr(n, 1, std::move(v));
}

Value call_ets(const char* name, std::vector<Value> values) {
  std::vector<Arg> args;
  for (auto& v : values) args.push_back(Arg::ref(v));
  return call_fn(name, args);
}

TEST(Ets, GapsAreInterpolatedOrZeroed) {
  FixedCtx ctx;
  std::vector<Arg> args = {Arg::ref(column({1, 2, 3, 5})), Arg::ref(column({1, 2, 3, 5}))};
  auto p = ets::prepare(args, ctx, 0, 1, ets::Options{});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->series, (std::vector<double>{1, 2, 3, 4, 5}));
  ets::Options zeros;
  zeros.complete = false;
  auto z = ets::prepare(args, ctx, 0, 1, zeros);
  EXPECT_EQ(z->series[3], 0);
  std::vector<Arg> sparse = {Arg::ref(column({1, 2, 5, 6})), Arg::ref(column({1, 2, 5, 6}))};
  EXPECT_EQ(ets::prepare(sparse, ctx, 0, 1, ets::Options{}).error(), CellError::Num);
}

TEST(Ets, Aggregation) {
  FixedCtx ctx;
  std::vector<Arg> args = {Arg::ref(column({1, 2, 3})), Arg::ref(column({1, 1, 2}))};
  ets::Options sum;
  sum.aggregation = ets::Aggregation::Sum;
  EXPECT_EQ(ets::prepare(args, ctx, 0, 1, sum)->series, (std::vector<double>{3, 3}));
}

TEST(Ets, MonthAxes) {
  auto a =
      ets::detect_axis({ymd(2023, 1, 31), ymd(2023, 2, 28), ymd(2023, 3, 31), ymd(2023, 4, 30)}, DateSystem::D1900);
  ASSERT_TRUE(a);
  const auto& m = std::get<ets::MonthsAxis>(a->v);
  EXPECT_TRUE(m.anchor.month_end);
  EXPECT_EQ(m.step, 1);
  auto b = ets::detect_axis({ymd(2023, 1, 15), ymd(2023, 3, 15), ymd(2023, 5, 15)}, DateSystem::D1900);
  ASSERT_TRUE(b);
  EXPECT_EQ(std::get<ets::MonthsAxis>(b->v).step, 2);
  EXPECT_EQ(std::get<ets::MonthsAxis>(b->v).anchor.day, 15u);
  EXPECT_FALSE(ets::detect_axis({ymd(2023, 1, 31), ymd(2023, 2, 15), ymd(2023, 3, 31)}, DateSystem::D1900));
}

TEST(Ets, TimelineAfterLast) {
  auto t = ets::Timeline::detect({ymd(2024, 1, 31), ymd(2024, 2, 29), ymd(2024, 3, 31)}, DateSystem::D1900);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->after_last(1), ymd(2024, 4, 30));
  auto d = ets::Timeline::detect({ymd(2024, 1, 30), ymd(2024, 3, 30), ymd(2024, 4, 30)}, DateSystem::D1900);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->after_last(1), ymd(2024, 5, 30));
  EXPECT_EQ(d->after_last(10), ymd(2025, 2, 28));
}

TEST(Ets, SeasonDetection) {
  std::vector<double> line, wave;
  for (int i = 0; i < 20; ++i) line.push_back(3 * i + 1);
  EXPECT_EQ(ets::detect_season(line), 0u);
  for (int i = 0; i < 48; ++i) wave.push_back(10 * std::sin(2 * 3.141592653589793 * i / 12) + i);
  EXPECT_EQ(ets::detect_season(wave), 12u);
}

TEST(Ets, ForecastOfAStraightLine) {
  std::vector<double> xs;
  for (int i = 1; i <= 12; ++i) xs.push_back(i);
  Value v = call_ets("FORECAST.ETS", {N(13), column(xs), column(xs)});
  ASSERT_TRUE(v.is_number()) << v.display();
  EXPECT_NEAR(v.as_number(), 13, 1e-6);
  EXPECT_EQ(call_ets("FORECAST.ETS.SEASONALITY", {column(xs), column(xs)}), N(0));
  EXPECT_EQ(call_ets("FORECAST.ETS", {N(11), column(xs), column(xs)}), NUM);
  Value half = call_ets("FORECAST.ETS", {N(14.5), column(xs), column(xs)});
  Value at14 = call_ets("FORECAST.ETS", {N(14), column(xs), column(xs)});
  Value at15 = call_ets("FORECAST.ETS", {N(15), column(xs), column(xs)});
  EXPECT_NEAR(half.as_number(), (at14.as_number() + at15.as_number()) / 2, 1e-9);
}

TEST(Ets, ArrayOfTargetsMatchesSingleCalls) {
  std::vector<double> ys, ts;
  for (int i = 0; i < 40; ++i) {
    ts.push_back(i + 1);
    ys.push_back(5 * std::sin(i * 0.5) + 0.3 * i);
  }
  Value many = call_ets("FORECAST.ETS", {col_of({41, 42, 45}), column(ys), column(ts)});
  ASSERT_TRUE(many.is_array());
  EXPECT_EQ(many.as_array().at(2, 0), call_ets("FORECAST.ETS", {N(45), column(ys), column(ts)}));
}

TEST(Ets, StatAndConfint) {
  EXPECT_EQ(call_ets("FORECAST.ETS.STAT", {column({1, 2, 3, 4}), column({2, 4, 6, 8}), N(8)}), N(2));
  Value months = call_ets(
      "FORECAST.ETS.STAT",
      {column({1, 2, 3, 4}), column({ymd(2023, 1, 31), ymd(2023, 2, 28), ymd(2023, 3, 31), ymd(2023, 4, 30)}), N(8)});
  EXPECT_NEAR(months.as_number(), 89.0 / 3, 1e-12);
  EXPECT_EQ(call_ets("FORECAST.ETS.STAT", {column({1, 2, 3, 4}), column({1, 2, 3, 4}), N(9)}), NUM);
  EXPECT_EQ(call_ets("FORECAST.ETS.STAT", {column({5, 5, 5, 5}), column({1, 2, 3, 4}), N(4)}), E(CellError::Div0));
  EXPECT_EQ(call_ets("FORECAST.ETS.STAT", {column({1, 3, 2, 4, 3}), column({1, 2, 3, 4, 5}), N(3)}), N(0));
  EXPECT_EQ(call_ets("FORECAST.ETS.CONFINT", {N(6), column({1, 3, 2, 4, 3}), column({1, 2, 3, 4, 5}), N(1)}), NUM);
  EXPECT_EQ(call_ets("FORECAST.ETS", {N(6), column({1, 3, 2}), column({1, 2, 3}), N(8761)}), NUM);
  EXPECT_EQ(call_ets("FORECAST.ETS", {N(6), column({1, 3, 2}), arr(3, 1, {T("a"), T("b"), T("c")})}),
            E(CellError::Value));
}

}  // namespace
}  // namespace tabulex_functions::testing

namespace tabulex_functions::testing {
namespace {

TEST(Ets, TargetsAtAndJustBeforeTheLastPoint) {
  const Value ys = arr(6, 1, {N(3), N(5), N(4), N(6), N(5), N(7)});
  const Value ts = arr(6, 1, {N(1), N(2), N(3), N(4), N(5), N(6)});
  Value at = call_ets("FORECAST.ETS", {N(6), ys, ts});
  ASSERT_TRUE(at.is_number());
  EXPECT_EQ(call_ets("FORECAST.ETS", {N(6 - 1e-10), ys, ts}), at);
  EXPECT_EQ(call_ets("FORECAST.ETS", {N(5), ys, ts}), E(CellError::Num));
}

TEST(Ets, ConfintWithinOneStepUsesTheOneStepError) {
  const Value ys = arr(6, 1, {N(3), N(5), N(4), N(6), N(5), N(7)});
  const Value ts = arr(6, 1, {N(1), N(2), N(3), N(4), N(5), N(6)});
  Value a = call_ets("FORECAST.ETS.CONFINT", {N(6.5), ys, ts});
  Value b = call_ets("FORECAST.ETS.CONFINT", {N(7), ys, ts});
  ASSERT_TRUE(a.is_number());
  EXPECT_EQ(a, b);
  std::vector<Arg> omitted = {Arg::val(N(7)), Arg::ref(ys), Arg::ref(ts), Arg::val(Value())};
  EXPECT_EQ(call_fn("FORECAST.ETS.CONFINT", omitted), b);
}

TEST(Ets, OptionReading) {
  const Value ys = arr(4, 1, {N(1), N(2), N(3), N(4)});
  const Value ts = arr(4, 1, {N(1), N(2), N(3), N(4)});
  std::vector<Arg> args = {Arg::ref(ys), Arg::ref(ts), Arg::val(N(1.9)), Arg::val(N(-1)), Arg::val(N(0))};
  auto o = ets::options(args, true, 2, 4, 4);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->seasonality.kind, ets::Seasonality::Kind::Auto);
  EXPECT_EQ(ets::options(args, true, 3, 4, 4).error(), CellError::Num);
  std::vector<Arg> big = {Arg::val(N(8760))};
  EXPECT_EQ(ets::options(big, true, 0, 5, 5)->seasonality.length, 8760u);
}

}  // namespace
}  // namespace tabulex_functions::testing
