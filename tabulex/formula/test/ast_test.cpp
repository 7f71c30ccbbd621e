// Tree operations: walk order, map, functions, references, ranges, equality,
// and deep trees that must not exhaust the stack.
#include <gtest/gtest.h>

#include <string>

#include "tabulex/formula/parser.hpp"
#include "tabulex/formula/printer.hpp"

namespace {

using namespace tabulex_formula::ast;
using tabulex_formula::parser::parse;
using tabulex_formula::printer::print;
namespace addr = tabulex_core::addr;

Expr parsed(std::string_view text) {
  auto e = parse(text);
  EXPECT_TRUE(e.has_value()) << text;
  return e ? std::move(*e) : Expr{};
}

TEST(Ast, WalkIsPreOrder) {
  std::vector<Expr::Kind> seen;
  parsed("(1+2)*3").walk([&](const Expr& e) { seen.push_back(e.kind()); });
  using K = Expr::Kind;
  EXPECT_EQ(seen, (std::vector<K>{K::Binary, K::Paren, K::Binary, K::Number, K::Number, K::Number}));
}

TEST(Ast, MapIsBottomUp) {
  std::vector<std::string> order;
  Expr out = parsed("SUM(1,A1)+2").map([&](Expr e) {
    order.push_back(print(e));
    return e;
  });
  EXPECT_EQ(order, (std::vector<std::string>{"1", "A1", "SUM(1,A1)", "2", "SUM(1,A1)+2"}));
  EXPECT_EQ(out, parsed("SUM(1,A1)+2"));
  Expr doubled = parsed("1+{2,3}").map([](Expr e) {
    if (auto* n = e.get<Number>()) n->value *= 2;
    return e;
  });
  EXPECT_EQ(print(doubled), "2+{4,6}");
}

TEST(Ast, FunctionsAndReferences) {
  EXPECT_EQ(parsed("SUM(ABS(A1),MAX(1,2))").functions(), (std::vector<std::string>{"SUM", "ABS", "MAX"}));
  EXPECT_EQ(parsed("LAMBDA(x,x)(1)").functions(), (std::vector<std::string>{"LAMBDA"}));
  auto refs = parsed("A1+Sheet2!B2:C3+Table1[x]").references();
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[1].sheet, SheetSel::sheet("Sheet2"));
}

TEST(Ast, ReferenceRange) {
  auto range_of = [](std::string_view text) { return parsed(text).get<Ref>()->ref.range(); };
  EXPECT_EQ(range_of("B5:A1"), addr::RangeRef(addr::CellRef{0, 0}, addr::CellRef{4, 1}));
  EXPECT_EQ(range_of("5:2"), addr::RangeRef::rows(1, 4));
  EXPECT_EQ(range_of("C:C"), addr::RangeRef::cols(2, 2));
  EXPECT_EQ(range_of("C3"), addr::RangeRef::cell(addr::CellRef{2, 2}));
}

TEST(Ast, Equality) {
  EXPECT_EQ(parsed("SUM(A1,{-0})"), parsed("SUM(A1,{0})"));
  EXPECT_NE(parsed("A1"), parsed("$A1"));
  EXPECT_NE(parsed("Sheet1!A1"), parsed("SHEET1!A1"));
  EXPECT_NE(parsed("F(1,2)"), parsed("F(1)"));
  EXPECT_NE(parsed("{1,2}"), parsed("{1;2}"));
  EXPECT_NE(parsed("A1.:B2"), parsed("A1:.B2"));
  Expr copy = parsed("IF(A1>0,\"x\",{1,2})");
  Expr other = copy;
  EXPECT_EQ(copy, other);
  EXPECT_EQ(copy.get<Call>()->args[1].get<Text>()->value, other.get<Call>()->args[1].get<Text>()->value);
}

// A chain as deep as the formula is long, built without the parser's limits.
Expr deep_chain(int n) {
  Expr e = Expr::number(1);
  for (int i = 0; i < n; ++i) {
    switch (i % 4) {
      case 0: e = Expr::binary(BinOp::Add, std::move(e), Expr::number(1)); break;
      case 1: e = Expr::unary(UnOp::percent(), std::move(e)); break;
      case 2: e = Expr::paren(std::move(e)); break;
      default:
        e = Expr::call("F", [&] {
          std::vector<Expr> args;
          args.push_back(std::move(e));
          return args;
        }());
        break;
    }
  }
  return e;
}

TEST(Ast, DeepTreesStayOffTheStack) {
  constexpr int N = 200000;
  Expr e = deep_chain(N);
  Expr copy = e;
  EXPECT_EQ(copy, e);
  const std::string text = print(e);
  EXPECT_GT(text.size(), static_cast<size_t>(N));
  size_t nodes = 0;
  e.walk([&](const Expr&) { ++nodes; });
  EXPECT_GT(nodes, static_cast<size_t>(N));
  Expr mapped = std::move(copy).map([](Expr x) { return x; });
  EXPECT_EQ(mapped, e);
  EXPECT_EQ(e.functions().size(), static_cast<size_t>(N / 4));
}

TEST(Ast, LongFormulasParse) {
  std::string sum = "1";
  std::string pct = "1";
  std::string colons = "A1";
  std::string unions = "(A1";
  for (int i = 0; i < 4000; ++i) sum += "+1";
  for (int i = 0; i < 8000; ++i) pct += "%";
  for (int i = 0; i < 2000; ++i) colons += ":A1";
  for (int i = 0; i < 2000; ++i) unions += ",A1";
  unions += ")";
  for (const std::string& text : {sum, pct, colons, unions}) {
    auto e = parse(text);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(print(*e), text);
    Expr copy = *e;
    EXPECT_EQ(copy, *e);
  }
}

TEST(Ast, MoveFromChildIsSafe) {
  Expr e = parsed("-(1+2)");
  Expr inner = std::move(*e.get<Unary>()->operand);
  e = std::move(*inner.get<Paren>()->inner);
  EXPECT_EQ(print(e), "1+2");
}

}  // namespace
