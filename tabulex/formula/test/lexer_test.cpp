// Token sequences of the lexer in both notations, with their written forms
// and spans, and the lexer's error texts.
#include <gtest/gtest.h>

#include <string>

#include "tabulex/formula/lexer.hpp"

namespace {

using namespace tabulex_formula::lexer;

// Written forms joined by blanks, without the final Eof.
std::string tokens_text(std::string_view text, bool localized = false) {
  auto toks = tokenize_locale(text, localized);
  if (!toks) return "error: " + toks.error().message + " at " + std::to_string(toks.error().offset);
  std::string out;
  for (const auto& t : *toks) {
    if (t.tok.kind == TokKind::Eof) break;
    if (!out.empty()) out += ' ';
    out += to_string(t.tok);
  }
  return out;
}

struct Case {
  const char* text;
  const char* tokens;
};

const Case STANDARD[] = {
    {"A1#", "Word(\"A1\") Op(\"#\")"},
    {"A1 #REF!", "Word(\"A1\") Space Error(Ref)"},
    {"#ref!", "Error(Ref)"},
    {"#n/a", "Error(NA)"},
    {"#N/Ax", "Error(NA) Word(\"x\")"},
    {"#GETTING_DATA", "Error(GettingData)"},
    {"\"a\"\"b\"", "Text(\"a\\\"b\")"},
    {"'It''s'!A1", "Sheet(\"It's\", None) Word(\"A1\")"},
    {"'Jan:Mar'!B2", "Sheet(\"Jan\", Some(\"Mar\")) Word(\"B2\")"},
    {"Jan:Mar!B2", "Sheet(\"Jan\", Some(\"Mar\")) Word(\"B2\")"},
    {"A1:B2", "Word(\"A1\") Colon Word(\"B2\")"},
    {"1:5", "Word(\"1\") Colon Number(5.0)"},
    {"1:$5", "Word(\"1\") Colon Word(\"$5\")"},
    {"1.:5", "Word(\"1\") Trim(Leading) Number(5.0)"},
    {"1:A", "Number(1.0) Colon Word(\"A\")"},
    {"A1.:.B5", "Word(\"A1\") Trim(All) Word(\"B5\")"},
    {"A1:.B5", "Word(\"A1\") Trim(Trailing) Word(\"B5\")"},
    {"A1.:B5", "Word(\"A1\") Trim(Leading) Word(\"B5\")"},
    {"x.:", "Word(\"x\") Trim(Leading)"},
    {"abcd.:", "Word(\"abcd.\") Colon"},
    {"SUM(", "Func(\"SUM\")"},
    {"TRUE(", "Func(\"TRUE\")"},
    {"True[Col]", "Word(\"True\") Struct(\"Col\")"},
    {"fAlSe", "Bool(false)"},
    {"Table1[[#Headers],[Col]]", "Word(\"Table1\") Struct(\"[#Headers],[Col]\")"},
    {"T[a'[b]", "Word(\"T\") Struct(\"a'[b\")"},
    {".5", "Number(0.5)"},
    {"1.", "Number(1.0)"},
    {"1e5", "Number(100000.0)"},
    {"1e+", "Number(1.0) Word(\"e\") Op(\"+\")"},
    {"2.5E-5", "Number(2.5e-5)"},
    {"12345678901234567", "Number(1.2345678901234568e16)"},
    {"{1,2;3,4}", "LBrace Number(1.0) Comma Number(2.0) Semicolon Number(3.0) Comma Number(4.0) RBrace"},
    {"1;2", "Number(1.0) Semicolon Number(2.0)"},
    {"a<=b<>c>=d=<e",
     "Word(\"a\") Op(\"<=\") Word(\"b\") Op(\"<>\") Word(\"c\") Op(\">=\") Word(\"d\") Op(\"=\") "
     "Op(\"<\") Word(\"e\")"},
    {"  \t\n1", "Space Number(1.0)"},
    {"été+1", "Word(\"été\") Op(\"+\") Number(1.0)"},
    {"Jan:Mar", "Word(\"Jan\") Colon Word(\"Mar\")"},
    {"}}{", "RBrace RBrace LBrace"},
};

TEST(Lexer, StandardNotation) {
  for (const auto& c : STANDARD) EXPECT_EQ(tokens_text(c.text), c.tokens) << c.text;
}

const Case LOCALIZED[] = {
    {"1.5", "Number(1.0) Word(\".5\")"},
    {"1,5", "Number(1.5)"},
    {"{1\\2;3\\4}", "LBrace Number(1.0) Comma Number(2.0) Semicolon Number(3.0) Comma Number(4.0) RBrace"},
    {"SUM(1;2)", "Func(\"SUM\") Number(1.0) Comma Number(2.0) RParen"},
    {"a\\b", "Word(\"a\\\\b\")"},
    {"1,", "Number(1.0)"},
    {"a,b", "error: unexpected character `,` at 1"},
};

TEST(Lexer, LocalizedNotation) {
  for (const auto& c : LOCALIZED) EXPECT_EQ(tokens_text(c.text, true), c.tokens) << c.text;
}

const Case ERRORS[] = {
    {"#CIRC!", "error: unknown error literal at 0"},
    {"\"abc", "error: unterminated text at 0"},
    {"'abc", "error: unterminated sheet name at 0"},
    {"'Jan'A1", "error: expected ! after sheet name at 5"},
    {"T[x", "error: unbalanced [ at 1"},
    {"a~b", "error: unexpected character `~` at 1"},
    {"!", "error: unexpected character `!` at 0"},
    {"1e400", "error: bad number `1e400` at 0"},
    {"1+9e999", "error: bad number `9e999` at 2"},
    {"A1 €", "error: unexpected character `€` at 3"},
};

TEST(Lexer, Errors) {
  for (const auto& c : ERRORS) EXPECT_EQ(tokens_text(c.text), c.tokens) << c.text;
}

TEST(Lexer, Spans) {
  auto toks = tokenize_locale("A1+1", false);
  ASSERT_TRUE(toks.has_value());
  ASSERT_EQ(toks->size(), 4u);
  EXPECT_EQ((*toks)[0].span, (Span{0, 2}));
  EXPECT_EQ((*toks)[1].span, (Span{2, 3}));
  EXPECT_EQ((*toks)[2].span, (Span{3, 4}));
  EXPECT_EQ((*toks)[3].span, (Span{4, 4}));
  auto func = tokenize_locale("SUM(1)", false);
  EXPECT_EQ((*func)[0].span, (Span{0, 4}));
}

TEST(Lexer, CharacterClasses) {
  EXPECT_TRUE(is_word_char(U'é'));
  EXPECT_TRUE(is_word_char(U'字'));
  EXPECT_TRUE(is_word_char(U'\\'));
  EXPECT_FALSE(is_word_char(U'€'));
  EXPECT_FALSE(is_word_char(U' '));
  for (const char* yes : {"A", "$A", "A1", "$A$1", "A$1", "5", "$5"}) EXPECT_TRUE(is_range_end(yes)) << yes;
  for (const char* no : {"", "$", "A$", "ABCD1", "A1B"}) EXPECT_FALSE(is_range_end(no)) << no;
}

}  // namespace
