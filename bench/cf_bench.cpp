// Conditional-format figures, CfCache::look over what a canvas or a print
// asks: a screen of 1,600 cells under five rules spanning 100,000 rows (first
// look, then later frames with the kept cache), duplicate and top-ten rules
// over a million cells (first look, then a frame), and 100,000 cells printed
// under rules that include a whole-column SUM.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "tabulex/engine/cf/cf_cache.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using tabulex_core::addr::RangeRef;
using tabulex_core::value::Value;
using tabulex_engine::cf::CfCache;
using tabulex_model::features::CfOperator;
using tabulex_model::features::CfRule;
using tabulex_model::features::CfValueKind;
using tabulex_model::features::CondFormat;
using tabulex_model::style::Color;
using tabulex_model::style::Style;
using tabulex_model::workbook::Workbook;

constexpr std::uint32_t COLS = 10;

Style bold() {
  Style s;
  s.font.bold = true;
  return s;
}

CondFormat over(const char* range, CfRule::Kind kind, std::uint32_t priority) {
  return CondFormat{{*RangeRef::parse(range)}, CfRule{std::move(kind)}, priority, false};
}

// `rows` rows of COLS numbers, with the five rules of a typical report.
Workbook five_rules(std::uint32_t rows) {
  Workbook wb;
  auto& s = *wb.sheet_mut(0);
  for (std::uint32_t r = 0; r < rows; ++r) {
    for (std::uint32_t c = 0; c < COLS; ++c) s.set_value(r, c, Value::number((r * 7919 + c * 104729) % 1000));
  }
  const std::string all = fmt::format("A1:J{}", rows);
  s.cond_formats = {
      over(all.c_str(), CfRule::CellIs{CfOperator::Greater, "900", std::nullopt, bold()}, 1),
      over(all.c_str(), CfRule::Expression{"$A1>B1", bold()}, 2),
      over(all.c_str(), CfRule::Expression{"SUM($A:$A)>A1", bold()}, 3),
      over(all.c_str(),
           CfRule::ColorScale{{{CfValueKind{CfValueKind::Min{}}, Color::rgb(0xFFFFFF)},
                               {CfValueKind{CfValueKind::Max{}}, Color::rgb(0xFF0000)}}},
           4),
      over(all.c_str(), CfRule::DataBar{}, 5),
  };
  return wb;
}

void screen(CfCache& cache, const Workbook& wb, std::uint32_t top) {
  for (std::uint32_t r = top; r < top + 160; ++r) {
    for (std::uint32_t c = 0; c < COLS; ++c) benchmark::DoNotOptimize(cache.look(wb, 0, r, c));
  }
}

void BM_ScreenFirstLook(benchmark::State& state) {
  const Workbook wb = five_rules(100'000);
  for (auto _ : state) {
    CfCache cache;
    screen(cache, wb, 50'000);
  }
}
BENCHMARK(BM_ScreenFirstLook)->Unit(benchmark::kMillisecond);

void BM_ScreenLaterFrame(benchmark::State& state) {
  const Workbook wb = five_rules(100'000);
  CfCache cache;
  cache.follow(1);
  screen(cache, wb, 50'000);
  for (auto _ : state) {
    cache.follow(1);
    screen(cache, wb, 50'000);
  }
}
BENCHMARK(BM_ScreenLaterFrame)->Unit(benchmark::kMillisecond);

Workbook million(CfRule::Kind kind) {
  Workbook wb;
  auto& s = *wb.sheet_mut(0);
  for (std::uint32_t r = 0; r < 1'000'000; ++r) {
    if (r % 2) {
      s.set_value(r, 0, Value::number(r % 50'000));
    } else {
      s.set_value(r, 0, Value::text(fmt::format("item {}", r % 70'000)));
    }
  }
  s.cond_formats = {over("A:A", std::move(kind), 1)};
  return wb;
}

void column_screen(CfCache& cache, const Workbook& wb) {
  for (std::uint32_t r = 500'000; r < 501'600; ++r) benchmark::DoNotOptimize(cache.look(wb, 0, r, 0));
}

void million_bench(benchmark::State& state, CfRule::Kind kind, bool first) {
  const Workbook wb = million(std::move(kind));
  CfCache kept;
  column_screen(kept, wb);
  for (auto _ : state) {
    if (first) {
      CfCache cache;
      column_screen(cache, wb);
    } else {
      column_screen(kept, wb);
    }
  }
}

void BM_DuplicateMillionFirst(benchmark::State& state) { million_bench(state, CfRule::Duplicate{bold()}, true); }
void BM_DuplicateMillionFrame(benchmark::State& state) { million_bench(state, CfRule::Duplicate{bold()}, false); }
void BM_Top10MillionFirst(benchmark::State& state) {
  million_bench(state, CfRule::Top10{false, true, 10, bold()}, true);
}
void BM_Top10MillionFrame(benchmark::State& state) {
  million_bench(state, CfRule::Top10{false, true, 10, bold()}, false);
}
BENCHMARK(BM_DuplicateMillionFirst)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DuplicateMillionFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Top10MillionFirst)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Top10MillionFrame)->Unit(benchmark::kMillisecond);

void BM_Print100kCells(benchmark::State& state) {
  const Workbook wb = five_rules(10'000);
  for (auto _ : state) {
    CfCache cache;
    for (std::uint32_t r = 0; r < 10'000; ++r) {
      for (std::uint32_t c = 0; c < COLS; ++c) benchmark::DoNotOptimize(cache.look(wb, 0, r, c));
    }
  }
}
BENCHMARK(BM_Print100kCells)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
