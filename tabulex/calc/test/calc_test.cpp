// Recalculation engine: tables of edits whose incremental results must equal a
// full recalculation of the same workbook, long chains in both address orders,
// cycles, iteration, manual mode, volatile and name-dependent formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "helpers.hpp"
#include "tabulex/calc/recalc/pass_host.hpp"

namespace tabulex_calc::testing {
namespace {

using Edit = std::pair<const char*, const char*>;

struct EditCase {
  const char* name;
  std::vector<Edit> setup;
  std::vector<std::vector<Edit>> edits;  // one batch per cells_changed call
  std::vector<Edit> expected;            // after the last batch
};

// Every stored cell of both workbooks shows the same value.
void expect_same_values(const Workbook& a, const Workbook& b) {
  for (std::size_t s = 0; s < a.sheets.size(); ++s)
    for (const auto& item : a.sheets[s]->cells.iter())
      EXPECT_EQ(show(item.cell.value), show(b.sheets[s]->value(item.at.row, item.at.col)))
          << a.sheets[s]->name << "!" << item.at.a1();
}

class EditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditTest, IncrementalMatchesFull) {
  const EditCase& c = GetParam();
  Workbook wb;
  for (const auto& [at, input] : c.setup) put(wb, at, input);
  recalc::Calc calc;
  calc.recalc_all(wb);
  for (const auto& batch : c.edits) {
    std::vector<CellKey> changed;
    for (const auto& [at, input] : batch) {
      put(wb, at, input);
      changed.push_back(key(at));
    }
    calc.cells_changed(wb, changed);
    Workbook full = wb;
    recalc::Calc fresh;
    fresh.recalc_all(full);
    expect_same_values(wb, full);
  }
  for (const auto& [at, want] : c.expected) EXPECT_EQ(show(get(wb, at)), want) << at;
}

std::string case_name(const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Edits, EditTest,
    ::testing::Values(
        EditCase{"constant",
                 {{"A1", "1"}, {"B1", "=A1*2"}, {"C1", "=B1+A1"}},
                 {{{"A1", "5"}}},
                 {{"B1", "10"}, {"C1", "15"}}},
        EditCase{"reversed",
                 {{"A1", "=B1+1"}, {"B1", "=C1+1"}, {"C1", "1"}},
                 {{{"C1", "10"}}},
                 {{"A1", "12"}, {"B1", "11"}}},
        EditCase{"formula_change",
                 {{"A1", "1"}, {"A2", "2"}, {"B1", "=A1"}, {"C1", "=B1*10"}},
                 {{{"B1", "=A2"}}, {{"A1", "7"}}, {{"A2", "9"}}},
                 {{"C1", "90"}}},
        EditCase{"range",
                 {{"A1", "1"}, {"A2", "2"}, {"A3", "3"}, {"B1", "=SUM(A1:A3)"}, {"B2", "=SUM(A:A)"}},
                 {{{"A2", "20"}}, {{"A4", "100"}}},
                 {{"B1", "24"}, {"B2", "124"}}},
        EditCase{"wide", {{"A1", "1"}, {"B5", "=SUM(1:1)"}}, {{{"CZ1", "5"}}, {{"A1", "2"}}}, {{"B5", "7"}}},
        EditCase{"unparsable", {{"A1", "1"}, {"B1", "=A1+1"}}, {{{"B1", "=1+"}}, {{"A1", "5"}}}, {{"B1", "#NAME?"}}},
        EditCase{"cleared", {{"A1", "1"}, {"B1", "=A1+1"}, {"C1", "=B1"}}, {{{"B1", ""}}}, {{"C1", "0"}}},
        EditCase{"cycle", {{"A1", "=B1+1"}, {"B1", "1"}}, {{{"B1", "=A1+1"}}}, {{"A1", "#CIRC!"}, {"B1", "#CIRC!"}}},
        EditCase{"cycle_broken", {{"A1", "=B1+1"}, {"B1", "=A1+1"}}, {{{"B1", "3"}}}, {{"A1", "4"}}},
        EditCase{"indirect",
                 {{"A1", "1"}, {"A2", "2"}, {"B1", "=INDIRECT(\"A\"&C1)"}, {"C1", "1"}},
                 {{{"A1", "5"}}, {{"C1", "2"}}, {{"A2", "8"}}},
                 {{"B1", "8"}}},
        EditCase{
            "offset", {{"A1", "1"}, {"A2", "2"}, {"B1", "=SUM(OFFSET(A1,0,0,2,1))"}}, {{{"A2", "5"}}}, {{"B1", "6"}}},
        EditCase{"spill",
                 {{"A1", "={1;2;3}"}, {"B1", "=SUM(A1:A3)"}, {"C3", "=A3*2"}},
                 {{{"A2", "x"}}, {{"A2", ""}}},
                 {{"A1", "1"}, {"B1", "6"}, {"C3", "6"}}},
        EditCase{"spill_blocked", {{"A1", "={1;2;3}"}, {"A3", "9"}}, {{{"A3", "9"}}}, {{"A1", "#SPILL!"}}},
        EditCase{"spill_shrink",
                 {{"A1", "=IF(C1,{1;2;3},{1;2})"}, {"C1", "TRUE"}, {"B1", "=SUM(A1:A5)"}},
                 {{{"C1", "0"}}},
                 {{"B1", "3"}, {"A3", "<empty>"}}},
        // B1's column is placed first and refuses A2's row, which crosses it at B2.
        EditCase{"spill_overlap_refused",
                 {{"B1", "={4;5;6}"}, {"A2", "={1,2,3}"}, {"E1", "=SUM(B1:C3)"}},
                 {{{"E5", "1"}}},
                 {{"A2", "#SPILL!"}, {"B2", "5"}, {"C2", "<empty>"}, {"E1", "15"}}},
        EditCase{"spill_overlap_freed",
                 {{"B1", "={4;5;6}"}, {"A2", "={1,2,3}"}, {"E1", "=SUM(B1:C3)"}},
                 {{{"B1", ""}}},
                 {{"A2", "1"}, {"B2", "2"}, {"C2", "3"}, {"B3", "<empty>"}, {"E1", "5"}}}),
    case_name);

// Past a few hundred changed cells the blocked anchors are found through
// the formulas rather than a window walk; both must free the same spill.
TEST(CalcSpill, ABulkEditUnblocksASpill) {
  Workbook wb;
  put(wb, "A1", "={1;2;3}");
  put(wb, "A3", "9");
  recalc::Calc calc;
  calc.recalc_all(wb);
  ASSERT_EQ(show(get(wb, "A1")), "#SPILL!");
  std::vector<CellKey> changed;
  put(wb, "A3", "");
  changed.push_back(key("A3"));
  for (int r = 1; r <= 400; ++r) {
    const std::string at = "D" + std::to_string(r);
    put(wb, at, std::to_string(r));
    changed.push_back(key(at));
  }
  calc.cells_changed(wb, changed);
  EXPECT_EQ(show(get(wb, "A1")), "1");
  EXPECT_EQ(show(get(wb, "A3")), "3");
}

TEST(CalcNames, DefinedNameChangeIsSeen) {
  Workbook wb;
  put(wb, "A1", "1");
  put(wb, "A2", "2");
  wb.names.push_back({"Pick", std::nullopt, "Sheet1!$A$1", "", false});
  put(wb, "B1", "=Pick*10");
  recalc::Calc calc;
  calc.recalc_all(wb);
  EXPECT_EQ(show(get(wb, "B1")), "10");
  put(wb, "A1", "3");
  calc.cells_changed(wb, {key("A1")});
  EXPECT_EQ(show(get(wb, "B1")), "30");
  wb.names[0].formula = "Sheet1!$A$2";
  put(wb, "A2", "4");
  calc.cells_changed(wb, {key("A2")});
  EXPECT_EQ(show(get(wb, "B1")), "40");
}

TEST(CalcChain, LongChainsInBothOrdersAreNotCircular) {
  constexpr std::uint32_t N = 100'000;
  for (bool forwards : {true, false}) {
    Workbook wb;
    auto* sh = wb.sheet_mut(0);
    for (std::uint32_t r = 0; r < N; ++r) {
      // Forwards: each row reads the row above; backwards: the row below.
      std::string f;
      if (forwards) {
        f = r == 0 ? "=1" : "=A" + std::to_string(r) + "+1";
      } else {
        f = r == N - 1 ? "=1" : "=A" + std::to_string(r + 2) + "+1";
      }
      sh->set_cell(r, 0, tabulex_model::cell::Cell::with_formula(tabulex_model::cell::Formula(f)));
    }
    recalc::Calc calc;
    calc.recalc_all(wb);
    EXPECT_TRUE(calc.cycles.empty());
    const std::uint32_t end = forwards ? N - 1 : 0;
    EXPECT_EQ(show(wb.sheets[0]->value(end, 0)), std::to_string(N)) << forwards;
    // An edit at the start of the chain reaches its end.
    const std::uint32_t start = forwards ? 0 : N - 1;
    wb.sheet_mut(0)->set_cell(start, 0, tabulex_model::cell::Cell::with_formula(tabulex_model::cell::Formula("=2")));
    calc.cells_changed(wb, {CellKey{0, {start, 0}}});
    EXPECT_EQ(show(wb.sheets[0]->value(end, 0)), std::to_string(N + 1)) << forwards;
  }
}

TEST(CalcCycle, CycleListsWhereItCloses) {
  Workbook wb;
  put(wb, "A1", "=B1+1");
  put(wb, "B1", "=A1+1");
  recalc::Calc calc;
  calc.recalc_all(wb);
  ASSERT_EQ(calc.cycles.size(), 1u);
  EXPECT_EQ(calc.cycles[0], key("A1"));
  put(wb, "C1", "=C1");
  calc.cells_changed(wb, {key("C1")});
  EXPECT_EQ(show(get(wb, "C1")), "#CIRC!");
}

TEST(CalcIteration, ConvergesAfterTwelvePasses) {
  Workbook wb;
  wb.calc.iterative = true;
  wb.calc.max_iterations = 100;
  wb.calc.max_change = 0.001;
  put(wb, "A1", "=B1/2+1");
  put(wb, "B1", "=A1");
  recalc::Calc calc;
  calc.recalc_all(wb);
  EXPECT_EQ(get(wb, "A1").as_number(), 1.99951171875);
  EXPECT_EQ(get(wb, "B1").as_number(), 1.9990234375);
  EXPECT_TRUE(calc.cycles.empty());
}

TEST(CalcManual, ManualModeComputesOnlyEditedFormulas) {
  Workbook wb;
  put(wb, "A1", "1");
  put(wb, "B1", "=A1+1");
  recalc::Calc calc;
  calc.recalc_all(wb);
  wb.calc.mode = tabulex_model::workbook::CalcMode::Manual;
  put(wb, "A1", "5");
  calc.cells_changed(wb, {key("A1")});
  EXPECT_EQ(show(get(wb, "B1")), "2");
  put(wb, "B1", "=A1+2");
  calc.cells_changed(wb, {key("B1")});
  EXPECT_EQ(show(get(wb, "B1")), "7");
}

TEST(CalcRandom, SequencesContinueAndRepeatPerEngine) {
  Workbook wb;
  put(wb, "A1", "=RAND()");
  recalc::Calc one, two;
  Workbook copy = wb;
  one.recalc_all(wb);
  two.recalc_all(copy);
  EXPECT_EQ(show(get(wb, "A1")), show(get(copy, "A1")));
  const std::string first = show(get(wb, "A1"));
  one.recalc_all(wb);
  EXPECT_NE(show(get(wb, "A1")), first);
  EXPECT_EQ(one.evaluated, 1u);
}

TEST(CalcSheets, MovedSheetsAreReKeyed) {
  Workbook wb;
  const auto s2 = add_sheet(wb, "Data");
  put(wb, "A1", "1", s2);
  put(wb, "B1", "=Data!A1*2");
  recalc::Calc calc;
  calc.recalc_all(wb);
  std::swap(wb.sheets[0], wb.sheets[1]);
  calc.sheets_changed(wb);
  put(wb, "A1", "4", 0);
  calc.cells_changed(wb, {key("A1", 0)});
  EXPECT_EQ(show(get(wb, "B1", 1)), "8");
}

TEST(CalcRebuild, KeptGraphFollowsTheWorkbook) {
  // A full recalculation on an engine that has seen the workbook before must
  // give what a fresh engine gives, whatever changed without being reported:
  // a formula replaced, a formula turned constant, sheets swapped that share
  // formula records.
  Workbook wb;
  const auto s2 = add_sheet(wb, "Copy");
  put(wb, "A1", "1");
  put(wb, "B1", "=A1*2");
  put(wb, "C1", "=B1+1");
  put(wb, "D1", "=C1*10");
  // The copy shares the records of the first sheet, with other inputs.
  wb.sheet_mut(s2)->set_cell(0, 1, *wb.sheets[0]->cell(0, 1));
  wb.sheet_mut(s2)->set_cell(0, 2, *wb.sheets[0]->cell(0, 2));
  put(wb, "A1", "5", s2);
  recalc::Calc calc;
  calc.recalc_all(wb);
  EXPECT_EQ(show(get(wb, "C1", s2)), "11");

  put(wb, "B1", "=A1*3");
  put(wb, "C1", "7");
  std::swap(wb.sheets[0], wb.sheets[1]);
  calc.recalc_all(wb);
  Workbook full = wb;
  recalc::Calc fresh;
  fresh.recalc_all(full);
  expect_same_values(wb, full);
  EXPECT_EQ(show(get(wb, "C1", 0)), "11");
  EXPECT_EQ(show(get(wb, "D1", 1)), "70");

  // The constant no longer depends on anything; its readers still do.
  put(wb, "A1", "2", 1);
  calc.cells_changed(wb, {key("A1", 1)});
  EXPECT_EQ(show(get(wb, "B1", 1)), "6");
  EXPECT_EQ(show(get(wb, "C1", 1)), "7");
  EXPECT_EQ(show(get(wb, "D1", 1)), "70");
  put(wb, "A1", "1", 0);
  calc.cells_changed(wb, {key("A1", 0)});
  EXPECT_EQ(show(get(wb, "C1", 0)), "3");
}

TEST(CalcRandom, RandomEditsMatchAFullRecalculation) {
  // Random edits on a small grid: constants, texts, clears and formulas of
  // every kind the pass treats differently (compiled operators, ranges,
  // special forms, text literals, empty cells, errors). Each formula reads
  // only cells earlier in a fixed random order, so there is no cycle; after
  // every batch the incremental result must equal a fresh engine's, and now
  // and then the kept engine recalculates everything and must agree too.
  constexpr int ROWS = 6, COLS = 5, CELLS = ROWS * COLS;
  std::mt19937 rng(20261217);
  std::vector<int> rank(CELLS);
  for (int i = 0; i < CELLS; ++i) rank[i] = i;
  std::shuffle(rank.begin(), rank.end(), rng);
  auto name = [](int i) { return std::string(1, static_cast<char>('A' + i % COLS)) + std::to_string(i / COLS + 1); };
  auto earlier = [&](int i) {
    std::vector<int> out;
    for (int j = 0; j < CELLS; ++j)
      if (rank[j] < rank[i]) out.push_back(j);
    return out;
  };
  auto pick = [&](const std::vector<int>& from) { return name(from[rng() % from.size()]); };
  auto input_for = [&](int i) -> std::string {
    const auto from = earlier(i);
    const int kind = static_cast<int>(rng() % 12);
    if (kind < 3 || from.empty()) return std::to_string(static_cast<int>(rng() % 7) - 2);
    if (kind == 3) return "";
    if (kind == 4) return "word";
    const std::string a = pick(from), b = pick(from);
    switch (kind) {
      case 5: return "=" + a + "+" + b + "*2";
      case 6: return "=-" + a + "%+(" + b + "-1)^2";
      case 7: return "=" + a + "&" + b;
      case 8: return "=1/" + a;
      case 9: return "=IF(" + a + ">1," + b + ",\"no\")";
      case 10: return "=SUM(" + a + "," + b + ")+Z99";
      default: return "=\"n\"&" + a + "=" + b;
    }
  };
  Workbook wb;
  for (int i = 0; i < CELLS; ++i) put(wb, name(i), input_for(i));
  recalc::Calc calc;
  calc.recalc_all(wb);
  for (int step = 0; step < 300; ++step) {
    std::vector<CellKey> changed;
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits; ++e) {
      const int i = static_cast<int>(rng() % CELLS);
      put(wb, name(i), input_for(i));
      changed.push_back(key(name(i)));
    }
    calc.cells_changed(wb, changed);
    Workbook full = wb;
    recalc::Calc fresh;
    fresh.recalc_all(full);
    expect_same_values(wb, full);
    if (step % 25 == 24) {
      calc.recalc_all(wb);
      expect_same_values(wb, full);
    }
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "at step " << step;
      return;
    }
  }
}

TEST(FitToRange, ShapesArraysToTheBlock) {
  using tabulex_core::addr::RangeRef;
  const Value row = Value::array(Array::row({Value::number(1), Value::number(2), Value::number(3)}));
  EXPECT_EQ(show(recalc::fit_to_range(row, *RangeRef::parse("A1:C2"))), "{1,2,3;1,2,3}");
  EXPECT_EQ(show(recalc::fit_to_range(row, *RangeRef::parse("A1:D2"))), "{1,2,3,#N/A;1,2,3,#N/A}");
  EXPECT_EQ(show(recalc::fit_to_range(Value::number(5), *RangeRef::parse("A1:B2"))), "{5,5;5,5}");
  EXPECT_EQ(show(recalc::fit_to_range(row, *RangeRef::parse("A1"))), "1");
  // 16 x 1,048,576 cells: over the budget.
  EXPECT_EQ(show(recalc::fit_to_range(row, *RangeRef::parse("A1:P1048576"))), "#NUM!");
}

}  // namespace
}  // namespace tabulex_calc::testing
