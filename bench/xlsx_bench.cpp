// Reading and writing a workbook package in the library alone, without the
// engine around it: the benchmark file of xlsx_file_gen, given by the
// environment variable XLSX_BENCH_FILE (scripts/bench-files makes it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tabulex/xlsx/read.hpp"

namespace {

std::string load() {
  const char* path = std::getenv("XLSX_BENCH_FILE");
  if (!path) return {};
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_ReadXlsx(benchmark::State& state) {
  const std::string bytes = load();
  if (bytes.empty()) {
    state.SkipWithError("set XLSX_BENCH_FILE");
    return;
  }
  for (auto _ : state) {
    auto wb = tabulex_xlsx::read_xlsx(bytes);
    benchmark::DoNotOptimize(wb);
  }
}
BENCHMARK(BM_ReadXlsx)->Unit(benchmark::kMillisecond);

void BM_WriteXlsx(benchmark::State& state) {
  const std::string bytes = load();
  if (bytes.empty()) {
    state.SkipWithError("set XLSX_BENCH_FILE");
    return;
  }
  const auto wb = tabulex_xlsx::read_xlsx(bytes);
  for (auto _ : state) {
    auto out = tabulex_xlsx::write_xlsx_as(wb->first, tabulex_xlsx::XlsxKind::Xlsx);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_WriteXlsx)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
