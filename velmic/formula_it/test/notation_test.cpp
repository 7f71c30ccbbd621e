#include <gtest/gtest.h>

#include <random>

#include "velmic/formula_it/notation.hpp"
#include "velmic/i18n/tr.hpp"

namespace Velmic::formula_it {
namespace {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;

struct Case {
  const char* in;
  const char* out;
};

TEST(Notation, ToEngine) {
  const Case cases[] = {
      {"=SOMMA(A1;1,5)", "=SUM(A1,1.5)"},
      {"=se(a1>0;vero;falso)", "=IF(a1>0,TRUE,FALSE)"},
      {"=E(A1;B1)", "=AND(A1,B1)"},
      {"=E1+O2", "=E1+O2"},
      {"=SOMMA (A1)", "=SUM (A1)"},
      {"=SOMMA!A1", "=SOMMA!A1"},
      {"=XIRR(A1:A3;B1:B3)", "=XIRR(A1:A3,B1:B3)"},
      {"=SUM(1;2)", "=SUM(1,2)"},
      {"=SUM(1,2)", "=SUM(1.2)"},
      {"=SOMMA(1, 2)", "=SUM(1, 2)"},
      {"=1,", "=1,"},
      {"=TRUE", "=TRUE"},
      {"=SOMMA.PIÙ.SE(A1:A3;\"x;y\";B1:B3)", "=SUMIFS(A1:A3,\"x;y\",B1:B3)"},
      {"=somma.più.se(A1;B1;C1)", "=SUMIFS(A1,B1,C1)"},
      {"='SOMMA;1,5'!A1+CONCATENA(\"SE(\";1)", "='SOMMA;1,5'!A1+CONCATENATE(\"SE(\",1)"},
      {"=\"unclosed;1,5", "=\"unclosed;1,5"},
      {"={1;2|3;4}", "={1,2;3,4}"},
      {"=1,5E-3", "=1.5E-3"},
      {"=ARROTONDA.DIFETTO(1,25;0,5)", "=FLOOR(1.25,0.5)"},
      {"=SE(VAL.VUOTO(Ä1);0;1)", "=IF(ISBLANK(Ä1),0,1)"},
      {"=Città2+vero", "=Città2+TRUE"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_engine(c.in, Lang::It), c.out) << c.in;
  for (const Case& c : cases) EXPECT_EQ(to_engine(c.in, Lang::En), c.in) << c.in;
  EXPECT_EQ(to_engine("=VERO", Lang::En), "=VERO");
}

TEST(Notation, FromEngine) {
  const Case cases[] = {
      {"=SUM(A1,1.5)", "=SOMMA(A1;1,5)"},
      {"=IF(A1,TRUE,FALSE)", "=SE(A1;VERO;FALSO)"},
      {"=1.5E-3", "=1,5E-3"},
      {"=sum(1)", "=SOMMA(1)"},
      {"=\"a,b.c SUM(\"&'S,1'!A1", "=\"a,b.c SUM(\"&'S,1'!A1"},
      {"=SUMIFS(A:A,B:B,\">1.5\")", "=SOMMA.PIÙ.SE(A:A;B:B;\">1.5\")"},
      {"={1,2;3,4}", "={1;2|3;4}"},
      {"=TRUE!A1+FALSE:B2", "=TRUE!A1+FALSE:B2"},
      {"=HYPERLINK(\"x\")", "=COLLEG.IPERTESTUALE(\"x\")"},
      {"1234.5", "1234,5"},
      {"-0.5", "-0,5"},
      {"abc.def", "abc.def"},
      {"1.5.5", "1.5.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(from_engine(c.in, Lang::It), c.out) << c.in;
  for (const Case& c : cases) EXPECT_EQ(from_engine(c.in, Lang::En), c.in) << c.in;
}

TEST(Notation, TypedConstants) {
  const Case cases[] = {
      {"1.234,5", "1234.5"}, {"12,5%", "12.5%"},   {" 3,5 ", "3.5"},       {"3.5", "3.5"}, {"1,2,3", "1,2,3"},
      {"a,b", "a,b"},        {"-1,5e3", "-1.5e3"}, {"1,5e999", "1,5e999"}, {",5", ",5"},   {"1,5%%", "1,5%%"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_engine(c.in, Lang::It), c.out) << c.in;
}

TEST(Notation, LocalizeNumber) {
  EXPECT_EQ(localize_number("1,234.50", Lang::It), "1.234,50");
  EXPECT_EQ(localize_number("1,234.50", Lang::En), "1,234.50");
  EXPECT_EQ(localize_number("-3.5 €", Lang::It), "-3,5 €");
}

// Engine formulas built from the engine's own tokens (function names the
// engine knows or none of the tables holds): translating to the Italian
// notation and back gives the same text, byte for byte.
std::string random_engine_formula(std::mt19937& rng) {
  static const char* const tokens[] = {
      "SUM(",
      "IF(",
      "AND(",
      "OR(",
      "VLOOKUP(",
      "SUMIFS(",
      "XLOOKUP(",
      "FOO(",
      "CONCATENATE(",
      "RAND()",
      "A1",
      "$B$2",
      "C3:D4",
      "Sheet2!A1",
      "'My, sheet;1.5'!B2",
      "'O''Brien'!C1",
      "TRUE",
      "FALSE",
      "1.5",
      "2",
      "0.25",
      "1.5E-3",
      "3E+10",
      "\"a,b;c.d\"",
      "\"say \"\"1,5\"\"\"",
      ",",
      ",",
      ", ",
      ")",
      ")",
      "+",
      "-",
      "*",
      "/",
      "^",
      "&",
      "=",
      "<>",
      "%",
      " ",
      "{1,2;3,4}",
      "{1.5;2.5}",
      "Table1[Col]",
      "Table1[[#Headers],[Q1.5]]",
      "#N/A",
      "#DIV/0!",
      "name_1",
      "Città",
      "x.y",
      "R1C1",
      "1.",
      ".5",
      "SUM (",
      "PI()",
      "E1",
      "O2",
      "MAX(",
      "INT(",
  };
  std::uniform_int_distribution<std::size_t> pick(0, std::size(tokens) - 1);
  std::uniform_int_distribution<int> length(1, 14);
  std::string text = "=";
  for (int k = length(rng); k > 0; --k) text += tokens[pick(rng)];
  return text;
}

TEST(Notation, RoundTripKeepsEveryEngineFormula) {
  std::mt19937 rng(20261218);
  for (int k = 0; k < 20000; ++k) {
    const std::string engine = random_engine_formula(rng);
    ASSERT_EQ(to_engine(from_engine(engine, Lang::It), Lang::It), engine) << from_engine(engine, Lang::It);
  }
  for (const char* number : {"1234.5", "-0.5", "1e5", "1.5E-3", "0", "1.", ".5", "abc", "12%"}) {
    EXPECT_EQ(to_engine(from_engine(number, Lang::It), Lang::It), number);
  }
}

TEST(References, FindsCellsRangesAndSheets) {
  const std::string f = "=A1+Foglio2!B2:C3+'Q 1'!$D$4";
  const auto refs = references(f);
  ASSERT_EQ(refs.size(), 3u);
  EXPECT_EQ(refs[0], (Ref{std::nullopt, 1, 3, RangeRef::cell(CellRef{0, 0})}));
  EXPECT_EQ(refs[1], (Ref{"Foglio2", 4, 17, RangeRef(CellRef{1, 1}, CellRef{2, 2})}));
  EXPECT_EQ(refs[2], (Ref{"Q 1", 18, f.size(), RangeRef::cell(CellRef{3, 3})}));
  EXPECT_EQ(f.substr(refs[1].start, refs[1].end - refs[1].start), "Foglio2!B2:C3");
}

TEST(References, EdgeCases) {
  EXPECT_EQ(references("=B3:A1").at(0).range, RangeRef(CellRef{0, 0}, CellRef{2, 1}));
  const auto partial = references("=A1:B");
  ASSERT_EQ(partial.size(), 1u);
  EXPECT_EQ(partial[0].range, RangeRef::cell(CellRef{0, 0}));
  EXPECT_EQ(partial[0].end, 3u);
  for (const char* none : {"=LOG10(2)", "=AB12C", "=\"A1\"", "A1", "=A:A", "=1:1", "=ABCD1", "=A1.5", "=A1("}) {
    EXPECT_TRUE(references(none).empty()) << none;
  }
  // Byte offsets past a multi-byte character, and a doubled apostrophe in a sheet name.
  const std::string f = "=Città!B2+'O''Brien'!C1";
  const auto refs = references(f);
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0].sheet, "Città");
  EXPECT_EQ(f.substr(refs[0].start, refs[0].end - refs[0].start), "Città!B2");
  EXPECT_EQ(refs[1].sheet, "O'Brien");
  EXPECT_EQ(refs[1].end, f.size());
}

TEST(References, ColoursByDistinctSheetAndRange) {
  const auto refs = references("=A1+$A$1+sheet2!A1+SHEET2!A1+B1+C1+D1+E1+F1+G1");
  const auto colors = ref_colors(refs);
  ASSERT_EQ(colors.size(), 10u);
  EXPECT_EQ(colors[0], 0x1F6FD0u);
  EXPECT_EQ(colors[1], colors[0]);
  EXPECT_EQ(colors[2], 0x2E8B57u);
  EXPECT_EQ(colors[3], colors[2]);
  EXPECT_EQ(colors[4], 0x8E44ADu);
  EXPECT_EQ(colors[9], 0x1F6FD0u);  // the eighth distinct reference wraps round
}

TEST(OpenFunction, FindsTheArgumentBeingWritten) {
  struct Open {
    const char* text;
    Lang lang;
    const char* name;  // null: none
    std::size_t arg;
  };
  const Open cases[] = {
      {"=SOMMA(A1;B", Lang::It, "SUM", 1}, {"=SE(A1>0;SOMMA(B1);", Lang::It, "IF", 2},
      {"=SE(\"(;\";", Lang::It, "IF", 1},  {"=SOMMA(A1)", Lang::It, nullptr, 0},
      {"=FOO(1;", Lang::It, nullptr, 0},   {"=SUM(1;", Lang::It, "SUM", 1},
      {"=sum(1,2,", Lang::En, "SUM", 2},   {"=somma.più.se(", Lang::En, "SUMIFS", 0},
      {"=A1+", Lang::It, nullptr, 0},
  };
  for (const Open& c : cases) {
    const auto open = open_function(c.text, c.lang);
    if (!c.name) {
      EXPECT_FALSE(open) << c.text;
      continue;
    }
    ASSERT_TRUE(open) << c.text;
    EXPECT_EQ(open->func->name_en, c.name) << c.text;
    EXPECT_EQ(open->arg, c.arg) << c.text;
  }
}

TEST(Signature, BothNotations) {
  const auto& sum = funcs()[0];
  EXPECT_EQ(signature(sum, Lang::It), "SOMMA(num1; [num2]; ...)");
  EXPECT_EQ(signature(sum, Lang::En), "SUM(num1, [num2], ...)");
  EXPECT_EQ(signature(funcs()[15], Lang::It), "CASUALE()");
  EXPECT_EQ(signature(funcs()[17], Lang::It), "PI.GRECO()");
}

TEST(Catalogue, RowsAndCategories) {
  ASSERT_EQ(funcs().size(), 93u);
  EXPECT_EQ(extra_names().size(), 15u);
  const std::pair<std::string_view, int> groups[] = {{"Matematiche", 18}, {"Statistiche", 15}, {"Logiche", 7},
                                                     {"Testo", 16},       {"Data e ora", 14},  {"Ricerca", 10},
                                                     {"Finanziarie", 6},  {"Informative", 7}};
  std::size_t row = 0;
  for (const auto& [category, count] : groups) {
    for (int k = 0; k < count; ++k, ++row) EXPECT_EQ(funcs()[row].category, category) << row;
  }
}

}  // namespace
}  // namespace Velmic::formula_it
