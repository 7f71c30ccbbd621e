// Typed-input reading and General number text, the two hot paths of cell
// entry and display. Figures are items per second over mixed typical inputs.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "tabulex/core/number_text.hpp"
#include "tabulex/core/parse.hpp"

namespace {

using tabulex_core::date::DateSystem;

const std::vector<std::string>& typical_inputs() {
  static const std::vector<std::string> inputs = {
      "42",        "3.14159",         "-17",       "1,234.50", "5%",       "$12.99", "hello",       "Total",
      "1/15/2020", "2024-03-01",      "10:30",     "TRUE",     "#N/A",     "1e6",    "(250)",       "0.001",
      "1 1/2",     "Jan 15 2020",     "Product A", "12345678", "  99  ",   "'007",   "15-Jan-2020", "3 pm",
      "north",     "1/15/2020 10:30", "-0.5",      "999999",   "Q1 sales", "",
  };
  return inputs;
}

void BM_parse_input(benchmark::State& state) {
  const auto& inputs = typical_inputs();
  size_t i = 0;
  for (auto _ : state) {
    auto p = tabulex_core::parse::parse_input(inputs[i], DateSystem::D1900);
    benchmark::DoNotOptimize(p);
    if (++i == inputs.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_parse_input);

std::vector<double> typical_numbers() {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> money(0, 100000);
  std::uniform_int_distribution<int> count(0, 100000);
  std::vector<double> xs;
  for (int i = 0; i < 4096; ++i) {
    switch (i % 4) {
      case 0: xs.push_back(count(rng)); break;                                    // counts
      case 1: xs.push_back(std::round(money(rng) * 100) / 100); break;            // amounts
      case 2: xs.push_back(money(rng) / 7); break;                                // full precision
      default: xs.push_back(i % 8 == 3 ? 1.0 / (i + 1) : 1e20 * (i + 1)); break;  // small and huge
    }
  }
  return xs;
}

void BM_number_to_text(benchmark::State& state) {
  const auto xs = typical_numbers();
  size_t i = 0;
  for (auto _ : state) {
    auto s = tabulex_core::value::number_to_text(xs[i]);
    benchmark::DoNotOptimize(s);
    if (++i == xs.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_number_to_text);

}  // namespace

BENCHMARK_MAIN();
