// The logical and information rows, including the table forms of the
// conditional functions that the evaluator hands over (CHOOSE with an array
// index, IFS with an odd count) and SWITCH's agreement with the evaluator on
// error candidates.
#include <gtest/gtest.h>

#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

const Value NUM = E(CellError::Num), VAL = E(CellError::Value), NA = E(CellError::NA), DIV = E(CellError::Div0);

TEST(Info, IsTypeAndConversions) {
  expect_calls({
      {"ISBLANK", {R(Value())}, B(true)},
      {"ISBLANK", {R(T(""))}, B(false)},
      {"ISNONTEXT", {R(Value())}, B(true)},
      {"ISNONTEXT", {V(E(CellError::NA))}, B(true)},
      {"ISERR", {V(NA)}, B(false)},
      {"ISERROR", {V(NA)}, B(true)},
      {"ISNA", {V(NA)}, B(true)},
      {"ISERR", {V(DIV)}, B(true)},
      {"ISNUMBER", {R(arr(3, 1, {N(1), T("a"), Value()}))}, arr(3, 1, {B(true), B(false), B(false)})},
      {"ISLOGICAL", {V(B(false))}, B(true)},
      {"ISEVEN", {V(B(true))}, VAL},
      {"ISODD", {V(T("3"))}, B(true)},
      {"ISEVEN", {R(Value())}, B(true)},
      {"ISODD", {V(N(-3.7))}, B(true)},
      {"ISEVEN", {V(N(-2.9))}, B(true)},
      {"ISEVEN", {V(N(1e16))}, NUM},
      {"ISEVEN", {V(T("x"))}, VAL},
      {"TYPE", {R(arr(2, 1, {N(1), N(2)}))}, N(64)},
      {"TYPE", {V(arr(1, 1, {N(1)}))}, N(64)},
      {"TYPE", {R(arr(1, 1, {T("x")}))}, N(2)},
      {"TYPE", {R(T("x"))}, N(2)},
      {"TYPE", {R(Value())}, N(1)},
      {"TYPE", {V(DIV)}, N(16)},
      {"TYPE", {V(B(true))}, N(4)},
      {"ERROR.TYPE", {V(E(CellError::Spill))}, N(9)},
      {"ERROR.TYPE", {V(E(CellError::Calc))}, N(14)},
      {"ERROR.TYPE", {V(N(5))}, NA},
      {"NA", {}, NA},
      {"N", {V(T("7"))}, N(0)},
      {"N", {V(B(true))}, N(1)},
      {"N", {R(arr(2, 1, {N(4), N(5)}))}, N(4)},
      {"N", {V(DIV)}, DIV},
      {"INFO", {V(T("RELEASE"))}, T("16.0")},
      {"INFO", {V(T(" system"))}, VAL},
      {"INFO", {V(T("osversion"))}, T("Tabulex")},
      {"HYPERLINK", {V(T("https://example.com")), V(T("Site"))}, T("Site")},
      {"HYPERLINK", {V(T("https://example.com")), R(Value())}, N(0)},
      {"HYPERLINK", {V(T("https://example.com"))}, T("https://example.com")},
      {"HYPERLINK", {V(T("https://example.com")), V(Value())}, T("https://example.com")},
      {"HYPERLINK", {V(T("x")), V(DIV)}, DIV},
      {"ENCODEURL", {V(T("a b/\xc3\xa9~"))}, T("a%20b%2F%C3%A9~")},
      {"WEBSERVICE", {V(T("http://x"))}, VAL},
      {"FILTERXML", {V(T("<a/>")), V(T("//a"))}, VAL},
      {"CUBEVALUE", {V(T("x"))}, NA},
      {"CUBESET", {V(T("x")), V(T("y"))}, NA},
  });
}

TEST(Info, Logical) {
  expect_calls({
      {"AND", {V(B(true)), R(T("text"))}, B(true)},
      {"AND", {R(T("text"))}, VAL},
      {"AND", {V(T("TRUE")), V(N(1))}, B(true)},
      {"OR", {V(T("maybe"))}, VAL},
      {"XOR", {V(B(true)), V(B(true)), V(B(true))}, B(true)},
      {"XOR", {V(B(true)), V(B(true))}, B(false)},
      {"AND", {R(arr(2, 1, {B(true), DIV}))}, DIV},
      {"AND", {V(B(true)), V(Value())}, B(false)},
      {"OR", {R(arr(2, 1, {T("x"), Value()}))}, VAL},
      {"OR", {R(arr(2, 1, {T("x"), N(2)}))}, B(true)},
      {"NOT", {V(N(0))}, B(true)},
      {"NOT", {V(T("x"))}, VAL},
      {"TRUE", {}, B(true)},
      {"FALSE", {}, B(false)},
  });
}

TEST(Info, ConditionalRows) {
  expect_calls({
      {"IF", {V(B(false)), V(N(1))}, B(false)},
      {"IF", {V(B(true)), R(Value())}, N(0)},
      {"IF", {V(T("yes")), V(N(1)), V(N(2))}, VAL},
      {"IF", {R(arr(2, 1, {B(true), B(false)})), V(T("a")), V(T("b"))}, arr(2, 1, {T("a"), T("b")})},
      {"IFS", {V(B(true)), V(N(1)), V(B(true))}, NA},
      {"IFS", {V(B(false)), V(N(1)), V(B(true)), V(N(2))}, N(2)},
      {"IFS", {V(B(false)), V(N(1))}, NA},
      {"CHOOSE", {V(N(2.9)), V(T("a")), V(T("b")), V(T("c"))}, T("b")},
      {"CHOOSE", {V(N(0)), V(T("a"))}, VAL},
      {"CHOOSE", {V(N(4)), V(T("a")), V(T("b")), V(T("c"))}, VAL},
      {"CHOOSE", {V(arr(1, 2, {N(1), N(2)})), V(T("a")), V(T("b"))}, arr(1, 2, {T("a"), T("b")})},
      {"CHOOSE", {V(arr(2, 1, {N(1), N(3)})), V(T("a")), V(T("b"))}, arr(2, 1, {T("a"), VAL})},
      {"CHOOSE",
       {V(arr(2, 1, {N(1), N(2)})), V(arr(1, 3, {N(7), N(8), N(9)})), V(T("b"))},
       arr(2, 3, {N(7), N(8), N(9), T("b"), T("b"), T("b")})},
      {"CHOOSE", {V(arr(3, 1, {N(1), N(1), N(1)})), V(arr(2, 1, {N(7), N(8)}))}, arr(3, 1, {N(7), N(8), NA})},
      {"SWITCH", {V(T("B")), V(T("a")), V(N(1)), V(T("b")), V(N(2))}, N(2)},
      {"SWITCH", {V(N(1)), V(T("1")), V(T("text")), V(N(9))}, N(9)},
      {"SWITCH", {V(N(3)), V(N(1)), V(T("x"))}, NA},
      // Error candidates are passed over, as the evaluator does.
      {"SWITCH", {V(N(2)), V(NA), V(T("x")), V(N(2)), V(T("y"))}, T("y")},
      {"SWITCH", {V(N(2)), V(NA), V(T("x"))}, NA},
      {"SWITCH", {V(DIV), V(N(1)), V(T("x"))}, DIV},
      {"SWITCH", {R(Value()), V(N(0)), V(T("zero"))}, T("zero")},
      {"SWITCH", {V(B(false)), V(N(0)), V(T("zero")), V(B(false)), V(T("false"))}, T("false")},
      {"IFERROR", {V(DIV), V(T("x"))}, T("x")},
      {"IFNA", {V(DIV), V(N(0))}, DIV},
      {"IFNA", {V(NA), V(N(0))}, N(0)},
      {"IFERROR", {R(arr(3, 1, {N(1), DIV, NA})), V(N(0))}, arr(3, 1, {N(1), N(0), N(0)})},
      {"IFERROR", {R(arr(2, 1, {N(1), Value()})), V(N(0))}, arr(2, 1, {N(1), Value()})},
  });
}

}  // namespace
}  // namespace tabulex_functions::testing
