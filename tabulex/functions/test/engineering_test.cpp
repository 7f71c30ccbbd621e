// The engineering rows: base conversions with their two's complements and
// places, the bitwise limits, the error function's joins, and complex texts
// (the strict reading, 15-digit writing, suffix rules and scaled division),
// and unit conversion with its prefixes and temperature scales.
#include <gtest/gtest.h>

#include <cmath>

#include "tabulex/functions/special/special.hpp"
#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

const Value NUM = E(CellError::Num), VAL = E(CellError::Value), DIV = E(CellError::Div0);

TEST(Engineering, BaseConversions) {
  expect_calls({
      {"BIN2DEC", {V(T("1111111111"))}, N(-1)},
      {"BIN2DEC", {V(T("111111111"))}, N(511)},
      {"BIN2DEC", {V(T(""))}, N(0)},
      {"BIN2DEC", {R(Value())}, N(0)},
      {"BIN2DEC", {V(N(1010))}, N(10)},
      {"BIN2DEC", {V(B(true))}, VAL},
      {"BIN2DEC", {V(T("12"))}, NUM},
      {"BIN2DEC", {V(T("+101"))}, NUM},
      {"BIN2DEC", {V(T("10101010101"))}, NUM},
      {"BIN2DEC", {V(N(-1))}, NUM},
      {"BIN2DEC", {V(N(1.5))}, NUM},
      {"BIN2DEC", {V(DIV)}, DIV},
      {"BIN2DEC", {V(T("1000000000"))}, N(-512)},
      {"HEX2DEC", {V(T(" ff "))}, N(255)},
      {"HEX2DEC", {V(T("FFFFFFFFFF"))}, N(-1)},
      {"HEX2DEC", {V(T("8000000000"))}, N(-549755813888)},
      {"OCT2DEC", {V(T("7777777777"))}, N(-1)},
      {"HEX2BIN", {V(T("FFFFFFFFFF"))}, T("1111111111")},
      {"HEX2BIN", {V(T("200"))}, NUM},
      {"OCT2BIN", {V(T("7777777000"))}, T("1000000000")},
      {"BIN2HEX", {V(T("1111")), V(N(4))}, T("000F")},
      {"BIN2HEX", {V(T("12")), V(DIV)}, NUM},
      {"BIN2HEX", {V(T("11")), V(DIV)}, DIV},
      {"DEC2BIN", {V(N(9)), V(N(8))}, T("00001001")},
      {"DEC2BIN", {V(N(9)), V(N(3))}, NUM},
      {"DEC2BIN", {V(N(9)), V(N(11))}, NUM},
      {"DEC2BIN", {V(N(9)), V(N(0))}, NUM},
      {"DEC2BIN", {V(N(9)), V(Value())}, T("1001")},
      {"DEC2BIN", {V(N(9)), R(Value())}, NUM},
      {"DEC2BIN", {V(N(-1))}, T("1111111111")},
      {"DEC2BIN", {V(N(-1)), V(N(2))}, T("1111111111")},
      {"DEC2BIN", {V(N(-1)), V(T("x"))}, VAL},
      {"DEC2BIN", {V(N(512))}, NUM},
      {"DEC2BIN", {V(N(-513))}, NUM},
      {"DEC2BIN", {V(N(3.9))}, T("11")},
      {"DEC2BIN", {V(N(-3.9))}, T("1111111101")},
      {"DEC2BIN", {V(B(true))}, VAL},
      {"DEC2BIN", {V(T("5"))}, T("101")},
      {"DEC2BIN", {V(T("five"))}, VAL},
      {"DEC2HEX", {V(N(255))}, T("FF")},
      {"DEC2HEX", {V(N(1e16))}, NUM},
      {"DEC2OCT", {V(N(-1))}, T("7777777777")},
      {"DEC2HEX", {V(N(0))}, T("0")},
      {"DEC2HEX", {V(N(-549755813888))}, T("8000000000")},
  });
}

TEST(Engineering, BitsDeltaAndStep) {
  const double two47 = std::ldexp(1.0, 47), two48 = std::ldexp(1.0, 48);
  expect_calls({
      {"BITAND", {V(N(two48 - 1)), V(N(1))}, N(1)},
      {"BITAND", {V(N(two48)), V(N(1))}, NUM},
      {"BITAND", {V(N(1.5)), V(N(1))}, NUM},
      {"BITAND", {V(N(-1)), V(N(1))}, NUM},
      {"BITAND", {V(N(-1)), V(DIV)}, NUM},
      {"BITOR", {V(N(5)), V(N(2))}, N(7)},
      {"BITXOR", {V(N(5)), V(N(1))}, N(4)},
      {"BITLSHIFT", {V(N(1)), V(N(47))}, N(two47)},
      {"BITLSHIFT", {V(N(1)), V(N(48))}, NUM},
      {"BITLSHIFT", {V(N(1)), V(N(54))}, NUM},
      {"BITLSHIFT", {V(N(4)), V(N(-1))}, N(2)},
      {"BITLSHIFT", {V(N(4)), V(N(1.9))}, N(8)},
      {"BITLSHIFT", {V(N(4)), V(N(-53))}, N(0)},
      {"BITRSHIFT", {V(N(13)), V(N(2))}, N(3)},
      {"BITRSHIFT", {V(N(1)), V(N(-47))}, N(two47)},
      {"BITRSHIFT", {V(N(5)), V(N(0))}, N(5)},
      {"DELTA", {V(N(5))}, N(0)},
      {"DELTA", {V(N(0))}, N(1)},
      {"DELTA", {V(N(2)), V(N(2))}, N(1)},
      {"DELTA", {V(T("x"))}, VAL},
      {"GESTEP", {V(N(-1))}, N(0)},
      {"GESTEP", {V(N(0))}, N(1)},
      {"GESTEP", {V(N(5)), V(N(6))}, N(0)},
  });
}

TEST(Engineering, ErrorFunction) {
  expect_calls({
      {"ERF", {V(N(0))}, N(0)},
      {"ERF", {V(N(1)), V(N(1))}, N(0)},
      {"ERF", {V(N(1)), V(Value())}, N(special::erf(1))},
      {"ERF", {V(N(1)), R(Value())}, N(-special::erf(1))},
      {"ERF.PRECISE", {V(N(1))}, N(0.8427007929497149)},
      {"ERFC", {V(N(0))}, N(1)},
      {"ERFC", {V(N(-1))}, N(1 + special::erf(1))},
      {"ERFC.PRECISE", {V(N(2))}, N(0.004677734981047266)},
      {"ERF", {V(T("x"))}, VAL},
  });
  // The series below 0.5 and the incomplete gamma from 0.5 join.
  const double below = num_of(fn("ERF", {N(std::nextafter(0.5, 0.0))}));
  const double at = num_of(fn("ERF", {N(0.5)}));
  EXPECT_NEAR(below, at, 1e-15);
  const Value big = fn("ERFC", {N(40)});
  ASSERT_TRUE(big.is_number());
  EXPECT_EQ(big.as_number(), 0.0);
  EXPECT_FALSE(std::signbit(big.as_number()));
}

TEST(Engineering, ComplexTextForm) {
  expect_calls({
      {"COMPLEX", {V(N(3)), V(N(4))}, T("3+4i")},
      {"COMPLEX", {V(N(3)), V(N(4)), V(T("j"))}, T("3+4j")},
      {"COMPLEX", {V(N(3)), V(N(4)), V(T("I"))}, VAL},
      {"COMPLEX", {V(N(3)), V(N(4)), V(Value())}, T("3+4i")},
      {"COMPLEX", {V(N(3)), V(N(4)), R(Value())}, T("3+4i")},
      {"COMPLEX", {V(N(0)), V(N(0))}, T("0")},
      {"COMPLEX", {V(N(3)), V(N(0))}, T("3")},
      {"COMPLEX", {V(N(0)), V(N(1))}, T("i")},
      {"COMPLEX", {V(N(0)), V(N(-1))}, T("-i")},
      {"COMPLEX", {V(N(-0.5)), V(N(2.5))}, T("-0.5+2.5i")},
      {"COMPLEX", {V(N(1)), V(N(-1))}, T("1-i")},
      {"COMPLEX", {V(N(0.1 + 0.2)), V(N(0))}, T("0.3")},
      {"COMPLEX", {V(B(true)), V(N(2))}, T("1+2i")},
      {"IMAGINARY", {V(T("i"))}, N(1)},
      {"IMAGINARY", {V(T("+i"))}, N(1)},
      {"IMAGINARY", {V(T("-i"))}, N(-1)},
      {"IMAGINARY", {V(T("4i"))}, N(4)},
      {"IMAGINARY", {V(T("3+i"))}, N(1)},
      {"IMREAL", {V(T("3-i"))}, N(3)},
      {"IMAGINARY", {V(T("3-i"))}, N(-1)},
      {"IMREAL", {V(T("-2-3.5j"))}, N(-2)},
      {"IMAGINARY", {V(T("-2-3.5j"))}, N(-3.5)},
      {"IMAGINARY", {V(T("1e5i"))}, N(100000)},
      {"IMAGINARY", {V(T("2-1e-5i"))}, N(-0.00001)},
      {"IMREAL", {V(T("2-1e-5i"))}, N(2)},
      {"IMREAL", {V(T("1E+20+i"))}, N(1e20)},
      {"IMAGINARY", {V(T("1E+20+i"))}, N(1)},
      {"IMREAL", {V(T("3 + 4i"))}, NUM},
      {"IMREAL", {V(T("3+4I"))}, NUM},
      {"IMREAL", {V(T("3+4"))}, NUM},
      {"IMREAL", {V(T("3+4ii"))}, NUM},
      {"IMREAL", {V(T("--4i"))}, NUM},
      {"IMREAL", {V(T("+-4i"))}, NUM},
      {"IMREAL", {V(T("1e999"))}, NUM},
      {"IMREAL", {V(T(""))}, N(0)},
      {"IMREAL", {R(Value())}, N(0)},
      {"IMREAL", {V(N(5))}, N(5)},
      {"IMREAL", {V(B(true))}, VAL},
      {"IMREAL", {V(DIV)}, DIV},
  });
}

TEST(Engineering, ComplexArithmetic) {
  expect_calls({
      {"IMSUB", {V(T("1+j")), V(T("1+i"))}, VAL},
      {"IMSUB", {V(T("1+j")), V(T("2"))}, T("-1+j")},
      {"IMSUM", {V(T("1+i")), V(T("2+j"))}, VAL},
      {"IMSUM", {R(arr(3, 1, {T("1+i"), Value(), T("2")}))}, T("3+i")},
      {"IMPRODUCT", {V(T("2+i")), R(arr(2, 1, {Value(), Value()}))}, T("2+i")},
      {"IMPRODUCT", {R(T("2+i")), V(Value())}, T("0")},
      {"IMPRODUCT", {V(T("1+2j")), V(T("3-j"))}, T("5+5j")},
      {"IMPOWER", {V(T("0")), V(N(2))}, T("0")},
      {"IMPOWER", {V(T("0")), V(N(0))}, NUM},
      {"IMPOWER", {V(T("0")), V(N(-1))}, NUM},
      {"IMPOWER", {V(T("i")), V(N(2))}, T("-1")},
      {"IMPOWER", {V(T("i")), V(N(0))}, T("1")},
      {"IMPOWER", {V(T("2")), V(N(-1))}, T("0.5")},
      {"IMPOWER", {V(T("2i")), V(N(0.5))}, T("1+i")},
      {"IMSQRT", {V(T("-4"))}, T("1.22464679914735E-16+2i")},
      {"IMARGUMENT", {V(T("0"))}, DIV},
      {"IMLN", {V(T("0"))}, NUM},
      {"IMLOG10", {V(T("0"))}, NUM},
      {"IMLOG2", {V(T("8"))}, T("3")},
      {"IMABS", {V(T("3+4i"))}, N(5)},
      {"IMCONJUGATE", {V(T("5"))}, T("5")},
      {"IMCONJUGATE", {V(T("3+4j"))}, T("3-4j")},
      {"IMCOT", {V(T("0"))}, NUM},
      {"IMCSC", {V(T("0"))}, NUM},
      {"IMSEC", {V(T("0"))}, T("1")},
      {"IMTAN", {V(T("0"))}, T("0")},
      {"IMDIV", {V(T("1")), V(T("0"))}, NUM},
      {"IMDIV", {V(T("-238+240i")), V(T("10+24i"))}, T("5+12i")},
      {"IMDIV", {V(T("1+i")), V(T("1+j"))}, VAL},
      // Scaled division: |divisor|^2 would overflow to infinity or underflow to 0.
      {"IMDIV", {V(T("1")), V(T("1E+200i"))}, T("-1E-200i")},
      {"IMDIV", {V(T("1E-200")), V(T("1E-200+1E-200i"))}, T("0.5-0.5i")},
      {"IMDIV", {V(T("1E+300+1E+300i")), V(T("1E+300"))}, T("1+i")},
      {"IMEXP", {V(T("1E+300"))}, NUM},
      // Past the overflow of cosh the tangent and cotangent are their limits.
      {"IMTAN", {V(T("1+400i"))}, T("i")},
      {"IMTAN", {V(T("1-400i"))}, T("-i")},
      {"IMCOT", {V(T("1-400i"))}, T("i")},
  });
  // The 15-digit rounding keeps tiny parts: e^(i*pi') has a small imaginary part.
  const Value e = fn("IMEXP", {T("3.14159265358979i")});
  ASSERT_TRUE(e.is_text());
  EXPECT_NE(std::string(e.as_text()).find("E-15i"), std::string::npos) << e.as_text();
}

TEST(Engineering, Bessel) {
  expect_calls({
      {"BESSELJ", {V(N(1)), V(N(0))}, N(0.7651976865579666)},
      {"BESSELJ", {V(N(-2.5)), V(N(3))}, N(-num_of(fn("BESSELJ", {N(2.5), N(3)})))},
      {"BESSELJ", {V(N(1.7)), V(N(2.9))}, fn("BESSELJ", {N(1.7), N(2)})},
      {"BESSELJ", {V(N(1)), V(N(-1))}, NUM},
      {"BESSELJ", {V(N(1)), V(N(100001))}, NUM},
      {"BESSELJ", {V(DIV), V(N(-1))}, DIV},
      {"BESSELJ", {V(N(0)), V(N(0))}, N(1)},
      {"BESSELJ", {V(N(0)), V(N(3))}, N(0)},
      {"BESSELY", {V(N(0)), V(N(0))}, NUM},
      {"BESSELY", {V(N(-1)), V(N(0))}, NUM},
      {"BESSELI", {V(N(0)), V(N(0))}, N(1)},
      {"BESSELI", {V(N(0)), V(N(3))}, N(0)},
      {"BESSELK", {V(N(0)), V(N(1))}, NUM},
  });
  // Where n > |x| the value is far below the trapezoidal rule's absolute
  // rounding noise; the series and the backward recurrence keep its digits.
  const double j = num_of(fn("BESSELJ", {N(1), N(30)}));
  EXPECT_NEAR(j / 3.4828697942514829e-42, 1, 1e-12);
  // Y_0 either side of 25, the backward recurrence and the expansion.
  EXPECT_NEAR(num_of(fn("BESSELY", {N(25), N(0)})), -0.1272494322680061, 1e-12);
  EXPECT_NEAR(num_of(fn("BESSELY", {N(25.01), N(0)})), -0.1262549851251684, 1e-12);
  EXPECT_NEAR(num_of(fn("BESSELK", {N(1), N(1)})), 0.6019072302, 1e-10);
}

TEST(Engineering, Convert) {
  const Value NA = E(CellError::NA);
  const auto c = [](double x, const char* from, const char* to) { return fn("CONVERT", {N(x), T(from), T(to)}); };
  expect_calls({
      {"CONVERT", {V(N(1)), V(T("lbm")), V(T("kg"))}, N(0.45359237)},
      {"CONVERT", {V(N(1)), V(T("in")), V(T("cm"))}, N(2.54)},
      {"CONVERT", {V(N(100)), V(T("C")), V(T("F"))}, N(212)},
      {"CONVERT", {V(N(32)), V(T("fah")), V(T("cel"))}, N(0)},
      {"CONVERT", {V(N(0)), V(T("C")), V(T("K"))}, N(273.15)},
      {"CONVERT", {V(N(1)), V(T("K")), V(T("kK"))}, N(0.001)},
      {"CONVERT", {V(N(1)), V(T("C")), V(T("C"))}, N(1)},
      {"CONVERT", {V(N(1)), V(T("km2")), V(T("m2"))}, N(1e6)},
      {"CONVERT", {V(N(1)), V(T("kibyte")), V(T("bit"))}, N(8192)},
      {"CONVERT", {V(N(1)), V(T("kibit")), V(T("byte"))}, N(128)},
      {"CONVERT", {V(N(1)), V(T("Mbit")), V(T("bit"))}, N(1e6)},
      {"CONVERT", {V(N(1)), V(T("cm3")), V(T("m3"))}, N(1e-6)},
      {"CONVERT", {V(N(1)), V(T("kPa")), V(T("Pa"))}, N(1000)},
      {"CONVERT", {V(N(1)), V(T("ms")), V(T("s"))}, N(0.001)},
      {"CONVERT", {V(N(1)), V(T("dam")), V(T("m"))}, N(10)},
      {"CONVERT", {V(N(1)), V(T("kft")), V(T("m"))}, NA},
      {"CONVERT", {V(N(1)), V(T("Kg")), V(T("g"))}, NA},
      {"CONVERT", {V(N(1)), V(T("m")), V(T("s"))}, NA},
      {"CONVERT", {V(N(1)), V(T("")), V(T("m"))}, NA},
      {"CONVERT", {V(B(true)), V(T("m")), V(T("m"))}, N(1)},
      {"CONVERT", {V(N(1)), V(E(CellError::Div0)), V(T("zz"))}, E(CellError::Div0)},
      {"CONVERT", {V(T("x")), V(E(CellError::Div0)), V(T("m"))}, VAL},
      {"CONVERT", {V(N(1e300)), V(T("Yg")), V(T("yg"))}, NUM},
  });
  EXPECT_EQ(c(1, "m^2", "ft^2"), c(1, "m2", "ft2"));
  EXPECT_NEAR(num_of(c(1, "m2", "ft2")), 10.763910416709722, 1e-12);
  // pc is the parsec, not a pico-calorie.
  EXPECT_NEAR(num_of(c(1, "pc", "ly")), 3.085677581491367e16 / 9460730472580800, 1e-12);
  EXPECT_NEAR(num_of(c(0, "Reau", "C")), 0, 1e-12);
  EXPECT_NEAR(num_of(c(491.67, "Rank", "F")), 32, 1e-9);
  EXPECT_NEAR(num_of(c(1, "Gibyte", "Mibyte")), 1024, 1e-12);
}

}  // namespace
}  // namespace tabulex_functions::testing
