// Parsing plus printing of typical cell formulas; the figure to watch is
// items_per_second of BM_ParsePrint (the bar is one million formulas a second).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tabulex/formula/adjust.hpp"
#include "tabulex/formula/parser.hpp"
#include "tabulex/formula/printer.hpp"

namespace {

const std::vector<std::string> TYPICAL = {
    "SUM(A1:A10)",
    "A1+B1",
    "B2*C2",
    "IF(A2>0,B2/A2,0)",
    "VLOOKUP($A2,Sheet2!$A:$D,3,FALSE)",
    "ROUND(C5*1.22,2)",
    "AVERAGE(B2:B100)",
    "A1&\" \"&B1",
    "IFERROR(INDEX(Data!B:B,MATCH(A2,Data!A:A,0)),\"\")",
    "SUM(Table1[Amount])",
    "(D4-C4)/C4",
    "COUNTIF($B$2:$B$500,\">=10\")",
    "MAX(0,E7-F7)",
    "TODAY()-A3",
    "SUMPRODUCT((A2:A50=\"x\")*(B2:B50))",
    "-A1%+2^3",
};

void BM_ParsePrint(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    const std::string& text = TYPICAL[i++ % TYPICAL.size()];
    auto e = tabulex_formula::parser::parse(text);
    std::string out = tabulex_formula::printer::print(*e);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ParsePrint);

void BM_Parse(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    auto e = tabulex_formula::parser::parse(TYPICAL[i++ % TYPICAL.size()]);
    benchmark::DoNotOptimize(e);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Parse);

void BM_Print(benchmark::State& state) {
  std::vector<tabulex_formula::ast::Expr> trees;
  for (const auto& t : TYPICAL) trees.push_back(*tabulex_formula::parser::parse(t));
  size_t i = 0;
  for (auto _ : state) {
    std::string out = tabulex_formula::printer::print(trees[i++ % trees.size()]);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Print);

void BM_AdjustInsertRows(benchmark::State& state) {
  std::vector<tabulex_formula::ast::Expr> trees;
  for (const auto& t : TYPICAL) trees.push_back(*tabulex_formula::parser::parse(t));
  const tabulex_formula::adjust::Edit edit{tabulex_formula::adjust::Edit::InsertLines{4, 2, false}};
  size_t i = 0;
  for (auto _ : state) {
    auto e = tabulex_formula::adjust::adjust(trees[i++ % trees.size()], "Sheet1", "Sheet1", edit);
    benchmark::DoNotOptimize(e);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_AdjustInsertRows);

}  // namespace

namespace {

void BM_Lex(benchmark::State& state) {
  std::vector<tabulex_formula::lexer::Token> tokens;
  size_t i = 0;
  for (auto _ : state) {
    auto err = tabulex_formula::lexer::tokenize_into(TYPICAL[i++ % TYPICAL.size()], false, tokens);
    benchmark::DoNotOptimize(err);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Lex);

void BM_CopyDestroy(benchmark::State& state) {
  std::vector<tabulex_formula::ast::Expr> trees;
  for (const auto& t : TYPICAL) trees.push_back(*tabulex_formula::parser::parse(t));
  size_t i = 0;
  for (auto _ : state) {
    tabulex_formula::ast::Expr copy = trees[i++ % trees.size()];
    benchmark::DoNotOptimize(copy);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_CopyDestroy);

}  // namespace

BENCHMARK_MAIN();
