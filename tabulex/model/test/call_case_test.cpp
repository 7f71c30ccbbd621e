// Calls of LAMBDA names respelt as the names are stored, in typed formulas and
// across a whole workbook.
#include <gtest/gtest.h>

#include "tabulex/formula/ast.hpp"
#include "tabulex/formula/parser.hpp"
#include "tabulex/formula/printer.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_model::workbook {
namespace {

using tabulex_core::addr::RangeRef;

DefinedName named(std::string name, std::string formula, std::optional<std::size_t> scope = std::nullopt) {
  return DefinedName{std::move(name), scope, std::move(formula), "", false};
}

std::string respelt(const Workbook& wb, std::string_view typed) {
  auto tree = tabulex_formula::parser::parse(typed);
  EXPECT_TRUE(tree.has_value()) << typed;
  return tabulex_formula::printer::print(wb.name_call_case(std::move(*tree)));
}

TEST(CallCase, LambdaNames) {
  Workbook wb;
  wb.names = {named("A", "LAMBDA(x,x*2)"),  named("B", "=lambda(x,x)"), named("C", "= Lambda(x,x)"),
              named("D", "LAMBDA (x,x)"),   named("E", "=A1"),          named("F", "==\t lambda(y,y)", 0),
              named("A", "LAMBDA(z,z)", 1), named("G", "lambda"),       named("H", "")};
  EXPECT_EQ(wb.lambda_names(), (std::vector<std::string>{"A", "B", "C", "F", "A"}));
}

TEST(CallCase, TypedFormula) {
  Workbook wb;
  EXPECT_EQ(respelt(wb, "=myfn(2)+MYFN(3)"),
            tabulex_formula::printer::print(*tabulex_formula::parser::parse("myfn(2)+MYFN(3)")));
  wb.names = {named("MyFn", "LAMBDA(x,x*2)")};
  EXPECT_EQ(respelt(wb, "=myfn(2)+MYFN(3)"), "MyFn(2)+MyFn(3)");
  EXPECT_EQ(respelt(wb, "=SUM(myfn(1),2)"), "SUM(MyFn(1),2)");
}

TEST(CallCase, FirstNameInListWins) {
  Workbook wb = Workbook::empty();
  wb.sheets.push_back(std::make_shared<const sheet::Sheet>("A"));
  wb.sheets.push_back(std::make_shared<const sheet::Sheet>("B"));
  wb.names = {named("fnX", "LAMBDA(x,x)", 1), named("FNx", "LAMBDA(x,x)")};
  EXPECT_EQ(respelt(wb, "=FNX(1)"), "fnX(1)");
}

TEST(CallCase, WholeWorkbook) {
  Workbook wb = Workbook::empty();
  wb.sheets.push_back(std::make_shared<const sheet::Sheet>("A"));
  wb.sheets.push_back(std::make_shared<const sheet::Sheet>("B"));
  const RangeRef block{{0, 0}, {1, 0}};
  wb.sheet_mut(0)->set_cell(0, 0, cell::Cell::with_formula(cell::Formula::stored("MYFN(A1)", block)));
  wb.sheet_mut(0)->set_cell(3, 0, cell::Cell::with_formula(cell::Formula::stored("SUM(+")));
  wb.sheet_mut(0)->set_cell(4, 0, cell::Cell::with_formula(cell::Formula::stored("SUM(A1)")));
  wb.sheet_mut(1)->set_cell(0, 0, cell::Cell::with_formula(cell::Formula::stored("SUM(1)")));
  wb.names = {named("MyFn", "=LAMBDA(x,x*2)"), named("Twice", "=myfn(myfn(1))"), named("Bad", "myfn(")};
  const Workbook before = wb;

  wb.apply_name_call_case();

  const auto& rewritten = wb.sheets[0]->cell(0, 0)->formula;
  ASSERT_TRUE(rewritten);
  EXPECT_EQ(rewritten->text, "MyFn(A1)");
  EXPECT_EQ(rewritten->array, block);
  EXPECT_TRUE(rewritten->parsed);
  EXPECT_EQ(wb.sheets[0]->cell(3, 0)->formula->text, "SUM(+");
  EXPECT_EQ(wb.sheets[0]->cell(4, 0)->formula, before.sheets[0]->cell(4, 0)->formula);
  EXPECT_NE(wb.sheets[0], before.sheets[0]);
  EXPECT_EQ(wb.sheets[1], before.sheets[1]);  // nothing to change: not copied
  EXPECT_EQ(before.sheets[0]->cell(0, 0)->formula->text, "MYFN(A1)");
  EXPECT_EQ(wb.names[1].formula, "MyFn(MyFn(1))");
  EXPECT_EQ(wb.names[0].formula, "=LAMBDA(x,x*2)");  // no call of a LAMBDA name inside
  EXPECT_EQ(wb.names[2].formula, "myfn(");
}

TEST(CallCase, NothingWithoutLambdaNames) {
  Workbook wb;
  wb.sheet_mut(0)->set_cell(0, 0, cell::Cell::with_formula(cell::Formula::stored("myfn(1)")));
  const Workbook before = wb;
  wb.apply_name_call_case();
  EXPECT_EQ(wb.sheets[0], before.sheets[0]);
}

}  // namespace
}  // namespace tabulex_model::workbook
