#include <gtest/gtest.h>

#include <cmath>

#include "tabulex/functions/test/helpers.hpp"
#include "tabulex/functions/util.hpp"

namespace tabulex_functions::testing {
namespace {

struct Case {
  const char* name;
  std::vector<Value> args;
  Value expected;
};

const Value NUM = E(CellError::Num), DIV = E(CellError::Div0), VAL = E(CellError::Value), NA = E(CellError::NA);

std::vector<Case> cases() {
  return {
      {"ROUND", {N(2.675), N(2)}, N(2.68)},
      {"ROUND", {N(-2.5), N(0)}, N(-3)},
      {"ROUND", {N(1234.5), N(-2)}, N(1200)},
      {"ROUND", {N(0.5), N(0)}, N(1)},
      {"ROUND", {N(0.05), N(0)}, N(0)},
      {"ROUND", {N(9.96), N(1)}, N(10)},
      {"ROUND", {N(5), N(500)}, N(5)},
      {"ROUNDUP", {N(3.2), N(0)}, N(4)},
      {"ROUNDUP", {N(-3.2), N(0)}, N(-4)},
      {"ROUNDDOWN", {N(2.999), N(2)}, N(2.99)},
      {"ROUNDDOWN", {N(-0.0000001), N(3)}, N(0)},
      {"ROUNDUP", {N(0.1 + 0.2), N(15)}, N(0.3)},
      {"ROUNDUP", {N(1e300), N(5)}, N(1e300)},
      {"TRUNC", {N(-7.9)}, N(-7)},
      {"MROUND", {N(10), N(3)}, N(9)},
      {"MROUND", {N(-10), N(3)}, NUM},
      {"MROUND", {N(1.3), N(0.2)}, N(1.4)},
      {"CEILING", {N(2.5), N(0)}, N(0)},
      {"FLOOR", {N(2.5), N(0)}, DIV},
      {"CEILING", {N(2.5), N(-1)}, NUM},
      {"CEILING", {N(0.3), N(0.1)}, N(0.3)},
      {"CEILING", {N(-2.5), N(1)}, N(-2)},
      {"CEILING", {N(-2.5), N(-1)}, N(-3)},
      {"CEILING.MATH", {N(-5.5), N(2), N(1)}, N(-6)},
      {"FLOOR.MATH", {N(-5.5), N(2), N(1)}, N(-4)},
      {"CEILING.PRECISE", {N(-4.3), N(-2)}, N(-4)},
      {"INT", {N(-2.5)}, N(-3)},
      {"EVEN", {N(-1.5)}, N(-2)},
      {"EVEN", {N(0)}, N(0)},
      {"ODD", {N(0)}, N(1)},
      {"MOD", {N(-3), N(2)}, N(1)},
      {"MOD", {N(3), N(-2)}, N(-1)},
      {"MOD", {N(5.3), N(1)}, N(0.3)},
      {"MOD", {N(10), N(0)}, DIV},
      {"QUOTIENT", {N(-7), N(2)}, N(-3)},
      {"POWER", {N(0), N(0)}, NUM},
      {"POWER", {N(0), N(-1)}, DIV},
      {"POWER", {N(-8), N(1.0 / 3)}, NUM},
      {"POWER", {N(-8), N(3)}, N(-512)},
      {"LOG", {N(8), N(2)}, N(3)},
      {"LOG", {N(10), N(1)}, DIV},
      {"LOG", {N(-1)}, NUM},
      {"LOG", {N(100)}, N(2)},
      {"RANDBETWEEN", {N(1.2), N(1.8)}, NUM},
      {"RANDBETWEEN", {N(5), N(5)}, N(5)},
      {"SERIESSUM", {N(0), N(0), N(1), row_of({1, 2})}, NUM},
      {"SERIESSUM", {N(0), N(1), N(1), row_of({1, 2})}, N(0)},
      {"SERIESSUM", {N(2), N(0), N(1), row_of({1, 1, 1})}, N(7)},
      {"SERIESSUM", {N(2), N(0), N(1), arr(1, 2, {N(1), T("a")})}, VAL},
      {"SUMPRODUCT", {row_of({1, 2}), row_of({3, 4})}, N(11)},
      {"SUMPRODUCT", {row_of({1, 2}), col_of({3, 4})}, VAL},
      {"SUMPRODUCT", {arr(1, 2, {N(1), T("x")}), row_of({3, 4})}, N(3)},
      {"SUMPRODUCT", {T("x"), N(2)}, VAL},
      {"SUMPRODUCT", {arr(1, 2, {N(0), DIV}), row_of({1, 2})}, DIV},
      {"SUMXMY2", {row_of({1, 2}), row_of({1, 2, 3})}, NA},
      {"SUMXMY2", {arr(1, 1, {T("a")}), arr(1, 1, {T("b")})}, DIV},
      {"SUMXMY2", {row_of({1, 2}), arr(1, 2, {N(3), T("a")})}, N(4)},
      {"SUM", {N(1), T("2"), B(true)}, N(4)},
      {"SUM", {T("abc")}, VAL},
      {"FACT", {N(171)}, NUM},
      {"FACT", {N(5.9)}, N(120)},
      {"FACT", {N(-1)}, NUM},
      {"FACTDOUBLE", {N(-1)}, N(1)},
      {"FACTDOUBLE", {N(7)}, N(105)},
      {"COMBIN", {N(5), N(2)}, N(10)},
      {"COMBIN", {N(2), N(5)}, NUM},
      {"COMBINA", {N(0), N(0)}, N(1)},
      {"COMBINA", {N(0), N(3)}, NUM},
      {"COMBINA", {N(4), N(3)}, N(20)},
      {"PERMUT", {N(5), N(0)}, N(1)},
      {"PERMUTATIONA", {N(3), N(2)}, N(9)},
      {"GCD", {N(12), N(18), N(0)}, N(6)},
      {"GCD", {N(-4)}, NUM},
      {"LCM", {N(4), N(6)}, N(12)},
      {"LCM", {N(4), N(0)}, N(0)},
      {"MULTINOMIAL", {N(2), N(3), N(4)}, N(1260)},
      {"MULTINOMIAL", {N(-1)}, NUM},
      {"SIN", {N(134217728)}, NUM},
      {"COT", {N(0)}, DIV},
      {"SEC", {N(0)}, N(1)},
      {"ATAN2", {N(0), N(0)}, DIV},
      {"ATAN2", {N(-1), N(0)}, N(3.141592653589793)},
      {"ACOT", {N(0)}, N(1.5707963267948966)},
      {"ACOTH", {N(1)}, NUM},
      {"ATANH", {N(1)}, NUM},
      {"ACOSH", {N(0.5)}, NUM},
      {"BASE", {N(255), N(16)}, T("FF")},
      {"BASE", {N(7), N(2), N(8)}, T("00000111")},
      {"BASE", {N(0), N(2)}, T("0")},
      {"BASE", {N(-1), N(2)}, NUM},
      {"BASE", {N(5), N(37)}, NUM},
      {"BASE", {N(5), N(2), N(256)}, NUM},
      {"DECIMAL", {T("FF"), N(16)}, N(255)},
      {"DECIMAL", {T("ff"), N(16)}, N(255)},
      {"DECIMAL", {T("9"), N(8)}, NUM},
      {"DECIMAL", {T(""), N(8)}, N(0)},
      {"DECIMAL", {T(std::string(256, '1')), N(2)}, NUM},
      {"ROMAN", {N(499)}, T("CDXCIX")},
      {"ROMAN", {N(499), N(1)}, T("LDVLIV")},
      {"ROMAN", {N(499), N(2)}, T("XDIX")},
      {"ROMAN", {N(499), N(3)}, T("VDIV")},
      {"ROMAN", {N(499), N(4)}, T("ID")},
      {"ROMAN", {N(1999), N(4)}, T("MIM")},
      {"ROMAN", {N(3999)}, T("MMMCMXCIX")},
      {"ROMAN", {N(0)}, T("")},
      {"ROMAN", {N(4000)}, VAL},
      {"ROMAN", {N(-1)}, VAL},
      {"ROMAN", {N(499), B(false)}, T("ID")},
      {"ARABIC", {T("mcmxcix")}, N(1999)},
      {"ARABIC", {T("IIII")}, N(4)},
      {"ARABIC", {T("-XC")}, N(-90)},
      {"ARABIC", {T("X I")}, VAL},
      {"MMULT", {row_of({1, 2}), col_of({3, 4})}, arr(1, 1, {N(11)})},
      {"MMULT", {row_of({1, 2}), row_of({3, 4})}, VAL},
      {"MDETERM", {arr(2, 2, {N(1), N(2), N(3), N(4)})}, N(-2)},
      {"MDETERM", {arr(2, 2, {N(1), N(2), N(2), N(4)})}, N(0)},
      {"MDETERM", {row_of({1, 2})}, VAL},
      {"MINVERSE", {arr(2, 2, {N(1), N(2), N(2), N(4)})}, NUM},
      {"MUNIT", {N(0)}, VAL},
      {"MUNIT", {N(3163)}, NUM},
  };
}

TEST(Math, Cases) {
  for (const Case& c : cases()) {
    std::vector<Arg> args;
    for (const Value& v : c.args) args.push_back(Arg::val(v));
    EXPECT_EQ(call_fn(c.name, args), c.expected) << c.name << " case " << c.args.size() << " args";
  }
}

TEST(Math, ReferencedTextAndBooleansAreSkipped) {
  EXPECT_EQ(call_fn("SUM", {Arg::ref(N(1)), Arg::ref(T("2")), Arg::ref(B(true))}), N(1));
  EXPECT_EQ(call_fn("SUM", {Arg::ref(T("abc"))}), N(0));
  EXPECT_EQ(call_fn("SUM", {Arg::ref(arr(1, 2, {N(1), NA}))}), NA);
  EXPECT_EQ(call_fn("PRODUCT", {Arg::ref(arr(1, 2, {T("a"), T("b")}))}), N(0));
}

TEST(Math, SignificanceRule) {
  EXPECT_EQ(call_fn("CEILING.MATH", {Arg::val(N(5.2)), Arg::val(Value())}), N(6));
  EXPECT_EQ(call_fn("CEILING.MATH", {Arg::val(N(5.2)), Arg::ref(Value())}), N(0));
}

TEST(Math, MinverseExactBits) {
  Value r = fn("MINVERSE", {arr(2, 2, {N(4), N(7), N(2), N(6)})});
  ASSERT_TRUE(r.is_array());
  EXPECT_EQ(r.as_array().at(0, 0), N(0.6000000000000001));
  EXPECT_NEAR(r.as_array().at(0, 1).as_number(), -0.7, 1e-15);
}

TEST(Math, Munit) {
  Value r = fn("MUNIT", {N(3)});
  ASSERT_TRUE(r.is_array());
  EXPECT_EQ(r.as_array().at(1, 1), N(1));
  EXPECT_EQ(r.as_array().at(1, 2), N(0));
}

TEST(Util, DecimalRounding) {
  EXPECT_EQ(util::to_sig_digits(0.1 + 0.2, 15), 0.3);
  EXPECT_EQ(util::to_sig_digits(98765.4321, 15), 98765.4321);
  EXPECT_EQ(util::round_half_away(2.675, 2), 2.68);
  EXPECT_EQ(util::round_half_away(-0.5, 0), -1);
  EXPECT_EQ(util::round_half_away(9.96, 1), 10);
  EXPECT_EQ(util::round_half_away(1234.5, -2), 1200);
  EXPECT_EQ(util::round_half_away(0.04, 0), 0);
}

TEST(Util, Readers) {
  std::vector<Arg> a = {Arg::val(N(1e16)),
                        Arg::val(N(-3.7)),
                        Arg::val(N(9007199254740992.0)),
                        Arg::val(arr(2, 2, {N(7), N(1), N(2), N(3)})),
                        Arg::val(T("true")),
                        Arg::val(T("yes")),
                        Arg::val(B(true))};
  EXPECT_EQ(util::integer(a, 0).error(), CellError::Num);
  EXPECT_EQ(*util::integer(a, 1), -3);
  EXPECT_EQ(*util::integer(a, 2), 9007199254740992);
  EXPECT_EQ(*util::num(a, 3), 7);
  EXPECT_TRUE(*util::boolean(a, 4));
  EXPECT_EQ(util::boolean(a, 5).error(), CellError::Value);
  EXPECT_EQ(*util::text(a, 6), "TRUE");
  EXPECT_EQ(util::num(a, 9).error(), CellError::Value);
}

TEST(Util, NumbersA) {
  std::vector<Arg> a = {Arg::ref(T("x")), Arg::ref(B(true)), Arg::ref(Value())};
  auto xs = util::numbers_a(a);
  ASSERT_TRUE(xs);
  EXPECT_EQ(*xs, (std::vector<double>{0, 1}));
}

TEST(Util, Finish) {
  EXPECT_EQ(util::finish(Value::number(-0.0)).as_number(), 0.0);
  EXPECT_FALSE(std::signbit(util::finish(Value::number(-0.0)).as_number()));
  EXPECT_EQ(util::finish(T(std::string(32767, 'a'))).as_text().size(), 32767u);
  EXPECT_EQ(util::finish(T(std::string(32768, 'a'))), VAL);
  EXPECT_EQ(util::array_val(3163, 3163, {}).error(), CellError::Num);
  EXPECT_TRUE(util::array_val(1, 1, {N(1)})->is_array());
}

}  // namespace
}  // namespace tabulex_functions::testing
