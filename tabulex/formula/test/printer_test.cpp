// The printer on built trees: grouping only from Paren nodes, numbers, sheet
// quoting, destroyed references, trimmed ranges and structured references.
#include <gtest/gtest.h>

#include "tabulex/formula/parser.hpp"
#include "tabulex/formula/printer.hpp"

namespace {

using namespace tabulex_formula::ast;
using tabulex_formula::printer::print;
using tabulex_formula::printer::quote_sheet;
using tabulex_formula::printer::struct_ref_file;

Expr cell(uint32_t row, uint32_t col, SheetSel sheet = SheetSel::current()) {
  return Expr::ref(Reference::cell(std::move(sheet), Anchor{row, col, false, false}));
}

TEST(Printer, GroupingComesFromParenNodes) {
  Expr with = Expr::binary(BinOp::Mul, Expr::paren(Expr::binary(BinOp::Add, Expr::number(1), Expr::number(2))),
                           Expr::number(3));
  EXPECT_EQ(print(with), "(1+2)*3");
  Expr without = Expr::binary(BinOp::Mul, Expr::binary(BinOp::Add, Expr::number(1), Expr::number(2)), Expr::number(3));
  EXPECT_EQ(print(without), "1+2*3");
}

TEST(Printer, Numbers) {
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {{0.1 + 0.2, "0.3"}, {1e15, "1E+15"}, {123456789012345678.0, "1.23456789012346E+17"},
                        {-12.25, "-12.25"}, {0.5, "0.5"},    {1e-10, "1E-10"},
                        {-0.0, "0"},        {100, "100"}};
  for (const auto& c : cases) EXPECT_EQ(print(Expr::number(c.v)), c.text) << c.v;
}

TEST(Printer, TextsAndErrors) {
  EXPECT_EQ(print(Expr::text("say \"hi\"")), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(print(Expr::text("")), "\"\"");
  EXPECT_EQ(print(Expr::error(CellError::Circ)), "#CIRC!");
  EXPECT_EQ(print(Expr::boolean(false)), "FALSE");
}

TEST(Printer, SheetQuoting) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"2024", "'2024'"},
      {"A1", "'A1'"},
      {"xfd1048576", "'xfd1048576'"},
      {"true", "'true'"},
      {"FALSE", "'FALSE'"},
      {"Dati_2024.bis", "Dati_2024.bis"},
      {"Year'end", "'Year''end'"},
      {"", "''"},
      {"Q1 Sales", "'Q1 Sales'"},
      {"R1C1", "R1C1"},
      {"A1B", "A1B"},
      {"Città", "Città"},
      {"Лист1", "Лист1"},
      {"a-b", "'a-b'"},
      {"XFE1", "XFE1"},
  };
  for (const auto& c : cases) EXPECT_EQ(quote_sheet(c.name), c.text) << c.name;
  EXPECT_EQ(print(cell(0, 1, SheetSel::sheet("A1"))), "'A1'!B1");
  EXPECT_EQ(print(cell(0, 0, SheetSel::span("Jan", "Mar 2024"))), "'Jan:Mar 2024'!A1");
  EXPECT_EQ(print(cell(1, 1, SheetSel::span("Jan", "Mar"))), "Jan:Mar!B2");
  EXPECT_EQ(print(Expr::name("Q1 Sales!Total")), "'Q1 Sales'!Total");
}

TEST(Printer, References) {
  EXPECT_EQ(print(Expr::ref(Reference::range(SheetSel::current(), {4, 1}, {0, 0}))), "B5:A1");
  EXPECT_EQ(print(Expr::ref(Reference::rows(SheetSel::current(), {3, 5, true, false}))), "$4:6");
  EXPECT_EQ(print(Expr::ref(Reference::cols(SheetSel::current(), {0, 2, true, true}))), "$A:$C");
  EXPECT_EQ(print(Expr::ref(Reference::cell(SheetSel::current(), {4, 1, true, true}))), "$B$5");
}

TEST(Printer, DestroyedAndTrimmedReferences) {
  EXPECT_EQ(print(Expr::unary(UnOp::spill(), Expr::error(CellError::Ref))), "#REF!");
  EXPECT_EQ(print(Expr::unary(UnOp::trimmed(TrimMode::All), Expr::error(CellError::Ref))), "#REF!");
  // With no range to stand between, the operator is written as the call that reads back as it.
  EXPECT_EQ(print(Expr::unary(UnOp::trimmed(TrimMode::Leading), cell(0, 0))), "_TRO_LEADING(A1)");
  EXPECT_EQ(print(Expr::unary(UnOp::trimmed(TrimMode::All), cell(0, 0))), "_TRO_ALL(A1)");
  EXPECT_EQ(print(Expr::unary(UnOp::trimmed(TrimMode::Trailing),
                              Expr::ref(Reference::cols(SheetSel::current(), {0, 2, false, false})))),
            "A:.C");
  EXPECT_EQ(print(Expr::unary(UnOp::trimmed(TrimMode::All),
                              Expr::ref(Reference::rows(SheetSel::sheet("Sheet2"), {2, 8, false, false})))),
            "Sheet2!3.:.9");
  auto parsed = tabulex_formula::parser::parse("A1.:INDEX(B:B,3)");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(print(*parsed), "A1.:INDEX(B:B,3)");
}

StructRef sref(std::vector<StructItem> items, std::optional<std::string> first = std::nullopt,
               std::optional<std::string> last = std::nullopt) {
  return StructRef{"Table1", std::move(items), std::move(first), std::move(last)};
}

TEST(Printer, StructuredReferences) {
  struct Case {
    StructRef ref;
    const char* display;
    const char* file;
  };
  const Case cases[] = {
      {sref({}), "Table1[]", "Table1[]"},
      {sref({StructItem::ThisRow}), "Table1[@]", "Table1[#This Row]"},
      {sref({StructItem::Totals}), "Table1[#Totals]", "Table1[#Totals]"},
      {sref({StructItem::Headers, StructItem::Data}), "Table1[[#Headers],[#Data]]", "Table1[[#Headers],[#Data]]"},
      {sref({}, "Amount"), "Table1[Amount]", "Table1[Amount]"},
      {sref({}, " Amount"), "Table1[[ Amount]]", "Table1[[ Amount]]"},
      {sref({StructItem::ThisRow}, "Amount"), "Table1[@Amount]", "Table1[[#This Row],[Amount]]"},
      {sref({StructItem::ThisRow}, "Unit Price"), "Table1[@[Unit Price]]", "Table1[[#This Row],[Unit Price]]"},
      {sref({}, "A]B"), "Table1[A']B]", "Table1[A']B]"},
      {sref({}, "it's #1"), "Table1[it''s '#1]", "Table1[it''s '#1]"},
      {sref({}, "Qty", "Price"), "Table1[[Qty]:[Price]]", "Table1[[Qty]:[Price]]"},
      {sref({StructItem::Totals}, "Qty", "Price"), "Table1[[#Totals],[Qty]:[Price]]",
       "Table1[[#Totals],[Qty]:[Price]]"},
      {sref({StructItem::Headers}, "Amount"), "Table1[[#Headers],[Amount]]", "Table1[[#Headers],[Amount]]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(print(Expr(Struct{c.ref})), c.display);
    EXPECT_EQ(struct_ref_file(c.ref), c.file);
    // The display form reads back as the same reference.
    auto back = tabulex_formula::parser::parse(c.display);
    ASSERT_TRUE(back.has_value()) << c.display << ": " << back.error().message;
    ASSERT_NE(back->get<Struct>(), nullptr) << c.display;
    EXPECT_EQ(back->get<Struct>()->ref, c.ref) << c.display;
  }
}

}  // namespace
