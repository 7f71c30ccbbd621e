// Time of one new protection-password hash (iterated SHA-512, 100000 spins) and
// of checking a typed password against it. The bar is 100 ms per hash.
#include <benchmark/benchmark.h>

#include "tabulex/model/password.hpp"

namespace {

using tabulex_model::password::PasswordHash;

const std::vector<std::uint8_t> SALT(16, 0x5A);

void new_sha512(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PasswordHash::new_sha512("correct horse battery", SALT));
  state.SetLabel("100000 spins");
}
BENCHMARK(new_sha512)->Unit(benchmark::kMillisecond);

void verify(benchmark::State& state) {
  const PasswordHash stored = PasswordHash::new_sha512("correct horse battery", SALT);
  for (auto _ : state) benchmark::DoNotOptimize(stored.verify("correct horse batterz"));
}
BENCHMARK(verify)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
