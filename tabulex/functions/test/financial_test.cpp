// The financial rows: annuities with the payment-timing flag and empty
// optional arguments, tiny rates (which must give the zero-rate answers),
// the root finder, cash-flow lists and their errors, and depreciation.
#include <gtest/gtest.h>

#include <cmath>

#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

const Value NUM = E(CellError::Num), VAL = E(CellError::Value), DIV = E(CellError::Div0);

// Within an absolute tolerance, for published values given to a few decimals.
void expect_near(std::string_view name, std::vector<Arg> args, double expected, double tol) {
  const Value got = call_fn(name, std::move(args));
  ASSERT_TRUE(got.is_number()) << name << " gave " << shown(got);
  EXPECT_NEAR(got.as_number(), expected, tol) << name;
}

TEST(Financial, Annuities) {
  expect_calls({
      {"PMT", {V(N(0)), V(N(10)), V(N(1000))}, N(-100)},
      {"PMT", {V(N(0.1)), V(N(0)), V(N(1000))}, NUM},
      {"PMT", {V(N(0.1)), V(N(10)), V(N(1000)), V(Value()), V(N(1))}, fn("PMT", {N(0.1), N(10), N(1000), N(0), N(1)})},
      {"PMT", {V(N(0.1)), V(N(10)), V(N(1000)), V(N(0)), V(N(2))}, fn("PMT", {N(0.1), N(10), N(1000), N(0), N(1)})},
      {"PMT", {V(N(0.1)), V(N(10)), V(N(1000)), V(N(0)), V(N(-1))}, fn("PMT", {N(0.1), N(10), N(1000), N(0), N(1)})},
      {"PMT", {V(T("x")), V(DIV), V(N(1))}, VAL},
      {"IPMT", {V(N(0.1)), V(N(1)), V(N(10)), V(N(1000)), V(N(0)), V(N(1))}, N(0)},
      {"IPMT", {V(N(0)), V(N(2)), V(N(10)), V(N(1000))}, N(0)},
      {"PPMT", {V(N(0)), V(N(2)), V(N(10)), V(N(1000)), V(N(500))}, N(-150)},
      {"IPMT", {V(N(0.1)), V(N(0)), V(N(10)), V(N(1000))}, NUM},
      {"IPMT", {V(N(0.1)), V(N(11)), V(N(10)), V(N(1000))}, NUM},
      {"IPMT", {V(N(0.1)), V(N(1)), V(N(10)), V(N(1000))}, N(-100)},
      {"PV", {V(N(0)), V(N(10)), V(N(-100))}, N(1000)},
      {"FV", {V(N(0)), V(N(10)), V(N(-100))}, N(1000)},
      {"NPER", {V(N(0)), V(N(0)), V(N(1000))}, NUM},
      {"NPER", {V(N(0)), V(N(-100)), V(N(1000))}, N(10)},
      {"NPER", {V(N(-1)), V(N(-100)), V(N(1000))}, NUM},
      {"NPER", {V(N(0.1)), V(N(-50)), V(N(1000))}, NUM},
      {"RATE", {V(N(0)), V(N(-100)), V(N(800))}, NUM},
      {"CUMIPMT", {V(N(0.1)), V(N(10)), V(N(1000)), V(N(1)), V(N(10)), V(N(2))}, NUM},
      {"CUMIPMT", {V(N(0.1)), V(N(10)), V(N(1000)), V(N(1)), V(N(11)), V(N(0))}, NUM},
      {"CUMIPMT", {V(N(0)), V(N(10)), V(N(1000)), V(N(1)), V(N(10)), V(N(0))}, NUM},
      {"CUMPRINC", {V(N(0.1)), V(N(10)), V(N(1000)), V(N(1)), V(N(10)), V(N(0))}, N(-1000)},
      {"CUMPRINC", {V(N(0.1)), V(N(10)), V(N(1000)), V(N(1)), V(N(10)), V(N(1))}, N(-1000)},
      {"CUMIPMT", {V(N(0.1)), V(N(10)), V(N(1000)), V(N(1)), V(N(1)), V(N(1))}, N(0)},
      // Spans and period counts past the loop's bounds are refused before looping.
      {"CUMIPMT", {V(N(0.1)), V(N(2e7)), V(N(1000)), V(N(1)), V(N(10'000'002)), V(N(0))}, NUM},
      {"CUMPRINC", {V(N(0.1)), V(N(2e15)), V(N(1000)), V(N(1)), V(N(2)), V(N(0))}, NUM},
  });
  // Published values.
  expect_near("PMT", {V(N(0.08 / 12)), V(N(10)), V(N(10000))}, -1037.03, 0.005);
  expect_near("IPMT", {V(N(0.1 / 12)), V(N(1)), V(N(36)), V(N(8000))}, -66.67, 0.005);
  expect_near("FV", {V(N(0.06 / 12)), V(N(10)), V(N(-200)), V(N(-500)), V(N(1))}, 2581.40, 0.005);
  expect_near("PV", {V(N(0.08 / 12)), V(N(240)), V(N(500))}, -59777.15, 0.005);
  expect_near("NPER", {V(N(0.01)), V(N(-100)), V(N(-1000)), V(N(10000)), V(N(1))}, 59.6738657, 1e-6);
  expect_near("RATE", {V(N(48)), V(N(-200)), V(N(8000))}, 0.00770147248, 1e-10);
  expect_near("CUMIPMT", {V(N(0.09 / 12)), V(N(360)), V(N(125000)), V(N(13)), V(N(24)), V(N(0))}, -11135.23213, 1e-5);
  expect_near("CUMPRINC", {V(N(0.09 / 12)), V(N(360)), V(N(125000)), V(N(13)), V(N(24)), V(N(0))}, -934.1071234, 1e-6);
  // An empty guess is 0, not 0.1; the root is the same.
  expect_near("RATE", {V(N(10)), V(N(-100)), V(N(800)), V(Value()), V(Value()), V(Value())}, 0.0427749780, 1e-9);
  expect_near("RATE", {V(N(10)), V(N(-100)), V(N(800)), V(N(0)), V(N(0)), R(Value())}, 0.0427749780, 1e-9);
}

// (1 + rate)^nper - 1 and ln(1 + rate) cancel to 0 for tiny rates; the answers
// must be the zero-rate ones instead of a quotient by zero or a silent 0.
TEST(Financial, TinyRatesGiveTheZeroRateAnswers) {
  expect_calls({
      {"PMT", {V(N(1e-20)), V(N(10)), V(N(1000))}, N(-100)},
      {"FV", {V(N(1e-20)), V(N(10)), V(N(-100))}, N(1000)},
      {"PV", {V(N(1e-20)), V(N(10)), V(N(-100))}, N(1000)},
      {"NPER", {V(N(1e-20)), V(N(-100)), V(N(1000))}, N(10)},
      {"PPMT", {V(N(1e-20)), V(N(3)), V(N(10)), V(N(1000))}, N(-100)},
      {"CUMPRINC", {V(N(1e-20)), V(N(10)), V(N(1000)), V(N(1)), V(N(10)), V(N(0))}, N(-1000)},
      {"CUMPRINC", {V(N(1e-20)), V(N(10)), V(N(1000)), V(N(3)), V(N(4)), V(N(1))}, N(-200)},
      {"RATE", {V(N(10)), V(N(-100)), V(N(1000))}, N(0)},
  });
  // The interest itself is tiny but not lost: 800 left after two payments.
  expect_near("IPMT", {V(N(1e-20)), V(N(3)), V(N(10)), V(N(1000))}, -8e-18, 1e-30);
  expect_near("CUMIPMT", {V(N(1e-20)), V(N(10)), V(N(1000)), V(N(1)), V(N(10)), V(N(0))}, -5.5e-17, 1e-29);
}

TEST(Financial, CashFlows) {
  const Value flows = row_of({-10000, 2750, 4250, 3250, 2750});
  const Value dates = row_of({39448, 39508, 39751, 39859, 39904});
  expect_calls({
      {"NPV", {V(N(-1)), V(N(100))}, DIV},
      {"NPV", {V(N(-1)), V(DIV)}, DIV},
      {"NPV", {V(N(0)), R(arr(1, 3, {N(1), T("x"), N(2)}))}, N(3)},
      {"NPV", {V(N(0)), V(T("abc"))}, VAL},
      {"NPV", {V(N(1)), V(N(2)), V(N(4))}, N(2)},
      {"IRR", {R(row_of({100, 200}))}, NUM},
      {"IRR", {R(row_of({-100, 110}))}, N(0.1)},
      {"IRR", {R(arr(1, 2, {N(-100), DIV}))}, DIV},
      {"XNPV", {V(N(-1)), V(DIV), V(DIV)}, NUM},
      {"XNPV", {V(N(0)), R(row_of({1, 2})), R(row_of({100, 99}))}, NUM},
      {"XNPV", {V(N(0)), R(row_of({1, 2})), R(row_of({-1, 5}))}, NUM},
      {"XNPV", {V(N(0)), R(row_of({1, 2})), R(row_of({1}))}, NUM},
      {"XNPV", {V(N(0)), R(arr(1, 2, {N(1), T("a")})), R(row_of({1, 2}))}, VAL},
      {"XNPV", {V(N(0)), R(row_of({1, 2})), R(arr(1, 2, {N(1), T("5")}))}, N(3)},
      {"XNPV", {V(N(1)), R(row_of({100, 100})), R(row_of({45000, 45365.9}))}, N(150)},
      {"XIRR", {R(row_of({1, 2})), R(row_of({1, 2}))}, NUM},
      {"XIRR", {R(row_of({1, 2})), R(row_of({1, 0}))}, NUM},
      {"MIRR", {R(row_of({-100})), V(N(0.1)), V(N(0.1))}, DIV},
      {"MIRR", {R(row_of({100, 100})), V(N(0.1)), V(N(0.1))}, DIV},
      {"MIRR", {R(row_of({-100, -100})), V(N(0.1)), V(N(0.1))}, N(-1)},
      {"FVSCHEDULE", {V(N(100)), R(arr(3, 1, {N(0.1), Value(), N(0.2)}))}, N(132)},
      {"FVSCHEDULE", {V(N(100)), R(arr(2, 1, {N(0.1), T("0.2")}))}, VAL},
      {"FVSCHEDULE", {V(N(100)), R(arr(2, 1, {N(0.1), DIV}))}, DIV},
  });
  expect_near("XNPV", {V(N(0.09)), R(flows), R(dates)}, 2086.647602, 1e-6);
  expect_near("XIRR", {R(flows), R(dates)}, 0.373362535, 1e-8);
  expect_near("IRR", {R(row_of({-70000, 12000, 15000, 18000, 21000, 26000}))}, 0.086630948, 1e-9);
  expect_near("MIRR", {R(row_of({-120000, 39000, 30000, 21000, 37000, 46000})), V(N(0.1)), V(N(0.12))}, 0.126094, 1e-6);
  // A root close to zero, 20 periods out.
  expect_near("IRR", {R(row_of({-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0001}))},
              std::pow(1.0001, 1.0 / 20) - 1, 1e-9);
}

TEST(Financial, RatesAndNotations) {
  expect_calls({
      {"EFFECT", {V(N(0.1)), V(N(0.9))}, NUM},
      {"EFFECT", {V(N(0.1)), V(N(4))}, N(std::pow(1.025, 4) - 1)},
      {"NOMINAL", {V(N(0.1)), V(N(4.7))}, N((std::pow(1.1, 0.25) - 1) * 4)},
      {"NOMINAL", {V(N(0)), V(N(4))}, NUM},
      {"ISPMT", {V(N(0.1)), V(N(1)), V(N(0)), V(N(1000))}, DIV},
      {"ISPMT", {V(N(0.1)), V(N(1)), V(N(10)), V(N(1000))}, N(-90)},
      {"PDURATION", {V(N(0.025)), V(N(2000)), V(N(2200))}, N(std::log(1.1) / std::log(1.025))},
      {"PDURATION", {V(N(0)), V(N(2000)), V(N(2200))}, NUM},
      {"RRI", {V(N(96)), V(N(10000)), V(N(11000))}, N(std::pow(1.1, 1.0 / 96) - 1)},
      {"RRI", {V(N(2)), V(N(1)), V(N(-4))}, NUM},
      {"RRI", {V(N(0)), V(N(1)), V(N(4))}, NUM},
      {"DOLLARDE", {V(N(1.02)), V(N(16))}, N(1.125)},
      {"DOLLARFR", {V(N(1.125)), V(N(16))}, N(1.02)},
      {"DOLLARDE", {V(N(1.02)), V(N(0.5))}, DIV},
      {"DOLLARDE", {V(N(1.02)), V(N(-1))}, NUM},
  });
}

TEST(Financial, Depreciation) {
  expect_calls({
      {"SLN", {V(N(1000)), V(N(100)), V(N(0))}, DIV},
      {"SLN", {V(N(30000)), V(N(7500)), V(N(10))}, N(2250)},
      {"SYD", {V(N(1000)), V(N(100)), V(N(5)), V(N(5.5))}, NUM},
      {"SYD", {V(N(1000)), V(N(100)), V(N(5)), V(N(4.5))}, N(90)},
      {"DB", {V(N(1000000)), V(N(100000)), V(N(6)), V(N(7))}, NUM},
      {"DB", {V(N(0)), V(N(100000)), V(N(6)), V(N(1))}, N(0)},
      {"DB", {V(N(1000)), V(N(100)), V(N(6)), V(N(1)), V(N(0))}, NUM},
      {"DB", {V(N(1000)), V(N(100)), V(N(6)), V(N(1)), V(N(13))}, NUM},
      {"DB", {V(N(1000)), V(N(100)), V(N(6)), V(N(1e8))}, NUM},
      {"DDB", {V(N(2400)), V(N(300)), V(N(10)), V(N(2))}, N(384)},
      {"DDB", {V(N(1000)), V(N(100)), V(N(2)), V(N(1)), V(N(3))}, N(900)},
      {"DDB", {V(N(1000)), V(N(100)), V(N(2)), V(N(2)), V(N(3))}, N(0)},
      {"DDB", {V(N(1000)), V(N(100)), V(N(2)), V(N(3))}, NUM},
      {"VDB", {V(N(2400)), V(N(300)), V(N(10)), V(N(0)), V(N(0.5))}, N(240)},
      {"VDB", {V(N(2400)), V(N(300)), V(N(10)), V(N(0)), V(N(1))}, N(480)},
      {"VDB", {V(N(2400)), V(N(300)), V(N(10)), V(N(0)), V(N(11))}, NUM},
      {"VDB", {V(N(2400)), V(N(300)), V(N(10)), V(N(0)), V(N(1)), V(N(2)), V(T("maybe"))}, VAL},
      // Over the whole life the switch to straight line brings the book value to salvage.
      {"VDB", {V(N(2400)), V(N(300)), V(N(10)), V(N(0)), V(N(10))}, N(2100)},
      {"VDB",
       {V(N(2400)), V(N(300)), V(N(10)), V(N(0)), V(N(8)), V(N(2)), V(B(true))},
       N(2400 * (1 - std::pow(0.8, 8)))},
  });
  expect_near("DB", {V(N(1000000)), V(N(100000)), V(N(6)), V(N(1)), V(N(7))}, 186083.33, 0.005);
  expect_near("DB", {V(N(1000000)), V(N(100000)), V(N(6)), V(N(7)), V(N(7))}, 15845.10, 0.005);
  expect_near("DDB", {V(N(2400)), V(N(300)), V(N(10 * 365)), V(N(1))}, 1.32, 0.005);
  expect_near("DDB", {V(N(2400)), V(N(300)), V(N(10)), V(N(10))}, 22.12, 0.005);
  expect_near("VDB", {V(N(2400)), V(N(300)), V(N(120)), V(N(6)), V(N(18))}, 396.31, 0.005);
  expect_near("VDB", {V(N(2400)), V(N(300)), V(N(120)), V(N(6)), V(N(18)), V(N(1.5))}, 311.81, 0.005);
  expect_near("VDB", {V(N(2400)), V(N(300)), V(N(10)), V(N(0)), V(N(0.875)), V(N(1.5))}, 315.00, 0.005);
}

// A long dated list takes XIRR's tabled powers; its root must zero XNPV, which
// takes one exponential per amount, over spans short and long.
TEST(Financial, LongDatedListsAgreeWithXnpv) {
  for (double spacing : {3.0, 290.0}) {
    std::vector<Value> amounts{N(-5e6)}, dates{N(40000)};
    for (int i = 1; i < 5000; ++i) {
      amounts.push_back(N(700 + 300 * std::cos(i * 0.11) + (spacing > 100 ? 2000 : 0)));
      dates.push_back(N(40000 + std::floor(i * spacing) + (i % 7)));
    }
    const Value values = arr(5000, 1, amounts), days = arr(5000, 1, dates);
    const Value root = call_fn("XIRR", {R(values), R(days)});
    ASSERT_TRUE(root.is_number()) << shown(root);
    const Value residual = call_fn("XNPV", {V(root), R(values), R(days)});
    EXPECT_LT(std::fabs(num_of(residual)), 5e6 * 1e-9) << spacing << " " << shown(root);
  }
}

}  // namespace
}  // namespace tabulex_functions::testing
