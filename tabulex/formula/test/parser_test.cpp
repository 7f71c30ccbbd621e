// Formula text to tree and back: precedence, words, calls, arrays, error texts.
#include <gtest/gtest.h>

#include <string>

#include "tabulex/formula/parser.hpp"
#include "tabulex/formula/printer.hpp"
#include "tree_text.hpp"

namespace {

using tabulex_formula::parser::parse;
using tabulex_formula::parser::parse_syntax;
using tabulex_formula::printer::print;
using tabulex_formula::test::tree_text;

struct TreeCase {
  const char* text;
  const char* tree;
  const char* printed;  // null: printed back exactly as written
};

const TreeCase TREES[] = {
    {"1+2*3", "Binary(Add,1,Binary(Mul,2,3))", nullptr},
    {"-2^2", "Binary(Pow,Unary(Neg,2),2)", nullptr},
    {"2^3^2", "Binary(Pow,Binary(Pow,2,3),2)", nullptr},
    {"1-2-3", "Binary(Sub,Binary(Sub,1,2),3)", nullptr},
    {"A1&B1=C1", "Binary(Eq,Binary(Concat,Ref(A1 Cell),Ref(B1 Cell)),Ref(C1 Cell))", nullptr},
    {"-A1%", "Unary(Neg,Unary(Percent,Ref(A1 Cell)))", nullptr},
    {"-5%", "Unary(Neg,Unary(Percent,5))", nullptr},
    {"@A1:B2", "Unary(Implicit,Ref(A1:B2 Range))", nullptr},
    {"-A1:B2", "Unary(Neg,Ref(A1:B2 Range))", nullptr},
    {"(1+2)*3", "Binary(Mul,Paren(Binary(Add,1,2)),3)", nullptr},
    {"(A1,B1)", "Paren(Binary(Union,Ref(A1 Cell),Ref(B1 Cell)))", nullptr},
    {"SUM((A1,B1))", "Call(SUM;Paren(Binary(Union,Ref(A1 Cell),Ref(B1 Cell))))", nullptr},
    {"SUM(A1,B1)", "Call(SUM;Ref(A1 Cell),Ref(B1 Cell))", nullptr},
    {"A1 B1", "Binary(Isect,Ref(A1 Cell),Ref(B1 Cell))", nullptr},
    {"A1:B5 B2:C3", "Binary(Isect,Ref(A1:B5 Range),Ref(B2:C3 Range))", nullptr},
    {"(A1) (B1)", "Binary(Isect,Paren(Ref(A1 Cell)),Paren(Ref(B1 Cell)))", nullptr},
    {"SUM( A1 )", "Call(SUM;Ref(A1 Cell))", "SUM(A1)"},
    {" 1 + 2 ", "Binary(Add,1,2)", "1+2"},
    {"A1:B2", "Ref(A1:B2 Range)", nullptr},
    {"B2:A1", "Ref(B2:A1 Range)", nullptr},
    {"A:C", "Ref(A:C Cols)", nullptr},
    {"$A:$C", "Ref($A:$C Cols)", nullptr},
    {"C:A", "Ref(C:A Cols)", nullptr},
    {"1:3", "Ref(1:3 Rows)", nullptr},
    {"$3:5", "Ref($3:5 Rows)", nullptr},
    {"A1:A", "Binary(Range,Ref(A1 Cell),Name(A))", nullptr},
    {"XFD1048576", "Ref(XFD1048576 Cell)", nullptr},
    {"XFE1", "Name(XFE1)", nullptr},
    {"A1048577", "Name(A1048577)", nullptr},
    {"ABCD1", "Name(ABCD1)", nullptr},
    {"R1C1", "Name(R1C1)", nullptr},
    {"A01", "Ref(A1 Cell)", "A1"},
    {"a1", "Ref(A1 Cell)", "A1"},
    {"$b$5", "Ref($B$5 Cell)", "$B$5"},
    {"A1.:B5", "Unary(Trim:Leading,Ref(A1:B5 Range))", nullptr},
    {"A1:.B5", "Unary(Trim:Trailing,Ref(A1:B5 Range))", nullptr},
    {"A.:.C", "Unary(Trim:All,Ref(A:C Cols))", nullptr},
    {"3.:.9", "Unary(Trim:All,Ref(3:9 Rows))", nullptr},
    {"A1#", "Unary(Spill,Ref(A1 Cell))", nullptr},
    {"ANCHORARRAY(A1)", "Unary(Spill,Ref(A1 Cell))", "A1#"},
    {"ANCHORARRAY(A1:B2)", "Call(ANCHORARRAY;Ref(A1:B2 Range))", nullptr},
    {"SINGLE(A1:A5)", "Unary(Implicit,Ref(A1:A5 Range))", "@A1:A5"},
    {"_xlfn.SINGLE(A1:A5)", "Unary(Implicit,Ref(A1:A5 Range))", "@A1:A5"},
    {"SINGLE(1,2)", "Call(SINGLE;1,2)", nullptr},
    {"_xlfn._TRO_ALL(A1:C9)", "Unary(Trim:All,Ref(A1:C9 Range))", "A1.:.C9"},
    {"_xlfn._TRO_LEADING(A1)", "Unary(Trim:Leading,Ref(A1 Cell))", "_TRO_LEADING(A1)"},
    {"Sheet1!A1", "Ref(Sheet1!A1 Cell)", nullptr},
    {"Sheet2!A1:B2", "Ref(Sheet2!A1:B2 Range)", nullptr},
    {"Jan:Mar!B2", "Ref(Jan:Mar!B2 Cell)", nullptr},
    {"'Jan:Mar'!B2", "Ref(Jan:Mar!B2 Cell)", "Jan:Mar!B2"},
    {"Sheet1!Total", "Name(Sheet1!Total)", nullptr},
    {"'Q1 Sales'!Total", "Name(Q1 Sales!Total)", nullptr},
    {"Sheet1!#REF!", "#REF!", "#REF!"},
    {"A1:Sheet2!B2", "Binary(Range,Ref(A1 Cell),Ref(Sheet2!B2 Cell))", nullptr},
    {"'It''s'!A1", "Ref('It''s'!A1 Cell)", nullptr},
    {"Table1[Amount]", "Struct(Table1[Amount])", nullptr},
    {"[@Amount]", "Struct([[#This Row],[Amount]])", nullptr},
    {"Table1[[#Headers],[Amount]]", "Struct(Table1[[#Headers],[Amount]])", nullptr},
    {"True[Col]", "Struct(True[Col])", nullptr},
    {"LAMBDA(x,x+1)(5)", "Invoke(Call(LAMBDA;Name(x),Binary(Add,Name(x),1));5)", nullptr},
    {"(LAMBDA(x,x))(1)", "Invoke(Paren(Call(LAMBDA;Name(x),Name(x)));1)", nullptr},
    {"F(1)(2)(3)", "Invoke(Invoke(Call(F;1);2);3)", nullptr},
    {"NOW()", "Call(NOW;)", nullptr},
    {"IF(A1,,2)", "Call(IF;Ref(A1 Cell),Missing,2)", nullptr},
    {"F(,)", "Call(F;Missing,Missing)", nullptr},
    {"F(1,)", "Call(F;1,Missing)", nullptr},
    {"{1,2;3,4}", "{1,2;3,4}", nullptr},
    {"{-1,+2}", "{-1,2}", "{-1,2}"},
    {"{\"a\",TRUE;#N/A,-0.5}", "{\"a\",TRUE;#N/A,-0.5}", nullptr},
    {"_xleta.sum", "Name(SUM)", "SUM"},
    {"_xludf.MyFn(1)", "Call(_xludf.MYFN;1)", "_xludf.MYFN(1)"},
    {"sum(1)", "Call(SUM;1)", "SUM(1)"},
    {"_xlfn._xlws.sort(A1:A3)", "Call(SORT;Ref(A1:A3 Range))", "SORT(A1:A3)"},
    {"_xlfn.xlookup(1,A:A,B:B)", "Call(XLOOKUP;1,Ref(A:A Cols),Ref(B:B Cols))", "XLOOKUP(1,A:A,B:B)"},
    {"=1", "1", "1"},
    {"true", "TRUE", "TRUE"},
    {"#ref!", "#REF!", "#REF!"},
    {"\"a\"\"b\"", "\"a\"b\"", nullptr},
    {"\"\"", "\"\"", nullptr},
    {"1E+20", "1e+20", nullptr},
    {"0.5", "0.5", nullptr},
    {".5", "0.5", "0.5"},
    {"1.", "1", "1"},
    {"0.30000000000000004", "0.3", "0.3"},
    {"123456789012345678", "1.23456789012346e+17", "1.23456789012346E+17"},
    {"1E-400", "0", "0"},
    {"A1<=B1", "Binary(Le,Ref(A1 Cell),Ref(B1 Cell))", nullptr},
    {"A1<>B1", "Binary(Ne,Ref(A1 Cell),Ref(B1 Cell))", nullptr},
    {"Sales[#Totals]", "Struct(Sales[#Totals])", nullptr},
    {"Name1 Name2", "Binary(Isect,Name(Name1),Name(Name2))", nullptr},
};

TEST(Parser, TreesAndPrintedText) {
  for (const auto& c : TREES) {
    auto e = parse(c.text);
    ASSERT_TRUE(e.has_value()) << c.text << ": " << e.error().message << " at " << e.error().offset;
    EXPECT_EQ(tree_text(*e), c.tree) << c.text;
    EXPECT_EQ(print(*e), c.printed ? c.printed : c.text) << c.text;
    // The printed text is canonical: it parses to the same tree.
    auto again = parse(print(*e));
    ASSERT_TRUE(again.has_value()) << c.text;
    EXPECT_TRUE(*again == *e) << c.text;
  }
}

struct ErrorCase {
  const char* text;
  const char* message;
  size_t offset;
};

const ErrorCase ERRORS[] = {
    {"A1,B1", "unexpected `,`", 2},
    {"1 2", "unexpected Number(2.0)", 2},
    {"1+", "unexpected end of formula", 0},
    {"(1", "expected `)`, found end of formula", 2},
    {"SUM(1", "expected `,` or `)`, found end of formula", 0},
    {"1(2)", "unexpected LParen", 1},
    {"==1", "unexpected Op(\"=\")", 1},
    {"A1[x]", "unexpected Struct(\"x\")", 2},
    {"1:2000000", "unexpected `1`", 1},
    {"1:0", "unexpected `1`", 1},
    {"Jan:Mar!Total", "invalid 3-D reference", 13},
    {"Sheet1!SUM(1)", "expected a reference after the sheet name, found Func(\"SUM\")", 11},
    {"{1,2;3}", "array rows must have the same length", 7},
    {"{A1}", "array constants may only contain constants, found Word(\"A1\")", 3},
    {"{}", "array constants may only contain constants, found RBrace", 2},
    {"{1 2}", "expected `,`, `;` or `}`, found Number(2.0)", 4},
    {"{1,-x}", "expected a number in array, found Word(\"x\")", 5},
    {"{1,}", "array constants may only contain constants, found RBrace", 4},
    {"#CIRC!", "unknown error literal", 0},
    {"=1E400", "bad number `1E400`", 0},
    {"1e400", "bad number `1e400`", 0},
    {"\"abc", "unterminated text", 0},
    {"a~b", "unexpected character `~`", 1},
    {"T[x", "unbalanced [", 1},
    {"Sales[Unit[eur]]", "unexpected `Unit[eur]` in structured reference", 5},
    {"[A],[B]", "unexpected `,`", 3},
    {"%", "unexpected Op(\"%\")", 1},
    {")", "unexpected `)`", 1},
    {"", "unexpected end of formula", 0},
    {"SUM(1;2)", "expected `,` or `)`, found Semicolon", 6},
    {"2e", "unexpected Word(\"e\")", 1},
    {"Total#", "unexpected Op(\"#\")", 5},
    {"A1 1", "unexpected Number(1.0)", 3},
};

TEST(Parser, ErrorTextsAndOffsets) {
  for (const auto& c : ERRORS) {
    auto e = parse(c.text);
    ASSERT_FALSE(e.has_value()) << c.text << " parsed as " << print(*e);
    EXPECT_EQ(e.error().message, c.message) << c.text;
    EXPECT_EQ(e.error().offset, c.offset) << c.text;
  }
}

std::string call_with(int n) {
  std::string s = "F(";
  for (int i = 0; i < n; ++i) {
    if (i > 0) s += ',';
    s += '1';
  }
  s += ')';
  return s;
}

TEST(Parser, ArgumentLimit) {
  EXPECT_TRUE(parse(call_with(255)).has_value());
  const std::string text = call_with(256);
  auto e = parse(text);
  ASSERT_FALSE(e.has_value());
  EXPECT_EQ(e.error().message, "too many arguments");
  EXPECT_EQ(e.error().offset, text.size());
}

TEST(Parser, NestingLimit) {
  auto nested = [](int n) {
    std::string s(static_cast<size_t>(n), '(');
    s += '1';
    s.append(static_cast<size_t>(n), ')');
    return s;
  };
  EXPECT_TRUE(parse(nested(255)).has_value());
  auto e = parse(nested(256));
  ASSERT_FALSE(e.has_value());
  EXPECT_EQ(e.error().message, "formula is nested too deeply");
  std::string minuses(300, '-');
  minuses += '1';
  auto minus = parse(minuses);
  ASSERT_FALSE(minus.has_value());
  EXPECT_EQ(minus.error().message, "formula is nested too deeply");
}

TEST(Parser, LengthLimit) {
  std::string ok = "1";
  while (ok.size() + 2 <= tabulex_formula::parser::MAX_FORMULA_CHARS) ok += "+1";
  EXPECT_TRUE(parse(ok).has_value());
  EXPECT_TRUE(parse("=" + ok).has_value());  // the "=" is not counted
  std::string long_text = ok;
  long_text += "+1";
  auto e = parse(long_text);
  ASSERT_FALSE(e.has_value());
  EXPECT_EQ(e.error().message, "formula is too long (more than 8192 characters)");
  EXPECT_EQ(e.error().offset, tabulex_formula::parser::MAX_FORMULA_CHARS);
}

TEST(Parser, LocalizedNotation) {
  struct Case {
    const char* text;
    const char* tree;
  };
  const Case cases[] = {
      {"{VERDADERO\\falso}", "{TRUE,FALSE}"},
      {"SUM(1;2)", "Call(SUM;1,2)"},
      {"1,5+2", "Binary(Add,1.5,2)"},
      {"{1\\2;3\\4}", "{1,2;3,4}"},
  };
  for (const auto& c : cases) {
    auto e = parse_syntax(c.text, true);
    ASSERT_TRUE(e.has_value()) << c.text << ": " << e.error().message;
    EXPECT_EQ(tree_text(*e), c.tree) << c.text;
  }
  auto std_words = parse("{VERDADERO}");
  ASSERT_FALSE(std_words.has_value());
  EXPECT_EQ(std_words.error().message, "array constants may only contain constants, found Word(\"VERDADERO\")");
}

TEST(Parser, HelperFunctions) {
  using namespace tabulex_formula::parser;
  EXPECT_EQ(normalize_function_name("_xlfn._xlws.sort"), "SORT");
  EXPECT_EQ(normalize_function_name("_xlfn.xlookup"), "XLOOKUP");
  EXPECT_EQ(normalize_function_name("_xludf.MyFn"), "_xludf.MYFN");
  EXPECT_EQ(word_is_row("$007"), (std::pair<uint32_t, bool>{6, true}));
  EXPECT_EQ(word_is_row("1048576"), (std::pair<uint32_t, bool>{1048575, false}));
  EXPECT_FALSE(word_is_row("1048577"));
  EXPECT_FALSE(word_is_row("0"));
  EXPECT_FALSE(word_is_row("99999999999999999999999"));
}

}  // namespace
