// Evaluator: operators, references, names, special forms, lambdas and the
// reference forms, evaluated one-off over a small fixed sheet.
#include <gtest/gtest.h>

#include "helpers.hpp"

namespace tabulex_calc::testing {
namespace {

struct Case {
  const char* formula;
  const char* expected;
  const char* at = "A1";
};

class EvalTest : public ::testing::TestWithParam<Case> {
 public:
  static Workbook fixture() {
    Workbook wb;
    put(wb, "B1", "1");
    put(wb, "B2", "2");
    put(wb, "B3", "3");
    put(wb, "C1", "10");
    put(wb, "C2", "20");
    put(wb, "C3", "30");
    put(wb, "D1", "3");
    put(wb, "D2", "x");
    put(wb, "E5", "=B1*2");
    const auto s2 = add_sheet(wb, "Sheet2");
    put(wb, "A1", "100", s2);
    add_sheet(wb, "Sheet3");
    wb.names.push_back({"Rel", std::nullopt, "B1", "", false});
    wb.names.push_back({"Total", std::nullopt, "1", "", false});
    wb.names.push_back({"Total", 1, "2", "", false});
    wb.names.push_back({"Twice", std::nullopt, "LAMBDA(x, x*2)", "", false});
    wb.names.push_back({"Bad", std::nullopt, "1+", "", false});
    return wb;
  }
};

TEST_P(EvalTest, Evaluates) {
  static const Workbook wb = fixture();
  const Case& c = GetParam();
  EXPECT_EQ(eval_at(wb, c.formula, c.at), c.expected) << c.formula;
}

INSTANTIATE_TEST_SUITE_P(Operators, EvalTest,
                         ::testing::Values(Case{"=1+2", "3"}, Case{"1+2", "3"}, Case{"==1+2", "3"}, Case{"", "#NAME?"},
                                           Case{"=1/0", "#DIV/0!"}, Case{"=0^0", "#NUM!"}, Case{"=0^-1", "#DIV/0!"},
                                           Case{"=(-8)^(1/3)", "#NUM!"}, Case{"=1E308*10", "#NUM!"}, Case{"=-0", "0"},
                                           Case{"=\"3\"+1", "4"}, Case{"=\"x\"+1", "#VALUE!"}, Case{"=TRUE+1", "2"},
                                           Case{"=Z9+1", "1"}, Case{"=+\"x\"", "'x"}, Case{"=-\"x\"", "#VALUE!"},
                                           Case{"=50%", "0.5"}, Case{"=#N/A+#DIV/0!", "#N/A"},
                                           Case{"=1&#REF!", "#REF!"}, Case{"=\"a\"=\"A\"", "TRUE"},
                                           Case{"=1<\"1\"", "TRUE"}, Case{"=TRUE>1", "TRUE"}, Case{"=Z9=0", "TRUE"},
                                           Case{"=Z9=\"\"", "TRUE"}, Case{"=Z9=FALSE", "TRUE"},
                                           Case{"={1,2,3}+{10;20}", "{11,12,13;21,22,23}"},
                                           Case{"={1,2}*{1,2,3}", "{1,4,#N/A}"}, Case{"={1,2}+1", "{2,3}"},
                                           Case{"={1,2;3,4}", "{1,2;3,4}"}, Case{"=Z9", "<empty>"}));

INSTANTIATE_TEST_SUITE_P(
    References, EvalTest,
    ::testing::Values(Case{"=B1:B3*2", "{2;4;6}"}, Case{"=@B1:B3", "2", "A2"}, Case{"=@B1:B3", "#VALUE!", "A5"},
                      Case{"=@B1:D1", "10", "C9"}, Case{"=@{5,6}", "5"}, Case{"=B1:B3 A2:C2", "2"},
                      Case{"=B1 C2", "#NULL!"}, Case{"=SUM((B1,C2))", "21"}, Case{"=(B1,C2)", "#VALUE!"},
                      Case{"=B1:C2", "{1,10;2,20}"}, Case{"=ROWS(B1:INDEX(C1:C9,3))", "3"},
                      Case{"=Sheet1!A1:Sheet2!B2", "#VALUE!"}, Case{"=AREAS(Sheet1:Sheet3!A1)", "3"},
                      Case{"=Nope!A1", "#REF!"}, Case{"=Sheet2!A1", "100"}, Case{"=E5", "<empty>"},
                      Case{"=E1:E9", "{<empty>;<empty>;<empty>;<empty>;<empty>;<empty>;<empty>;<empty>;<empty>}"},
                      Case{"=ROWS(B:B)", "1048576"}, Case{"=A1#", "#REF!"}));

INSTANTIATE_TEST_SUITE_P(Names, EvalTest,
                         ::testing::Values(Case{"=Rel", "3", "C1"}, Case{"=Rel", "'x", "C2"}, Case{"=Total", "1"},
                                           Case{"=Sheet2!Total", "2"}, Case{"=Twice(4)", "8"}, Case{"=Bad", "#NAME?"},
                                           Case{"=Nothing", "#NAME?"}, Case{"=Nope!Total", "#NAME?"},
                                           Case{"=NOSUCHFUNC(1)", "#NAME?"}));

// The parser joins a sheet-scoped name as "sheet!name"; a sheet name holding
// "!" must not be cut at its own "!".
TEST(EvalNames, SheetNameHoldingBangStaysWhole) {
  Workbook wb;
  const auto quarter = add_sheet(wb, "Q1!24");
  wb.names.push_back({"Total", quarter, "4", "", false});
  EXPECT_EQ(eval_at(wb, "='Q1!24'!Total", "A1"), "4");
}

INSTANTIATE_TEST_SUITE_P(
    Forms, EvalTest,
    ::testing::Values(
        Case{"=ROWS(IF(TRUE,B1:C2))", "2"}, Case{"=IF(FALSE,1)", "FALSE"}, Case{"=IF(TRUE,,2)", "0"},
        Case{"=IF(1)", "TRUE"}, Case{"=IF({TRUE,FALSE},1,2)", "{1,2}"}, Case{"=IF({1;0},5)", "{5;FALSE}"},
        Case{"=IFS(FALSE,1)", "#N/A"}, Case{"=IFS(1,2,3)", "#N/A"}, Case{"=IFS(\"x\",1)", "#VALUE!"},
        Case{"=IFERROR(1/0,5)", "5"}, Case{"=IFNA(1/0,5)", "#DIV/0!"}, Case{"=IFERROR({1,#N/A},0)", "{1,0}"},
        Case{"=IFERROR({1,#N/A},{7,8})", "{1,7}"}, Case{"=ROWS(IFERROR(B1:B3,0))", "3"},
        Case{"=ROWS(CHOOSE(2,B1,B1:C3))", "3"}, Case{"=CHOOSE(0,1)", "#VALUE!"}, Case{"=CHOOSE(3,1,2)", "#VALUE!"},
        Case{"=CHOOSE(1.9,10,20)", "10"}, Case{"=SWITCH(1,TRUE,10,1,20)", "20"}, Case{"=SWITCH(2,1,10)", "#N/A"},
        Case{"=SWITCH(2,1,10,30)", "30"}, Case{"=SWITCH(2,1/0,5,2,6)", "6"}, Case{"=LET(x,1,x+LET(x,2,x))", "3"},
        Case{"=LET(1,2,3)", "#VALUE!"}, Case{"=LET(r,B1:B3,ROWS(r))", "3"}, Case{"=TEXT(1)", "#VALUE!"},
        Case{"=TEXT({1,2},\"0.0\")", "{'1.0,'2.0}"}, Case{"=SUM(1E308,1E308)", "#NUM!"},
        Case{"=SUMIF(B1:B3,\">1\",C1)", "50"}, Case{"=SUM(B1:C3)", "66"}, Case{"=SUM(B:B)", "6"},
        Case{"=SUM(D1:D2)", "3"}, Case{"=IFS(FALSE,1,TRUE)", "#N/A"}, Case{"=CHOOSE({1,2},10,20)", "{10,20}"},
        Case{"=CHOOSE({1;3},10,20)", "{10;#VALUE!}"}, Case{"=LEN(\"a\xc3\xb1ob\")", "4"}));

INSTANTIATE_TEST_SUITE_P(
    Lambdas, EvalTest,
    ::testing::Values(
        Case{"=LAMBDA(x,x*2)(4)", "8"}, Case{"=LAMBDA(x,y,x+y)(1)", "#VALUE!"},
        Case{"=LAMBDA(x,y,x+y)(1,2,3)", "#VALUE!"}, Case{"=LAMBDA(1,2)", "#VALUE!"}, Case{"=LAMBDA()", "#VALUE!"},
        Case{"=LAMBDA(42)()", "42"}, Case{"=LAMBDA(x,ISOMITTED(x))()", "TRUE"},
        Case{"=LAMBDA(x,y,IF(ISOMITTED(y),x,x+y))(1,)", "1"}, Case{"=LET(k,10,f,LAMBDA(x,x+k),LET(k,100,f(1)))", "11"},
        Case{"=LET(f,LAMBDA(x,x+1),MAP({1,2},f))", "{2,3}"}, Case{"=MAP({-1,2},ABS)", "{1,2}"},
        Case{"=MAP({1,2},NOSUCHNAME)", "#VALUE!"}, Case{"=MAP({1,2},{10;20},LAMBDA(a,b,a+b))", "{11,12;21,22}"},
        Case{"=MAP({1,2},{1,2,3},LAMBDA(a,b,a+b))", "{2,4,#N/A}"}, Case{"=MAP(5,LAMBDA(v,v+1))", "{6}"},
        Case{"=REDUCE(0,{1,2,3},LAMBDA(a,b,a+b))", "6"}, Case{"=SCAN(0,{1,2;3,4},LAMBDA(a,b,a+b))", "{1,3;6,10}"},
        Case{"=REDUCE(0,{1,2},LAMBDA(a,a))", "#VALUE!"}, Case{"=REDUCE(0,{1,2},SUM)", "3"},
        Case{"=BYROW({1,2;3,4},LAMBDA(r,SUM(r)))", "{3;7}"}, Case{"=BYCOL({1,2;3,4},LAMBDA(c,SUM(c)))", "{4,6}"},
        Case{"=MAKEARRAY(2,3,LAMBDA(r,c,r*10+c))", "{11,12,13;21,22,23}"},
        Case{"=MAKEARRAY(2.9,1,LAMBDA(r,c,r))", "{1;2}"}, Case{"=MAKEARRAY(0,3,LAMBDA(r,c,1))", "#VALUE!"},
        Case{"=MAKEARRAY(4000,4001,LAMBDA(r,c,1))", "#VALUE!"}, Case{"=ISOMITTED(A1)", "FALSE"},
        Case{"=ISOMITTED()", "FALSE"}));

INSTANTIATE_TEST_SUITE_P(ReferenceForms, EvalTest,
                         ::testing::Values(Case{"=OFFSET(B1,1,1)", "20"}, Case{"=ROWS(OFFSET(C5,0,0,-3))", "3"},
                                           Case{"=OFFSET(A1,-1,0)", "#REF!"}, Case{"=OFFSET(A1,0,0,0)", "#REF!"},
                                           Case{"=OFFSET(5,0,0)", "#VALUE!"}, Case{"=OFFSET(A1,0)", "#VALUE!"},
                                           Case{"=ROWS(OFFSET(A1,0,0,4,2))", "4"}, Case{"=INDEX(B1:C3,2,2)", "20"},
                                           Case{"=INDEX(B1:C3,0,2)", "{10;20;30}"}, Case{"=INDEX(B1:C3,2,0)", "{2,20}"},
                                           Case{"=INDEX(B1:C3,4,1)", "#REF!"}, Case{"=INDEX(B1:C3,-1,1)", "#VALUE!"},
                                           Case{"=INDEX(B1:B3,3)", "3"}, Case{"=INDEX((B1:B3,C1:C3),1,1,2)", "10"},
                                           Case{"=INDEX((B1:B3,C1:C3),1,1,3)", "#REF!"}, Case{"=INDEX({1,2,3},2)", "2"},
                                           Case{"=INDEX({1,2;3,4},0,2)", "{2;4}"}, Case{"=INDEX(7,1,1)", "7"},
                                           Case{"=INDEX(7,2)", "#REF!"}, Case{"=INDEX(B1:C3,{1,3},2)", "{10,30}"},
                                           Case{"=INDEX(B1:C3,{1;2},0)", "{#CALC!;#CALC!}"}));

INSTANTIATE_TEST_SUITE_P(
    ReferenceInfo, EvalTest,
    ::testing::Values(Case{"=ROW()", "5", "C5"}, Case{"=COLUMN()", "3", "C5"}, Case{"=ROW(B2:B4)", "{2;3;4}"},
                      Case{"=COLUMN(B2:D2)", "{2,3,4}"}, Case{"=ROW(B7)", "7"}, Case{"=ROW(A:A)", "{1;2;3;4;5}"},
                      Case{"=ROWS((A1:A2,B1:B5))", "#REF!"}, Case{"=ROWS({1,2;3,4})", "2"}, Case{"=ROWS(5)", "1"},
                      Case{"=AREAS((A1,B2,C3))", "3"}, Case{"=AREAS(5)", "#VALUE!"}, Case{"=ISREF(A1)", "TRUE"},
                      Case{"=ISREF(1)", "FALSE"}, Case{"=ISREF()", "FALSE"}, Case{"=ISREF(1/0)", "FALSE"},
                      Case{"=SHEET()", "1"}, Case{"=SHEETS()", "3"}, Case{"=SHEET(\"sheet3\")", "3"},
                      Case{"=SHEET(\"zz\")", "#N/A"}, Case{"=FORMULATEXT(E5)", "'=B1*2"},
                      Case{"=FORMULATEXT(B1)", "#N/A"}, Case{"=ISFORMULA(E5)", "TRUE"}, Case{"=ISFORMULA(B1)", "FALSE"},
                      Case{"=INDIRECT(\"B2\")", "2"}, Case{"=INDIRECT(\"R[1]C[-1]\",FALSE)", "2", "C1"},
                      Case{"=INDIRECT(\"B2\",FALSE)", "#REF!"}, Case{"=INDIRECT(\"1+\")", "#REF!"},
                      Case{"=SUM(INDIRECT(\"Rel\"))", "1"}));

INSTANTIATE_TEST_SUITE_P(Trim, EvalTest,
                         ::testing::Values(Case{"=ROWS(B.:.B)", "3"}, Case{"=ROWS(B1.:B9)", "9"},
                                           Case{"=ROWS(B1:.B9)", "3"}, Case{"=ROWS(TRIMRANGE(B1:C10))", "3"},
                                           Case{"=TRIMRANGE(B1:C10,4)", "#VALUE!"},
                                           Case{"=TRIMRANGE((B1,C1))", "#VALUE!"}, Case{"=TRIMRANGE(F1:F9)", "#CALC!"},
                                           Case{"=TRIMRANGE({0,1,0})", "{0,1,0}"},
                                           Case{"=ROWS(TRIMRANGE(B1:C10,0,0))", "10"}));

INSTANTIATE_TEST_SUITE_P(CellInfo, EvalTest,
                         ::testing::Values(Case{"=CELL(\"row\")", "5", "C5"}, Case{"=CELL(\"ROW\",B2:D9)", "2"},
                                           Case{"=CELL(\"sheetname\",Sheet2!B2)", "'Sheet2"},
                                           Case{"=CELL(\"nope\")", "#VALUE!"}, Case{"=CELL(\"row\",5)", "#VALUE!"},
                                           Case{"=CELL(\"address\",AB10)", "'$AB$10"}, Case{"=CELL(\"type\",Z1)", "'b"},
                                           Case{"=CELL(\"type\",D2)", "'l"}, Case{"=CELL(\"type\",B1)", "'v"},
                                           Case{"=CELL(\"width\")", "8"}, Case{"=CELL(\"format\")", "'G"}));

TEST(EvalDepth, NestingBeyondTheLimitIsCalc) {
  using tabulex_formula::ast::BinOp;
  using tabulex_formula::ast::Expr;
  Workbook wb;
  // Trees built directly: the parser itself refuses such depth.
  Expr nested = Expr::number(1);
  for (int i = 0; i < 401; ++i) nested = Expr::paren(std::move(nested));
  EXPECT_EQ(show(recalc::evaluate_expr(wb, 0, 0, 0, nested)), "#CALC!");
  Expr sum = Expr::number(1);
  for (int i = 0; i < 5000; ++i) sum = Expr::binary(BinOp::Add, std::move(sum), Expr::number(1));
  EXPECT_EQ(show(recalc::evaluate_expr(wb, 0, 0, 0, sum)), "5001");
}

TEST(EvalConcat, LongTextIsValueError) {
  Workbook wb;
  put(wb, "A1", std::string(100000, 'a'));
  put(wb, "A2", std::string(40000, 'b'));
  EXPECT_EQ(eval_at(wb, "=A1&A2", "B1"), "#VALUE!");
}

TEST(EvalRandom, OneOffRandomRepeats) {
  Workbook wb;
  EXPECT_EQ(eval_at(wb, "=RAND()"), eval_at(wb, "=RAND()"));
}

TEST(EvalLookup, FormulasReachTheLookupAndDatabaseRows) {
  Workbook wb;
  put(wb, "A1", "Name");
  put(wb, "B1", "Sales");
  put(wb, "A2", "Abel");
  put(wb, "B2", "10");
  put(wb, "A3", "Bell");
  put(wb, "B3", "20");
  put(wb, "A4", "Cole");
  put(wb, "B4", "30");
  put(wb, "D2", "=B2>15");
  recalc::Calc().recalc_all(wb);
  EXPECT_EQ(eval_at(wb, "=XLOOKUP(\"bell\",A2:A4,B2:B4)", "F1"), "20");
  EXPECT_EQ(eval_at(wb, "=SUM(XLOOKUP(\"Bell\",A2:A4,B2:B4):B4)", "F1"), "50");
  EXPECT_EQ(eval_at(wb, "=XLOOKUP(\"x\",A2:A4,B2:B4,\"none\")", "F1"), "'none");
  EXPECT_EQ(eval_at(wb, "=VLOOKUP(\"c*\",A2:B4,2,FALSE)", "F1"), "30");
  EXPECT_EQ(eval_at(wb, "=MATCH(25,B2:B4)", "F1"), "2");
  // D1 is blank, so D2 is a computed criterion, asked per record.
  EXPECT_EQ(eval_at(wb, "=DSUM(A1:B4,\"Sales\",D1:D2)", "F1"), "50");
  EXPECT_EQ(eval_at(wb, "=DCOUNT(A1:B4,,D1:D2)", "F1"), "2");
  EXPECT_EQ(eval_at(wb, "=GROUPBY(A1:A4,B1:B4,SUM,,0,-1)", "F1"), "{'Name,'Sales;'Cole,30;'Bell,20;'Abel,10}");
  EXPECT_EQ(eval_at(wb, "=SORT(B2:B4,,-1)", "F1"), "{30;20;10}");
}

TEST(EvalLookup, CriteriaFormulaOverItsOwnCriteriaStaysLinear) {
  Workbook wb;
  put(wb, "A1", "n");
  for (int r = 2; r <= 41; ++r) put(wb, "A" + std::to_string(r), std::to_string(r));
  // The criterion calls a database function over the same criteria range: the
  // nested call's computed criteria hold nowhere, so it counts 0 records.
  put(wb, "C2", "=DCOUNT($A$1:$A$41,,$C$1:$C$2)=0");
  recalc::Calc().recalc_all(wb);
  EXPECT_EQ(eval_at(wb, "=DCOUNT(A1:A41,,C1:C2)", "F1"), "40");
}

TEST(EvalLookup, LookupsShareOneCopyOfARangeInAPass) {
  Workbook wb;
  for (int r = 1; r <= 400; ++r) {
    put(wb, "A" + std::to_string(r), std::to_string(r * 10));
    put(wb, "B" + std::to_string(r), "=A" + std::to_string(r) + "+1");
  }
  for (int r = 1; r <= 50; ++r)
    put(wb, "D" + std::to_string(r), "=VLOOKUP(" + std::to_string(r * 70) + ",$A$1:$B$400,2,FALSE)");
  put(wb, "E1", "=MATCH(4001,$B$1:$B$400,0)");
  recalc::Calc().recalc_all(wb);
  for (int r = 1; r <= 50; ++r) EXPECT_EQ(show(get(wb, "D" + std::to_string(r))), std::to_string(r * 70 + 1));
  EXPECT_EQ(show(get(wb, "E1")), "400");
  // An edit is seen by the next pass.
  put(wb, "A7", "999");
  recalc::Calc().recalc_all(wb);
  EXPECT_EQ(show(get(wb, "D1")), "#N/A");
  EXPECT_EQ(show(get(wb, "E1")), "400");
}

}  // namespace
}  // namespace tabulex_calc::testing
