// The text functions, one table of cases per family; each case is a behaviour
// that a plausible implementation gets wrong (bytes for characters, overlap,
// defaults for empty arguments, case mapping, limits).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

const Value NUM = E(CellError::Num), VAL = E(CellError::Value), NA = E(CellError::NA), CALC = E(CellError::Calc),
            DIV = E(CellError::Div0);

Value texts(uint64_t rows, uint64_t cols, std::initializer_list<const char*> xs) {
  std::vector<Value> v;
  for (const char* x : xs) v.push_back(T(x));
  return arr(rows, cols, std::move(v));
}

TEST(Text, SubstringsAndLengths) {
  expect_calls({
      {"LEFT", {V(T("abc"))}, T("a")},
      {"LEFT", {V(T("abc")), V(N(0))}, T("")},
      {"LEFT", {V(T("abc")), V(N(2.9))}, T("ab")},
      {"LEFT", {V(T("abc")), V(N(-1))}, VAL},
      {"LEFT", {V(T("abc")), V(N(5))}, T("abc")},
      {"LEFT", {V(N(12345)), V(N(2))}, T("12")},
      {"LEFT", {V(T("abc")), V(Value())}, T("")},  // an empty slot reads 0, not the default
      {"LEFT", {V(E(CellError::Ref)), V(N(-1))}, E(CellError::Ref)},
      {"LEFTB", {V(T("añob")), V(N(2))}, T("añ")},
      {"RIGHT", {V(T("añob")), V(N(2))}, T("ob")},
      {"RIGHT", {V(T("añob")), V(N(3))}, T("ñob")},
      {"RIGHT", {V(T("abc")), V(N(1e300))}, T("abc")},
      {"LEN", {V(T("añob"))}, N(4)},
      {"LENB", {V(T("añob"))}, N(4)},
      {"LEN", {V(N(1.0 / 3))}, N(17)},
      {"LEN", {V(T("😀x"))}, N(2)},
      {"MID", {V(T("abcdef")), V(N(3)), V(N(2))}, T("cd")},
      {"MID", {V(T("abc")), V(N(10)), V(N(2))}, T("")},
      {"MID", {V(T("abc")), V(N(0)), V(N(1))}, VAL},
      {"MID", {V(T("abc")), V(N(0)), V(E(CellError::NA))}, VAL},  // start checked before n is read
      {"MID", {V(T("abc")), V(N(1.9)), V(N(2))}, T("ab")},
      {"MID", {V(T("añob")), V(N(2)), V(N(2))}, T("ño")},
      {"MID", {V(T("abc")), V(N(2e9)), V(N(2e9))}, T("")},
      {"REPLACE", {V(T("abcdef")), V(N(3)), V(N(2)), V(T("X"))}, T("abXef")},
      {"REPLACE", {V(T("abc")), V(N(10)), V(N(1)), V(T("X"))}, T("abcX")},
      {"REPLACE", {V(T("añob")), V(N(2)), V(N(1)), V(T("n"))}, T("anob")},
      {"REPLACE", {V(T("abc")), V(N(0)), V(N(1)), V(T("X"))}, VAL},
      {"REPLACEB", {V(T("abc")), V(N(1)), V(N(-1)), V(T("X"))}, VAL},
  });
}

TEST(Text, SubstituteReptTrimClean) {
  expect_calls({
      {"SUBSTITUTE", {V(T("aaa")), V(T("aa")), V(T("b"))}, T("ba")},
      {"SUBSTITUTE", {V(T("a-b-c")), V(T("-")), V(T("+")), V(N(2))}, T("a-b+c")},
      {"SUBSTITUTE", {V(T("a-b")), V(T("-")), V(T("+")), V(N(5))}, T("a-b")},
      {"SUBSTITUTE", {V(T("a-b")), V(T("")), V(T("+"))}, T("a-b")},
      {"SUBSTITUTE", {V(T("a-b")), V(T("-")), V(T("+")), V(N(0))}, VAL},
      // An instance written as nothing means every occurrence; an empty cell is 0.
      {"SUBSTITUTE", {V(T("a-b-c")), V(T("-")), V(T("+")), V(Value())}, T("a+b+c")},
      {"SUBSTITUTE", {V(T("a-b-c")), V(T("-")), V(T("+")), R(Value())}, VAL},
      {"SUBSTITUTE", {V(T("a-b-c")), V(T("-")), V(T("+")), V(N(2.7))}, T("a-b+c")},
      {"REPT", {V(T("x")), V(N(-1))}, VAL},
      {"REPT", {V(T("ab")), V(N(16384))}, VAL},
      {"REPT", {V(T("")), V(N(1e300))}, T("")},
      {"REPT", {V(T("ab")), V(N(2.9))}, T("abab")},
      {"REPT", {V(T("x")), V(N(1e300))}, VAL},
      {"TRIM", {V(T("  a   b  "))}, T("a b")},
      {"TRIM", {V(T(" a\t b "))}, T("a\t b")},
      {"TRIM", {V(T("\u00a0a"))}, T("\u00a0a")},
      {"CLEAN", {V(T("a\nb\x7f"))}, T("ab\x7f")},
      {"CLEAN", {V(T("a\u0085b"))}, T("a\u0085b")},
      {"EXACT", {V(T("a")), V(T("A"))}, B(false)},
      {"EXACT", {V(N(1)), V(T("1"))}, B(true)},
      {"T", {V(N(5))}, T("")},
      {"T", {V(T("x"))}, T("x")},
      {"T", {V(E(CellError::Div0))}, DIV},
      {"ASC", {V(N(12))}, T("12")},
      {"PHONETIC", {V(T("ｶ"))}, T("ｶ")},
  });
  const Value long_rept = call_fn("REPT", {V(T("ab")), V(N(16383))});
  ASSERT_TRUE(long_rept.is_text());
  EXPECT_EQ(long_rept.as_text().size(), 32766u);
  // Every occurrence replaced past the byte guard stops before building.
  const std::string many(30000, 'a');
  EXPECT_EQ(call_fn("SUBSTITUTE", {V(T(many)), V(T("a")), V(T("bbbbb"))}), VAL);
  EXPECT_EQ(call_fn("SUBSTITUTE", {V(T(many)), V(T("a")), V(T("b"))}).as_text().size(), 30000u);
}

TEST(Text, CaseMapping) {
  expect_calls({
      {"UPPER", {V(T("ß"))}, T("SS")},
      {"UPPER", {V(T("straße"))}, T("STRASSE")},
      {"LOWER", {V(T("ΟΔΟΣ"))}, T("οδος")},
      {"LOWER", {V(T("ΣΑΣ ΣΟΣ"))}, T("σας σος")},
      {"UPPER", {V(T("istanbul"))}, T("ISTANBUL")},  // no Turkish dotted I whatever the locale
      {"LOWER", {V(T("ÀB"))}, T("àb")},
      {"PROPER", {V(T("hello WORLD"))}, T("Hello World")},
      {"PROPER", {V(T("o'neil 2nd-place"))}, T("O'Neil 2Nd-Place")},
      {"PROPER", {V(T("éCOLE ßa"))}, T("École SSa")},
      {"UPPER", {V(B(true))}, T("TRUE")},
  });
}

TEST(Text, SearchAndCodes) {
  expect_calls({
      {"FIND", {V(T("b")), V(T("abcb")), V(N(3))}, N(4)},
      {"FIND", {V(T("B")), V(T("abc"))}, VAL},
      {"FIND", {V(T("")), V(T("abc")), V(N(2))}, N(2)},
      {"FIND", {V(T("")), V(T("abc")), V(N(4))}, VAL},
      {"FIND", {V(T("")), V(T("")), V(N(1))}, N(1)},
      {"FIND", {V(T("b")), V(T("añb"))}, N(3)},
      {"FIND", {V(T("a")), V(T("abc")), V(N(0))}, VAL},
      {"FINDB", {V(T("ob")), V(T("añob"))}, N(3)},
      {"SEARCH", {V(T("B?D")), V(T("abcd"))}, N(2)},
      {"SEARCH", {V(T("~*")), V(T("a*b"))}, N(2)},
      {"SEARCH", {V(T("*c")), V(T("abc"))}, N(1)},
      {"SEARCH", {V(T("x")), V(T("abc"))}, VAL},
      {"SEARCHB", {V(T("Ñ")), V(T("añob"))}, N(2)},
      {"CHAR", {V(N(128))}, T("€")},
      {"CHAR", {V(N(65.9))}, T("A")},
      {"CHAR", {V(N(0x81))}, T("\u0081")},
      {"CHAR", {V(N(256))}, VAL},
      {"CHAR", {V(N(0))}, VAL},
      {"CODE", {V(T("€"))}, N(128)},
      {"CODE", {V(T("Ω"))}, N(63)},
      {"CODE", {V(T("\u0080"))}, N(63)},
      {"CODE", {V(T("é"))}, N(233)},
      {"CODE", {V(T(""))}, VAL},
      {"UNICHAR", {V(N(55296))}, NA},
      {"UNICHAR", {V(N(1114112))}, VAL},
      {"UNICHAR", {V(N(128512))}, T("😀")},
      {"UNICODE", {V(T(""))}, VAL},
      {"UNICODE", {V(T("😀a"))}, N(128512)},
  });
}

TEST(Text, Joins) {
  const Value items = texts(1, 3, {"a", "", "b"});
  const Value pair = texts(1, 2, {",", ";"});
  expect_calls({
      {"TEXTJOIN", {V(T("-")), V(B(true)), R(items)}, T("a-b")},
      {"TEXTJOIN", {V(T("-")), V(B(false)), R(items)}, T("a--b")},
      {"TEXTJOIN", {R(pair), V(B(true)), V(T("a")), V(T("b")), V(T("c")), V(T("d"))}, T("a,b;c,d")},
      {"TEXTJOIN", {V(T("-")), V(B(true)), V(N(0)), R(Value())}, T("0")},
      {"TEXTJOIN", {V(T("-")), V(T("x")), V(T("a"))}, VAL},
      {"TEXTJOIN", {R(arr(1, 2, {T(","), E(CellError::Ref)})), V(T("x")), V(T("a"))}, E(CellError::Ref)},
      {"CONCAT", {R(arr(1, 3, {T("a"), E(CellError::NA), T("b")}))}, NA},
      {"CONCAT", {R(texts(2, 2, {"a", "b", "c", "d"})), V(N(1))}, T("abcd1")},
      {"CONCATENATE", {V(T("a")), V(B(false)), V(N(1.5))}, T("aFALSE1.5")},
      {"CONCATENATE", {R(texts(3, 1, {"a", "b", "c"})), V(T("x"))}, texts(3, 1, {"ax", "bx", "cx"})},
  });
  // Past 131,068 bytes the join stops before converting later arguments.
  const Value big = T(std::string(32767, 'x'));
  EXPECT_EQ(call_fn("CONCATENATE", {V(big), V(big), V(big), V(big), V(big), V(E(CellError::Ref))}), VAL);
  EXPECT_EQ(call_fn("CONCATENATE", {V(big), V(T("y"))}), VAL);
  EXPECT_EQ(call_fn("CONCAT", {V(big), V(T("y"))}), VAL);
}

TEST(Text, NumberConversion) {
  expect_calls({
      {"VALUE", {V(T("1,234.5"))}, N(1234.5)},
      {"VALUE", {V(T("50%"))}, N(0.5)},
      {"VALUE", {R(Value())}, N(0)},
      {"VALUE", {V(T(""))}, VAL},
      {"VALUE", {V(B(true))}, VAL},
      {"VALUE", {V(T(" $1,000 "))}, N(1000)},
      {"VALUE", {V(T("(5)"))}, N(-5)},
      {"VALUE", {V(T("12:00"))}, N(0.5)},
      {"NUMBERVALUE", {V(T("1.234,5")), V(T(",")), V(T("."))}, N(1234.5)},
      {"NUMBERVALUE", {V(T("12 345"))}, N(12345)},
      {"NUMBERVALUE", {V(T("5%%"))}, N(0.0005)},
      {"NUMBERVALUE", {V(T("1,2.3")), V(T(".")), V(T(","))}, N(12.3)},
      {"NUMBERVALUE", {V(T("1.2,3")), V(T(".")), V(T(","))}, VAL},
      {"NUMBERVALUE", {V(T("1")), V(T(".")), V(T("."))}, VAL},
      {"NUMBERVALUE", {V(T("1.2.3"))}, VAL},
      {"NUMBERVALUE", {V(T("   "))}, N(0)},
      {"NUMBERVALUE", {V(T("%"))}, VAL},
      {"NUMBERVALUE", {V(T("1")), V(T(""))}, VAL},
      {"NUMBERVALUE", {V(T("3,5")), V(T(",;")), V(T(";,"))}, N(3.5)},
      {"FIXED", {V(N(1234.567))}, T("1,234.57")},
      {"FIXED", {V(N(1234.567)), V(N(1)), V(B(true))}, T("1234.6")},
      {"FIXED", {V(N(1234.567)), V(N(-2))}, T("1,200")},
      {"FIXED", {V(N(-0.001)), V(N(2))}, T("0.00")},
      {"FIXED", {V(N(2.675)), V(N(2))}, T("2.68")},
      {"FIXED", {V(N(1)), V(N(128))}, VAL},
      {"FIXED", {V(N(1)), V(N(128)), V(T("x"))}, VAL},
      {"FIXED", {V(N(-1234567.891)), V(N(0))}, T("-1,234,568")},
      {"FIXED", {V(N(5e299)), V(N(-300))}, NUM},
      {"FIXED", {V(N(1)), V(N(2)), V(T("x"))}, VAL},
      {"DOLLAR", {V(N(-1234.567))}, T("($1,234.57)")},
      {"DOLLAR", {V(N(0.5)), V(N(0))}, T("$1")},
      {"USDOLLAR", {V(N(-1234.567))}, T("($1,234.57)")},
      {"BAHTTEXT", {V(N(0))}, T("ศูนย์บาทถ้วน")},
      {"BAHTTEXT", {V(N(11))}, T("สิบเอ็ดบาทถ้วน")},
      {"BAHTTEXT", {V(N(21.25))}, T("ยี่สิบเอ็ดบาทยี่สิบห้าสตางค์")},
      {"BAHTTEXT", {V(N(0.5))}, T("ห้าสิบสตางค์")},
      {"BAHTTEXT", {V(N(101))}, T("หนึ่งร้อยเอ็ดบาทถ้วน")},
      {"BAHTTEXT", {V(N(1000001))}, T("หนึ่งล้านหนึ่งบาทถ้วน")},
      {"BAHTTEXT", {V(N(-1))}, T("ลบหนึ่งบาทถ้วน")},
      {"BAHTTEXT", {V(N(10))}, T("สิบบาทถ้วน")},
      {"VALUETOTEXT", {V(T("a\"b")), V(N(1))}, T("\"a\"\"b\"")},
      {"VALUETOTEXT", {V(E(CellError::NA))}, T("#N/A")},
      {"VALUETOTEXT", {V(E(CellError::NA)), V(N(1))}, T("#N/A")},
      {"VALUETOTEXT", {V(N(1)), V(N(2))}, VAL},
      {"VALUETOTEXT", {V(N(1)), V(N(1e300))}, NUM},
      {"VALUETOTEXT", {V(N(0.1)), V(Value())}, T("0.1")},
      {"ARRAYTOTEXT", {R(arr(2, 2, {N(1), T("a"), B(true), Value()}))}, T("1, a, TRUE, ")},
      {"ARRAYTOTEXT", {R(arr(2, 2, {N(1), T("a"), B(true), Value()})), V(N(1))}, T("{1,\"a\";TRUE,}")},
      {"ARRAYTOTEXT", {V(E(CellError::Div0))}, T("#DIV/0!")},
  });
}

TEST(Text, Delimiters) {
  expect_calls({
      {"TEXTBEFORE", {V(T("a-b-c")), V(T("-"))}, T("a")},
      {"TEXTBEFORE", {V(T("a-b-c")), V(T("-")), V(N(2))}, T("a-b")},
      {"TEXTBEFORE", {V(T("a-b-c")), V(T("-")), V(N(-1))}, T("a-b")},
      {"TEXTAFTER", {V(T("a-b-c")), V(T("-")), V(N(-1))}, T("c")},
      {"TEXTBEFORE", {V(T("a-b-c")), V(T("-")), V(N(3))}, NA},
      {"TEXTBEFORE", {V(T("a-b-c")), V(T("-")), V(N(3)), V(N(0)), V(B(true))}, T("a-b-c")},
      {"TEXTAFTER", {V(T("a-b-c")), V(T("-")), V(N(-3)), V(N(0)), V(B(true))}, T("a-b-c")},
      {"TEXTBEFORE", {V(T("a-b-c")), V(T("-")), V(N(6))}, VAL},
      {"TEXTAFTER", {V(T("a-b")), V(T("x")), V(N(1)), V(N(0)), V(B(false)), V(T("none"))}, T("none")},
      {"TEXTAFTER", {V(T("a-b")), V(T("-")), V(N(0))}, VAL},
      {"TEXTAFTER", {V(T("aXb")), V(T("x")), V(N(1)), V(N(1))}, T("b")},
      {"TEXTAFTER", {V(T("aXb")), V(T("x"))}, NA},
      {"TEXTAFTER", {V(T("a-b")), V(T("-")), V(N(1)), V(N(2))}, VAL},
      {"TEXTAFTER", {V(T("a-b")), V(T("-")), V(N(1e300))}, NUM},
      {"TEXTAFTER", {V(T("a--b")), R(texts(1, 2, {"-", "--"}))}, T("b")},
      {"TEXTBEFORE", {V(T("abc")), V(T(""))}, T("")},
      {"TEXTAFTER", {V(T("abc")), V(T(""))}, T("abc")},
      {"TEXTBEFORE", {V(T("abc")), V(T("")), V(N(-1))}, T("abc")},
      {"TEXTAFTER", {V(T("abc")), V(T("")), V(N(-1))}, T("")},
      {"TEXTBEFORE", {V(T("")), V(T("-")), V(N(1)), V(N(0)), V(B(true))}, T("")},
      {"TEXTAFTER", {V(T("añXob")), V(T("x")), V(N(1)), V(N(1))}, T("ob")},
      {"TEXTBEFORE", {V(T("a-b")), R(arr(1, 2, {T("-"), E(CellError::Ref)}))}, E(CellError::Ref)},
      {"TEXTSPLIT", {V(T("a,b;c")), V(T(",")), V(T(";"))}, arr(2, 2, {T("a"), T("b"), T("c"), NA})},
      {"TEXTSPLIT",
       {V(T("a,b;c")), V(T(",")), V(T(";")), V(B(false)), V(N(0)), V(T("-"))},
       arr(2, 2, {T("a"), T("b"), T("c"), T("-")})},
      {"TEXTSPLIT",
       {V(T("a,b;c")), V(T(",")), V(T(";")), V(B(false)), V(N(0)), R(Value())},
       arr(2, 2, {T("a"), T("b"), T("c"), Value()})},
      {"TEXTSPLIT",
       {V(T("a,b;c")), V(T(",")), V(T(";")), V(B(false)), V(N(0)), V(Value())},
       arr(2, 2, {T("a"), T("b"), T("c"), NA})},
      {"TEXTSPLIT", {V(T("a,,b")), V(T(","))}, arr(1, 3, {T("a"), T(""), T("b")})},
      {"TEXTSPLIT", {V(T("a,,b")), V(T(",")), V(Value()), V(B(true))}, arr(1, 2, {T("a"), T("b")})},
      {"TEXTSPLIT", {V(T("abc")), V(T(""))}, VAL},
      {"TEXTSPLIT", {V(T("")), V(T(",")), V(Value()), V(B(true))}, CALC},
      {"TEXTSPLIT", {V(T("aXbxc")), V(T("x")), V(Value()), V(B(false)), V(N(1))}, arr(1, 3, {T("a"), T("b"), T("c")})},
      {"TEXTSPLIT", {V(T("a;b")), V(Value()), V(T(";"))}, arr(2, 1, {T("a"), T("b")})},
      {"TEXTSPLIT", {V(T("a")), V(T(",")), V(Value()), V(B(false)), V(N(3))}, VAL},
  });
}

TEST(Text, RegularExpressions) {
  expect_calls({
      {"REGEXTEST", {V(T("Abc")), V(T("^a"))}, B(false)},
      {"REGEXTEST", {V(T("Abc")), V(T("^a")), V(N(1))}, B(true)},
      {"REGEXTEST", {V(T("abc")), V(T("("))}, VAL},
      {"REGEXTEST", {V(T("a")), V(T("a")), V(N(2))}, VAL},
      {"REGEXTEST", {V(T("a")), V(T("a")), V(N(1e300))}, NUM},
      {"REGEXTEST", {V(T("é1")), V(T("^\\w\\d$"))}, B(true)},
      {"REGEXTEST", {V(T("x٣")), V(T("\\d"))}, B(true)},   // Unicode digits
      {"REGEXTEST", {V(T("a\n")), V(T("a$"))}, B(false)},  // "$" ends the whole text
      {"REGEXTEST", {V(T("a\nb")), V(T("a.b"))}, B(false)},
      {"REGEXTEST", {V(T("a\nb")), V(T("(?s)a.b"))}, B(true)},
      {"REGEXTEST", {V(T("x\nab")), V(T("(?m)^ab"))}, B(true)},
      {"REGEXEXTRACT", {V(T("a1b22c333")), V(T("[0-9]+")), V(N(1))}, arr(3, 1, {T("1"), T("22"), T("333")})},
      {"REGEXEXTRACT", {V(T("abc")), V(T("x"))}, NA},
      {"REGEXEXTRACT", {V(T("abc")), V(T("x")), V(N(1))}, NA},
      {"REGEXEXTRACT", {V(T("key=val")), V(T("(\\w+)=(\\w+)")), V(N(2))}, arr(1, 2, {T("key"), T("val")})},
      {"REGEXEXTRACT", {V(T("abc")), V(T("b")), V(N(2))}, T("b")},
      {"REGEXEXTRACT", {V(T("ac")), V(T("a(b)?(c)")), V(N(2))}, arr(1, 2, {T(""), T("c")})},
      {"REGEXEXTRACT", {V(T("abc")), V(T("b")), V(N(3))}, VAL},
      {"REGEXEXTRACT", {V(T("xAby")), V(T("ab")), V(N(0)), V(N(1))}, T("Ab")},
      {"REGEXREPLACE", {V(T("a1b2")), V(T("[0-9]")), V(T("#"))}, T("a#b#")},
      {"REGEXREPLACE", {V(T("a1b2")), V(T("[0-9]")), V(T("#")), V(N(-1))}, T("a1b#")},
      {"REGEXREPLACE", {V(T("a1b2")), V(T("[0-9]")), V(T("#")), V(N(3))}, T("a1b2")},
      {"REGEXREPLACE", {V(T("a1b2")), V(T("[0-9]")), V(T("#")), V(N(-3))}, T("a1b2")},
      {"REGEXREPLACE", {V(T("a1b2")), V(T("[0-9]")), V(T("#")), V(N(2))}, T("a1b#")},
      {"REGEXREPLACE", {V(T("ab")), V(T("(a)(b)")), V(T("$2$1"))}, T("ba")},
      {"REGEXREPLACE", {V(T("ab")), V(T("(a)")), V(T("$1x"))}, T("axb")},
      {"REGEXREPLACE", {V(T("ab")), V(T("a")), V(T("$$"))}, T("$b")},
      {"REGEXREPLACE", {V(T("ab")), V(T("(?<first>a)")), V(T("[${first}|$first|$9|$]"))}, T("[a|a||$]b")},
      {"REGEXREPLACE", {V(T("ab")), V(T("a")), V(T("${"))}, T("${b")},
      // An empty match right after the previous match is skipped.
      {"REGEXREPLACE", {V(T("baaac")), V(T("a*")), V(T("-"))}, T("-b-c-")},
      {"REGEXREPLACE", {V(T("añb")), V(T("")), V(T("-"))}, T("-a-ñ-b-")},
      {"REGEXEXTRACT", {V(T("baaac")), V(T("a*")), V(N(1))}, arr(3, 1, {T(""), T("aaa"), T("")})},
  });
}

TEST(Text, RegularExpressionLimits) {
  // A match that runs into the backtracking limit is an error, never "no match",
  // and stops at once.
  const std::string evil = std::string(40, 'a') + "!";
  EXPECT_EQ(call_fn("REGEXTEST", {V(T(evil)), V(T("^(a+)+$"))}), VAL);
  EXPECT_EQ(call_fn("REGEXEXTRACT", {V(T(evil)), V(T("^(a+)+$"))}), VAL);
  EXPECT_EQ(call_fn("REGEXREPLACE", {V(T(evil)), V(T("^(a+)+$")), V(T("x"))}), VAL);
  // Many matches that each nearly exhaust the limit share a shrinking budget.
  std::string runs;
  for (int i = 0; i < 2000; ++i) runs += std::string(14, 'a') + "c";
  EXPECT_EQ(call_fn("REGEXREPLACE", {V(T(runs)), V(T("(?:(a+)+b|c)")), V(T("-"))}), VAL);
  // Nesting deeper than 100 groups, and patterns over 32,767 bytes, are refused.
  const std::string deep = std::string(101, '(') + "a" + std::string(101, ')');
  const std::string shallow = std::string(100, '(') + "a" + std::string(100, ')');
  EXPECT_EQ(call_fn("REGEXTEST", {V(T("a")), V(T(deep))}), VAL);
  EXPECT_EQ(call_fn("REGEXTEST", {V(T("a")), V(T(shallow))}), B(true));
  EXPECT_EQ(call_fn("REGEXTEST", {V(T("a")), V(T(std::string(32768, 'a')))}), VAL);
  std::string longest = "a";
  for (int i = 0; i < 16383; ++i) longest += "b?";
  EXPECT_EQ(call_fn("REGEXTEST", {V(T("ab")), V(T(longest))}), B(true));
  // A pattern whose compiled program would be huge is refused.
  EXPECT_EQ(call_fn("REGEXTEST", {V(T("a")), V(T("(?:(?:a|b){1000}){1000}"))}), VAL);
  // Output that passes the join guard stops instead of growing to gigabytes.
  const std::string many(30000, 'a');
  EXPECT_EQ(call_fn("REGEXREPLACE", {V(T(many)), V(T("a")), V(T(std::string(30000, 'b')))}), VAL);
  EXPECT_EQ(call_fn("REGEXREPLACE", {V(T(many)), V(T("a")), V(T("bbbbb"))}), VAL);
  EXPECT_EQ(call_fn("REGEXREPLACE", {V(T(many)), V(T("a")), V(T("b"))}).as_text().size(), 30000u);
  // Ordinary work on a long text stays within the limits.
  std::string words;
  for (int i = 0; i < 3000; ++i) words += "word" + std::to_string(i) + " ";
  EXPECT_EQ(call_fn("REGEXTEST", {V(T(words)), V(T("^(\\w+\\s)*$"))}), B(true));
  EXPECT_EQ(call_fn("REGEXTEST", {V(T(words)), V(T("(a|b|w|o|r|d|\\d| )*$"))}), B(true));
}

}  // namespace
}  // namespace tabulex_functions::testing
