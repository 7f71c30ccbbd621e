// Rendering speed of number formats: the sheet canvas formats every visible
// cell every frame, so common codes must render millions of values a second.
// Formats are parsed once (as the cache does) and values vary per call.
#include <benchmark/benchmark.h>

#include <vector>

#include "tabulex/core/value.hpp"
#include "tabulex/numfmt/format.hpp"
#include "tabulex/numfmt/number_format.hpp"

namespace {

// Half typed amounts (few digits, like 1234.56), half results of arithmetic
// (seventeen significant digits), a seventh of them negative.
std::vector<double> sample_values() {
  std::vector<double> v;
  double x = 0.37;
  unsigned typed = 12345;
  for (int i = 0; i < 4096; ++i) {
    x = x * 1.37 + 12.345;
    if (x > 1e6) x = x / 997.0;
    typed = typed * 1103515245u + 12345u;
    const double y = i % 2 == 0 ? double(typed % 10000000) / 100 : x;
    v.push_back(i % 7 == 0 ? -y : y);
  }
  return v;
}

std::vector<double> sample_serials() {
  std::vector<double> v;
  for (int i = 0; i < 4096; ++i) v.push_back(20000 + i * 7.25 + (i % 13) / 13.0);
  return v;
}

void render(benchmark::State& state, const char* code, const std::vector<double>& values) {
  const auto format = tabulex_numfmt::NumberFormat::parse_cached(code);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto v = tabulex_core::value::Value::number(values[i++ & 4095]);
    auto f = tabulex_numfmt::format_value(v, format, false);
    benchmark::DoNotOptimize(f);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_fixed2(benchmark::State& s) { render(s, "0.00", sample_values()); }
void BM_grouped(benchmark::State& s) { render(s, "#,##0", sample_values()); }
void BM_percent(benchmark::State& s) { render(s, "0%", sample_values()); }
void BM_date(benchmark::State& s) { render(s, "dd/mm/yyyy", sample_serials()); }
void BM_general(benchmark::State& s) { render(s, "General", sample_values()); }

// The five codes in turn, as a canvas of mixed columns meets them.
void BM_mixed(benchmark::State& state) {
  const char* codes[] = {"0.00", "#,##0", "0%", "dd/mm/yyyy", "General"};
  std::vector<tabulex_numfmt::NumberFormat> formats;
  for (const char* c : codes) formats.push_back(tabulex_numfmt::NumberFormat::parse_cached(c));
  const auto values = sample_values();
  const auto serials = sample_serials();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i % 5;
    const double x = k == 3 ? serials[i & 4095] : values[i & 4095];
    auto f = tabulex_numfmt::format_value(tabulex_core::value::Value::number(x), formats[k], false);
    benchmark::DoNotOptimize(f);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_parse_cached(benchmark::State& state) {
  for (auto _ : state) {
    auto f = tabulex_numfmt::NumberFormat::parse_cached("#,##0.00");
    benchmark::DoNotOptimize(f);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_fixed2);
BENCHMARK(BM_grouped);
BENCHMARK(BM_percent);
BENCHMARK(BM_date);
BENCHMARK(BM_general);
BENCHMARK(BM_mixed);
BENCHMARK(BM_parse_cached);
BENCHMARK_MAIN();
