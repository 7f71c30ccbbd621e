// Dependency graph: classification of areas, reverse edges, interval indexes
// and their lazy compaction, precedents of formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "helpers.hpp"
#include "tabulex/calc/eval/precedents.hpp"
#include "tabulex/calc/recalc/graph.hpp"
#include "tabulex/calc/recalc/key_index.hpp"
#include "tabulex/formula/parser.hpp"

namespace tabulex_calc::testing {
namespace {

using recalc::Graph;
using recalc::Node;
using tabulex_calc::eval::Area;
using tabulex_core::addr::RangeRef;

Area area(std::string_view a1, std::size_t sheet = 0) { return Area{*RangeRef::parse(a1), sheet}; }

std::vector<CellKey> deps_of(const Graph& g, std::string_view a1) {
  std::vector<CellKey> out;
  g.dependents(key(a1), out);
  return out;
}

TEST(Graph, ClassifiesCellsBandsAndWideAreas) {
  const auto e = Graph::entries({area("A1:A1"), area("A1:BL10"), area("A1:BM10")});
  EXPECT_EQ(e.cells.size(), 1u);
  EXPECT_EQ(e.bands.size(), 64u);
  EXPECT_EQ(e.wide.size(), 1u);
}

TEST(Graph, DependentsByCellBandAndRow) {
  Graph g;
  g.insert(key("B1"), Node{{area("A1"), area("A1")}, false});
  g.insert(key("C1"), Node{{area("A1"), area("A1:A5")}, false});
  g.insert(key("D1"), Node{{Area{RangeRef::rows(0, 0), 0}}, false});
  g.settle();
  auto a1 = deps_of(g, "A1");
  EXPECT_EQ(std::count(a1.begin(), a1.end(), key("B1")), 1);
  EXPECT_EQ(std::count(a1.begin(), a1.end(), key("C1")), 2);
  EXPECT_EQ(std::count(a1.begin(), a1.end(), key("D1")), 1);
  auto a3 = deps_of(g, "A3");
  EXPECT_EQ(a3, std::vector<CellKey>{key("C1")});
  auto z1 = deps_of(g, "Z1");
  EXPECT_EQ(z1, std::vector<CellKey>{key("D1")});
  EXPECT_TRUE(deps_of(g, "Z2").empty());
}

TEST(Graph, ReinsertReplacesEdges) {
  Graph g;
  g.insert(key("C1"), Node{{area("A1")}, false});
  g.insert(key("C1"), Node{{area("B1")}, false});
  EXPECT_TRUE(deps_of(g, "A1").empty());
  EXPECT_EQ(deps_of(g, "B1").size(), 1u);
  g.remove(key("Z9"));
  EXPECT_TRUE(g.precedents_of(key("Z9")).empty());
}

TEST(Graph, RemoveAndReinsertRevivesSettledItems) {
  Graph g;
  for (int i = 0; i < 40; ++i) g.insert(CellKey{0, {static_cast<std::uint32_t>(i), 5}}, Node{{area("A1:A100")}, false});
  g.settle();
  ASSERT_NE(g.column_band({0, 0}), nullptr);
  const auto& index = *g.column_band({0, 0});
  EXPECT_EQ(index.settled_count(), 40u);
  g.remove(CellKey{0, {3, 5}});
  g.insert(CellKey{0, {3, 5}}, Node{{area("A1:A100")}, false});
  EXPECT_EQ(index.pending_count(), 0u);
  EXPECT_EQ(index.dead_count(), 0u);
  for (int i = 0; i < 40; ++i) g.remove(CellKey{0, {static_cast<std::uint32_t>(i), 5}});
  g.settle();
  EXPECT_EQ(g.column_band({0, 0}), nullptr);
}

TEST(Graph, PendingThreshold) {
  recalc::Intervals<int> iv;
  for (int i = 0; i < 32; ++i) iv.add({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i), i});
  iv.settle();
  EXPECT_EQ(iv.pending_count(), 32u);
  iv.add({100, 100, 100});
  iv.settle();
  EXPECT_EQ(iv.pending_count(), 0u);
  EXPECT_EQ(iv.settled_count(), 33u);
  std::vector<int> seen;
  iv.query(5, 6, [&](int p) { seen.push_back(p); });
  EXPECT_EQ(seen, (std::vector<int>{5, 6}));
}

TEST(Graph, RangeScanMatchesProbing) {
  Graph g;
  for (std::uint32_t r = 0; r < 100; ++r)
    g.insert(CellKey{0, {r, 200}}, Node{{Area{RangeRef::as_written({r, 0}, {r, 0}), 0}}, false});
  g.settle();
  std::vector<CellKey> scanned, probed;
  g.dependents_of_range(0, *RangeRef::parse("A1:Z200"), scanned);  // 5,200 cells: scanning
  for (std::uint32_t r = 0; r < 200; ++r)
    for (std::uint32_t c = 0; c < 26; ++c) g.dependents(CellKey{0, {r, c}}, probed);
  std::sort(scanned.begin(), scanned.end());
  std::sort(probed.begin(), probed.end());
  EXPECT_EQ(scanned, probed);
  EXPECT_EQ(scanned.size(), 100u);
}

TEST(KeyIndex, AgreesWithAnOrderedMapUnderRandomEdits) {
  // Keys crowd into a few columns and neighbouring rows so that probe runs
  // overlap and erasure has to shift entries back.
  std::mt19937 rng(7);
  recalc::KeyIndex index;
  std::map<CellKey, std::uint32_t> model;
  for (std::uint32_t step = 0; step < 60'000; ++step) {
    const CellKey k{rng() % 3, {static_cast<std::uint32_t>(rng() % 700), static_cast<std::uint32_t>(rng() % 4)}};
    switch (rng() % 3) {
      case 0: {
        const std::uint32_t got = index.find_or_insert(k, step);
        auto [it, fresh] = model.try_emplace(k, step);
        ASSERT_EQ(got, it->second);
        break;
      }
      case 1:
        index.erase(k);
        model.erase(k);
        break;
      default: {
        auto it = model.find(k);
        ASSERT_EQ(index.find(k), it == model.end() ? recalc::NO_SLOT : it->second);
      }
    }
    ASSERT_EQ(index.size(), model.size());
  }
  std::size_t seen = 0;
  index.for_each([&](const CellKey& k, std::uint32_t v) {
    ++seen;
    EXPECT_EQ(model.at(k), v);
  });
  EXPECT_EQ(seen, model.size());
}

TEST(Graph, ManyReadersComeAndGo) {
  // 5,000 readers of A1 leave one by one (retired edges are compacted on the
  // way), half come back, and a cell keeps its node id when re-registered.
  Graph g;
  for (std::uint32_t r = 0; r < 5'000; ++r) g.insert(CellKey{0, {r, 3}}, Node{{area("A1")}, false});
  const auto first_id = g.find(CellKey{0, {10, 3}});
  g.insert(CellKey{0, {10, 3}}, Node{{area("A1"), area("B1")}, false});
  EXPECT_EQ(g.find(CellKey{0, {10, 3}}), first_id);
  for (std::uint32_t r = 0; r < 5'000; ++r) g.remove(CellKey{0, {r, 3}});
  EXPECT_TRUE(deps_of(g, "A1").empty());
  EXPECT_TRUE(deps_of(g, "B1").empty());
  EXPECT_EQ(g.size(), 0u);
  for (std::uint32_t r = 0; r < 5'000; r += 2) g.insert(CellKey{0, {r, 3}}, Node{{area("A1")}, false});
  auto a1 = deps_of(g, "A1");
  std::sort(a1.begin(), a1.end());
  ASSERT_EQ(a1.size(), 2'500u);
  for (std::uint32_t i = 0; i < a1.size(); ++i) EXPECT_EQ(a1[i], (CellKey{0, {2 * i, 3}}));
  EXPECT_LE(g.id_bound(), 5'000u) << "freed ids are reused";
}

struct PrecCase {
  const char* formula;
  const char* areas;
  bool volatile_;
};

class PrecedentsTest : public ::testing::TestWithParam<PrecCase> {};

TEST_P(PrecedentsTest, FromTree) {
  Workbook wb;
  add_sheet(wb, "Sheet2");
  add_sheet(wb, "Sheet3");
  const auto& c = GetParam();
  auto tree = tabulex_formula::parser::parse(c.formula);
  ASSERT_TRUE(tree) << c.formula;
  const auto p = eval::precedents(*tree, 0, wb);
  std::string got;
  for (const auto& a : p.areas) {
    if (!got.empty()) got += ' ';
    got += std::to_string(a.sheet) + "!" + a.range.a1();
  }
  EXPECT_EQ(got, c.areas) << c.formula;
  EXPECT_EQ(p.volatile_, c.volatile_) << c.formula;
}

INSTANTIATE_TEST_SUITE_P(Cases, PrecedentsTest,
                         ::testing::Values(PrecCase{"SUM(A1:B2,Sheet2!C3)", "0!A1:B2 1!C3", false},
                                           PrecCase{"SUM(A1,A1)", "0!A1 0!A1", false},
                                           PrecCase{"Sheet1:Sheet3!A1", "0!A1 1!A1 2!A1", false},
                                           PrecCase{"NoSuch!A1", "", false}, PrecCase{"NOW()", "", true},
                                           PrecCase{"RAND()+1", "", true}, PrecCase{"OFFSET(A1,1,1)", "0!A1", true},
                                           PrecCase{"Total*2", "", true}, PrecCase{"LET(x,A1,x+1)", "0!A1", true},
                                           PrecCase{"Table1[Amount]", "", true},
                                           PrecCase{"SUMIF(A1:A10,5,C1)", "0!C1:C10 0!A1:A10 0!C1", false},
                                           PrecCase{"SUMIF(A1:A10,5,C1:C2)", "0!C1:C10 0!A1:A10 0!C1:C2", false},
                                           PrecCase{"SUMIF(A1:A10,5,IF(TRUE,C1))", "0!A1:A10 0!C1", true},
                                           PrecCase{"A1:INDEX(B1:B9,2)", "0!A1:B9 0!A1 0!B1:B9", false},
                                           PrecCase{"MYFUNC(1)", "", true}, PrecCase{"A1#", "0!A1", false}));

}  // namespace
}  // namespace tabulex_calc::testing
