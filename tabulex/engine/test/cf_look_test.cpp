// CfCache::look: each rule kind on small sheets, rule order and stop-if-true,
// errors, formulas moved from the anchor, thresholds and statistics, date
// periods under a fixed clock, and a cache that follows edits.
#include <cmath>

#include <gtest/gtest.h>

#include "tabulex/core/date.hpp"
#include "tabulex/engine/cf/cf_cache.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::CellError;
using tabulex_core::value::Value;
using tabulex_engine::cf::CfCache;
using tabulex_engine::cf::CfLook;
using tabulex_model::features::CfOperator;
using tabulex_model::features::CfRule;
using tabulex_model::features::CfValueKind;
using tabulex_model::features::CondFormat;
using tabulex_model::sheet::Sheet;
using tabulex_model::style::Color;
using tabulex_model::style::Style;
using tabulex_model::workbook::Workbook;

CellRef at(const char* a1) { return *CellRef::parse(a1); }
RangeRef rng(const char* a1) { return *RangeRef::parse(a1); }

Workbook book(const std::vector<std::pair<const char*, Value>>& cells, std::vector<CondFormat> rules) {
  Workbook wb;
  Sheet& s = *wb.sheet_mut(0);
  for (const auto& [a, v] : cells) s.set_value(at(a).row, at(a).col, v);
  s.cond_formats = std::move(rules);
  return wb;
}

Style bold() {
  Style s;
  s.font.bold = true;
  return s;
}
Style red_fill() {
  Style s;
  s.fill.pattern = tabulex_model::style::PatternType::Solid;
  s.fill.fg = Color::rgb(0xFF0000);
  return s;
}

CondFormat rule(const char* range, CfRule::Kind kind, std::uint32_t priority = 1, bool stop = false) {
  return CondFormat{{rng(range)}, CfRule{std::move(kind)}, priority, stop};
}

std::optional<CfLook> look(const Workbook& wb, const char* a1) {
  CfCache cache;
  return cache.look(wb, 0, at(a1).row, at(a1).col);
}
bool styled(const Workbook& wb, const char* a1) {
  auto l = look(wb, a1);
  return l && l->style;
}

CfValueKind num(double v) { return CfValueKind{CfValueKind::Number{*support::Finite<double>::of(v)}}; }
CfValueKind pct(double v) { return CfValueKind{CfValueKind::Percent{*support::Finite<double>::of(v)}}; }
CfValueKind pctile(double v) { return CfValueKind{CfValueKind::Percentile{*support::Finite<double>::of(v)}}; }

TEST(CfLook, FormattingKindsMatchTheirCells) {
  struct Case {
    const char* name;
    CfRule::Kind kind;
    std::vector<std::pair<const char*, Value>> cells;
    std::vector<const char*> marked;
    std::vector<const char*> unmarked;
  };
  const std::vector<Case> cases = {
      {"CellIs greater",
       CfRule::CellIs{CfOperator::Greater, "5", std::nullopt, bold()},
       {{"A1", Value::number(6)}, {"A2", Value::number(5)}},
       {"A1"},
       {"A2"}},
      {"CellIs never an error",
       CfRule::CellIs{CfOperator::NotEqual, "1", std::nullopt, bold()},
       {{"A1", Value::error(CellError::Div0)}, {"A2", Value::number(2)}},
       {"A2"},
       {"A1"}},
      {"Between swapped bounds",
       CfRule::CellIs{CfOperator::Between, "10", std::string("1"), bold()},
       {{"A1", Value::number(1)}, {"A2", Value::number(10)}, {"A3", Value::number(11)}, {"A4", Value::number(0.5)}},
       {"A1", "A2"},
       {"A3", "A4"}},
      {"Between without b",
       CfRule::CellIs{CfOperator::Between, "3", std::nullopt, bold()},
       {{"A1", Value::number(0)}, {"A2", Value::number(3)}, {"A3", Value::number(-1)}},
       {"A1", "A2"},
       {"A3"}},
      {"Expression text TRUE",
       CfRule::Expression{"A1>5", bold()},
       {{"A1", Value::number(6)}, {"A2", Value::number(4)}, {"A3", Value::number(9)}},
       {"A1", "A3"},
       {"A2"}},
      {"Expression error", CfRule::Expression{"1/0", bold()}, {{"A1", Value::number(1)}}, {}, {"A1"}},
      {"Expression no parse", CfRule::Expression{"(((", bold()}, {{"A1", Value::number(1)}}, {}, {"A1"}},
      {"ContainsText",
       CfRule::ContainsText{"PP", bold()},
       {{"A1", Value::text("apple")}, {"A2", Value::text("pear")}},
       {"A1"},
       {"A2"}},
      {"NotContainsText",
       CfRule::NotContainsText{"pp", bold()},
       {{"A1", Value::text("apple")}, {"A2", Value::text("pear")}},
       {"A2", "A3"},
       {"A1"}},
      {"BeginsWith",
       CfRule::BeginsWith{"AP", bold()},
       {{"A1", Value::text("Apple")}, {"A2", Value::text("pap")}},
       {"A1"},
       {"A2"}},
      {"EndsWith",
       CfRule::EndsWith{"LE", bold()},
       {{"A1", Value::text("Apple")}, {"A2", Value::text("lemon")}},
       {"A1"},
       {"A2"}},
      {"Blanks", CfRule::Blanks{bold()}, {{"A1", Value::text("  ")}, {"A3", Value::text("x")}}, {"A1", "A2"}, {"A3"}},
      {"NoBlanks",
       CfRule::NoBlanks{bold()},
       {{"A1", Value::text("  ")}, {"A3", Value::text("x")}},
       {"A3"},
       {"A1", "A2"}},
      {"Errors", CfRule::Errors{bold()}, {{"A1", Value::error(CellError::NA)}}, {"A1"}, {"A2"}},
      {"NoErrors marks empty", CfRule::NoErrors{bold()}, {{"A1", Value::error(CellError::NA)}}, {"A2"}, {"A1"}},
      {"Duplicate folds case",
       CfRule::Duplicate{bold()},
       {{"A1", Value::text("A")}, {"A2", Value::text("a")}, {"A3", Value::text("b")}},
       {"A1", "A2"},
       {"A3", "A4"}},
      {"Unique",
       CfRule::Unique{bold()},
       {{"A1", Value::text("A")}, {"A2", Value::text("a")}, {"A3", Value::text("b")}},
       {"A3"},
       {"A1", "A2", "A4"}},
      {"Duplicate numbers 1 and 1.0",
       CfRule::Duplicate{bold()},
       {{"A1", Value::number(1)}, {"A2", Value::number(1.0)}},
       {"A1", "A2"},
       {}},
      {"Top10 rank 0 acts as 1",
       CfRule::Top10{false, false, 0, bold()},
       {{"A1", Value::number(1)}, {"A2", Value::number(9)}, {"A3", Value::number(5)}},
       {"A2"},
       {"A1", "A3"}},
      {"Top10 10 percent of 5",
       CfRule::Top10{false, true, 10, bold()},
       {{"A1", Value::number(1)},
        {"A2", Value::number(2)},
        {"A3", Value::number(3)},
        {"A4", Value::number(4)},
        {"A5", Value::number(5)}},
       {"A5"},
       {"A4", "A1"}},
      {"Bottom 2",
       CfRule::Top10{true, false, 2, bold()},
       {{"A1", Value::number(1)}, {"A2", Value::number(2)}, {"A3", Value::number(3)}},
       {"A1", "A2"},
       {"A3"}},
      {"Top10 ignores number-like text",
       CfRule::Top10{false, false, 1, bold()},
       {{"A1", Value::text("99")}, {"A2", Value::number(2)}},
       {"A2"},
       {"A1"}},
      {"AboveAverage",
       CfRule::AboveAverage{false, false, 0, bold()},
       {{"A1", Value::number(1)}, {"A2", Value::number(2)}, {"A3", Value::number(3)}},
       {"A3"},
       {"A1", "A2"}},
      {"BelowAverage or equal",
       CfRule::AboveAverage{true, true, 0, bold()},
       {{"A1", Value::number(1)}, {"A2", Value::number(2)}, {"A3", Value::number(3)}},
       {"A1", "A2"},
       {"A3"}},
  };
  for (const auto& c : cases) {
    const Workbook wb = book(c.cells, {rule("A1:A5", c.kind)});
    for (const char* a : c.marked) EXPECT_TRUE(styled(wb, a)) << c.name << " " << a;
    for (const char* a : c.unmarked) EXPECT_FALSE(styled(wb, a)) << c.name << " " << a;
  }
}

TEST(CfLook, NoRuleOrNoMatchGivesNone) {
  const Workbook wb = book({{"A1", Value::number(1)}}, {rule("B1:B5", CfRule::Errors{bold()})});
  EXPECT_FALSE(look(wb, "A1"));
  EXPECT_FALSE(look(wb, "B1"));
  CfCache cache;
  EXPECT_FALSE(cache.look(wb, 7, 0, 0));
}

TEST(CfLook, StopIfTrueEndsTheWalkForEveryKind) {
  CfRule::ColorScale scale{{{num(0), Color::rgb(0xFFFFFF)}, {num(100), Color::rgb(0xFF0000)}}};
  const auto cells = std::vector<std::pair<const char*, Value>>{{"A1", Value::number(50)}};
  {
    const Workbook wb =
        book(cells, {rule("A1", CfRule::NoErrors{red_fill()}, 1, true), rule("A1", CfRule::NoErrors{bold()}, 2)});
    auto l = look(wb, "A1");
    ASSERT_TRUE(l && l->style);
    EXPECT_FALSE(l->style->font.bold);
    EXPECT_EQ(l->style->fill.pattern, tabulex_model::style::PatternType::Solid);
  }
  {
    const Workbook wb =
        book(cells, {rule("A1", CfRule::NoErrors{red_fill()}, 1), rule("A1", CfRule::NoErrors{bold()}, 2)});
    auto l = look(wb, "A1");
    ASSERT_TRUE(l && l->style);
    EXPECT_TRUE(l->style->font.bold);
    EXPECT_EQ(l->style->fill.pattern, tabulex_model::style::PatternType::Solid);
  }
  {
    const Workbook wb = book(cells, {rule("A1", CfRule::NoErrors{bold()}, 1, true), rule("A1", scale, 2)});
    auto l = look(wb, "A1");
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->fill);
  }
  {
    // A stop rule that does not match ends nothing.
    const Workbook wb = book(cells, {rule("A1", CfRule::Errors{bold()}, 1, true), rule("A1", scale, 2)});
    auto l = look(wb, "A1");
    ASSERT_TRUE(l && l->fill);
  }
}

TEST(CfLook, PriorityTiesKeepListOrder) {
  Style first;
  first.font.color = Color::rgb(0x0000FF);
  Style second;
  second.font.color = Color::rgb(0x00FF00);
  second.font.italic = true;
  std::vector<CondFormat> rules = {rule("A1", CfRule::NoErrors{bold()}, 5), rule("A1", CfRule::NoErrors{bold()}, 5),
                                   rule("A1", CfRule::NoErrors{second}, 1), rule("A1", CfRule::NoErrors{bold()}, 5),
                                   rule("A1", CfRule::NoErrors{first}, 1)};
  const Workbook wb = book({}, rules);
  auto l = look(wb, "A1");
  ASSERT_TRUE(l && l->style);
  // Position 2 comes before position 4: its colour stays, the later one only adds.
  EXPECT_EQ(l->style->font.color, Color::rgb(0x00FF00));
  EXPECT_TRUE(l->style->font.italic);
  EXPECT_TRUE(l->style->font.bold);
}

TEST(CfLook, RuleFormulasMoveFromTheAnchorThresholdsDoNot) {
  std::vector<std::pair<const char*, Value>> cells;
  const char* addrs[] = {"A1", "A2", "A3", "B1", "B2", "B3"};
  const double vals[] = {1, 9, 1, 5, 5, 5};
  for (int i = 0; i < 6; ++i) cells.emplace_back(addrs[i], Value::number(vals[i]));
  const Workbook wb = book(cells, {rule("A1:A3", CfRule::Expression{"A1>B1", bold()}),
                                   rule("B1:B3", CfRule::CellIs{CfOperator::Less, "$A1", std::nullopt, bold()})});
  EXPECT_FALSE(styled(wb, "A1"));
  EXPECT_TRUE(styled(wb, "A2"));
  EXPECT_FALSE(styled(wb, "A3"));
  EXPECT_FALSE(styled(wb, "B1"));
  EXPECT_TRUE(styled(wb, "B2"));
  EXPECT_FALSE(styled(wb, "B3"));
  // An absolute formula answers the same from its cached result at every cell.
  const Workbook sum = book(cells, {rule("A1:A3", CfRule::Expression{"SUM($A$1:$A$3)=11", bold()})});
  CfCache cache;
  for (std::uint32_t r = 0; r < 3; ++r) EXPECT_TRUE(cache.look(sum, 0, r, 0) && cache.look(sum, 0, r, 0)->style);
  // A fixed call inside a moving formula is computed once and still compares per cell.
  const Workbook mixed = book(cells, {rule("A1:A3", CfRule::Expression{"SUM($A$1:$A$3)>A1*3", bold()})});
  CfCache mixed_cache;
  EXPECT_TRUE(mixed_cache.look(mixed, 0, 0, 0));
  EXPECT_FALSE(mixed_cache.look(mixed, 0, 1, 0));
  EXPECT_TRUE(mixed_cache.look(mixed, 0, 2, 0));
  // ROW() reads the cell even without references.
  const Workbook row = book(cells, {rule("A1:A3", CfRule::Expression{"ROW()=2", bold()})});
  CfCache row_cache;
  EXPECT_FALSE(row_cache.look(row, 0, 0, 0));
  EXPECT_TRUE(row_cache.look(row, 0, 1, 0));

  EXPECT_EQ(tabulex_engine::cf::relative("A1>5", 0, 0, 2, 0), "A3>5");
  EXPECT_EQ(tabulex_engine::cf::relative("=$A1+B$1", 0, 0, 1, 1), "$A2+C$1");
  EXPECT_EQ(tabulex_engine::cf::relative("==A1", 0, 0, 0, 0), "==A1");
  EXPECT_EQ(tabulex_engine::cf::relative("(((", 0, 0, 3, 3), "(((");
}

TEST(CfLook, ThresholdsAndStatistics) {
  const Workbook wb = book({{"A1", Value::number(4)},
                            {"A2", Value::number(2)},
                            {"A3", Value::number(3)},
                            {"A4", Value::number(1)},
                            {"B1", Value::text("Apple")},
                            {"B2", Value::text("APPLE")},
                            {"B3", Value::text("apple")}},
                           {rule("A1:B4", CfRule::Errors{bold()})});
  const std::vector<double> n = {1, 2, 3, 4};
  using tabulex_engine::cf::threshold;
  EXPECT_DOUBLE_EQ(threshold(wb, 0, 0, 0, n, pctile(50)), 2.5);
  EXPECT_DOUBLE_EQ(threshold(wb, 0, 0, 0, n, pctile(-10)), 1);
  EXPECT_DOUBLE_EQ(threshold(wb, 0, 0, 0, n, pctile(150)), 4);
  EXPECT_DOUBLE_EQ(threshold(wb, 0, 0, 0, n, pct(25)), 1.75);
  EXPECT_DOUBLE_EQ(threshold(wb, 0, 0, 0, n, CfValueKind{CfValueKind::Min{}}), 1);
  EXPECT_DOUBLE_EQ(threshold(wb, 0, 0, 0, n, CfValueKind{CfValueKind::Formula{"1/0"}}), 0);
  EXPECT_DOUBLE_EQ(threshold(wb, 0, 0, 0, n, CfValueKind{CfValueKind::Formula{"\"x\""}}), 0);
  EXPECT_DOUBLE_EQ(threshold(wb, 0, 0, 0, n, CfValueKind{CfValueKind::Formula{"SUM(A1:A4)"}}), 10);
  EXPECT_DOUBLE_EQ(threshold(wb, 0, 0, 0, {}, pctile(50)), 0);

  CfCache cache;
  const auto& s = cache.stats(wb, 0, 0);
  EXPECT_EQ(s.numbers, n);
  EXPECT_DOUBLE_EQ(s.mean, 2.5);
  EXPECT_DOUBLE_EQ(s.deviation, std::sqrt(1.25));
  ASSERT_EQ(s.counts.count("apple"), 1u);
  EXPECT_EQ(s.counts.at("apple"), 3u);

  // Outside the used range: everything empty.
  const auto& none = tabulex_engine::cf::numbers_in(
      *wb.sheets[0], CondFormat{{rng("Z100:Z200")}, CfRule{CfRule::Errors{bold()}}, 1, false});
  EXPECT_TRUE(none.numbers.empty());
  EXPECT_TRUE(none.counts.empty());
  EXPECT_EQ(none.mean, 0);
  EXPECT_EQ(none.deviation, 0);
  // Two ranges over one cell count it twice.
  const auto twice = tabulex_engine::cf::numbers_in(
      *wb.sheets[0], CondFormat{{rng("A1:A2"), rng("A2")}, CfRule{CfRule::Errors{bold()}}, 1, false});
  EXPECT_EQ(twice.numbers, (std::vector<double>{2, 2, 4}));
}

TEST(CfLook, WholeColumnsStopAtTwoMillionCells) {
  Workbook wb;
  Sheet& s = *wb.sheet_mut(0);
  // Only a few cells stored: the last row is what makes the used range tall.
  for (const char* a : {"A1", "C1", "A666667", "B666667", "C666667", "A1000000", "C1000000"}) {
    s.set_value(at(a).row, at(a).col, Value::number(1));
  }
  const auto st = tabulex_engine::cf::numbers_in(s, CondFormat{{rng("A:C")}, CfRule{CfRule::Errors{bold()}}, 1, false});
  EXPECT_EQ(st.numbers.size(), 4u);  // A1, C1, A666667, B666667
}

TEST(CfLook, ColorScaleDataBarIconSet) {
  std::vector<std::pair<const char*, Value>> cells = {
      {"A1", Value::number(50)}, {"A2", Value::number(-5)}, {"A3", Value::number(150)}, {"A4", Value::text("5")}};
  CfRule::ColorScale two{{{num(0), Color::rgb(0xFFFFFF)}, {num(100), Color::rgb(0xFF0000)}}};
  const Workbook wb = book(cells, {rule("A1:A4", two)});
  using Rgb = tabulex_model::style::Rgb;
  EXPECT_EQ(look(wb, "A1")->fill, (Rgb{255, 128, 128}));
  EXPECT_EQ(look(wb, "A2")->fill, (Rgb{255, 255, 255}));
  EXPECT_EQ(look(wb, "A3")->fill, (Rgb{255, 0, 0}));
  EXPECT_FALSE(look(wb, "A4"));

  CfRule::ColorScale three{
      {{num(0), Color::rgb(0x0000FF)}, {num(0), Color::rgb(0x00FF00)}, {num(10), Color::rgb(0xFF0000)}}};
  CfRule::ColorScale later{{{num(0), Color::rgb(0x000000)}, {num(1), Color::rgb(0x000000)}}};
  const Workbook wb3 = book(cells, {rule("A1:A4", three), rule("A1:A4", later, 2)});
  EXPECT_EQ(look(wb3, "A2")->fill, (Rgb{0, 0, 255}));
  EXPECT_EQ(look(wb3, "A1")->fill, (Rgb{255, 0, 0}));

  const Workbook bars = book({{"A1", Value::number(0)}, {"A2", Value::number(5)}, {"A3", Value::number(10)}},
                             {rule("A1:A3", CfRule::DataBar{})});
  EXPECT_FLOAT_EQ(look(bars, "A3")->bar->length, 1.0f);
  EXPECT_FLOAT_EQ(look(bars, "A2")->bar->length, 0.55f);
  EXPECT_FLOAT_EQ(look(bars, "A1")->bar->length, 0.0f);
  EXPECT_EQ(look(bars, "A1")->bar->color, (Rgb{0x63, 0x8E, 0xC6}));
  const Workbook bars5 = book(
      {{"A2", Value::number(5)}, {"A3", Value::number(10)}},
      {rule("A1:A3", CfRule::DataBar{{CfValueKind::Min{}}, {CfValueKind::Max{}}, Color::rgb(0x112233), false, false})});
  auto b = look(bars5, "A2");
  EXPECT_FLOAT_EQ(b->bar->length, 0.55f);
  EXPECT_TRUE(b->hide_value);
  EXPECT_EQ(b->bar->color, (Rgb{0x11, 0x22, 0x33}));
  const Workbook flat =
      book({{"A1", Value::number(3)}}, {rule("A1", CfRule::DataBar{num(5), num(-1), Color{}, true, true})});
  EXPECT_FLOAT_EQ(look(flat, "A1")->bar->length, 1.0f);

  std::vector<std::pair<const char*, Value>> hundred = {{"A1", Value::number(0)},
                                                        {"A2", Value::number(10)},
                                                        {"A3", Value::number(33)},
                                                        {"A4", Value::number(67)},
                                                        {"A5", Value::number(100)}};
  for (bool reverse : {false, true}) {
    const Workbook icons = book(hundred, {rule("A1:A5", CfRule::IconSet{"3Arrows", {}, reverse, true})});
    const std::size_t expect[] = {0, 1, 2};
    const char* where[] = {"A2", "A3", "A4"};
    for (int i = 0; i < 3; ++i) {
      auto l = look(icons, where[i]);
      ASSERT_TRUE(l && l->icon);
      EXPECT_EQ(l->icon->first, "3Arrows");
      EXPECT_EQ(l->icon->second, reverse ? 2 - expect[i] : expect[i]) << where[i];
      EXPECT_FALSE(l->hide_value);
    }
  }
}

TEST(CfLook, DatePeriodsUnderAFixedClock) {
  // Wednesday 17 June 2026.
  const double today = *tabulex_core::date::serial_from_ymd(tabulex_core::date::DateSystem::D1900, 2026, 6, 17);
  auto day = [&](double d) { return Value::number(today + d + 0.25); };
  struct Case {
    const char* period;
    std::vector<double> in;
    std::vector<double> out;
  };
  const std::vector<Case> cases = {
      {"today", {0}, {-1, 1}},
      {"yesterday", {-1}, {0}},
      {"tomorrow", {1}, {0}},
      {"last7Days", {0, -6}, {-7, 1}},
      {"thisWeek", {-3, 3}, {-4, 4}},
      {"lastWeek", {-10, -4}, {-11, -3}},
      {"nextWeek", {4, 10}, {3, 11}},
      {"thisMonth", {-16, 13}, {-17, 14}},
      {"lastMonth", {-17, -47}, {-16, -48}},
      {"nextMonth", {14, 44}, {13, 45}},
      {"ThisMonth", {}, {0}},
  };
  for (const auto& c : cases) {
    for (bool inside : {true, false}) {
      for (double d : inside ? c.in : c.out) {
        const Workbook wb = book({{"A1", day(d)}}, {rule("A1", CfRule::TimePeriod{c.period, bold()})});
        CfCache cache([&] { return today + 0.5; });
        const auto l = cache.look(wb, 0, 0, 0);
        EXPECT_EQ(l && l->style, inside) << c.period << " " << d;
      }
    }
  }
}

TEST(CfLook, AnswersReadingTheClockAreNotKept) {
  const double monday = *tabulex_core::date::serial_from_ymd(tabulex_core::date::DateSystem::D1900, 2026, 6, 15);
  double now = monday;
  const Workbook wb = book({{"A1", Value::number(monday)}}, {rule("A1", CfRule::TimePeriod{"today", bold()})});
  CfCache cache([&] { return now; });
  cache.follow(1);
  EXPECT_TRUE(cache.look(wb, 0, 0, 0));
  now += 1;
  EXPECT_FALSE(cache.look(wb, 0, 0, 0));
}

TEST(CfLook, CacheFollowsTheSheetAndTheChangeCounter) {
  Workbook wb = book({{"A1", Value::text("x")}, {"A2", Value::text("y")}}, {rule("A1:A3", CfRule::Duplicate{bold()})});
  CfCache cache;
  cache.follow(1);
  EXPECT_FALSE(cache.look(wb, 0, 0, 0));
  wb.sheet_mut(0)->set_value(1, 0, Value::text("X"));
  // The sheet was replaced by the edit: its figures are gathered anew.
  EXPECT_TRUE(cache.look(wb, 0, 0, 0));
  cache.follow(2);
  EXPECT_TRUE(cache.look(wb, 0, 1, 0));
}

}  // namespace
