// Speed of the worksheet functions: one distribution call and one inverse
// through the function table, SUMIF and COUNTIF over a million cells, and
// FORECAST.ETS over 200,000 points (one target, and ten targets in one call).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tabulex/core/array.hpp"
#include "tabulex/functions/registry.hpp"

namespace {

using tabulex_core::value::Array;
using tabulex_core::value::Value;
using tabulex_functions::Arg;
using tabulex_functions::FixedCtx;

Value column(std::vector<Value> v) {
  const auto n = v.size();
  return Value::array(*Array::make(n, 1, std::move(v)));
}

void run(benchmark::State& state, const char* name, std::vector<Arg> args) {
  FixedCtx ctx;
  const auto* spec = tabulex_functions::lookup(name);
  for (auto _ : state) benchmark::DoNotOptimize(tabulex_functions::call(*spec, args, ctx));
}

std::vector<Arg> nums(std::initializer_list<double> xs, bool flag = false, bool with_flag = false) {
  std::vector<Arg> out;
  for (double x : xs) out.push_back(Arg::val(Value::number(x)));
  if (with_flag) out.push_back(Arg::val(Value::boolean(flag)));
  return out;
}

void BM_NormDist(benchmark::State& s) { run(s, "NORM.DIST", nums({1.3, 0, 1}, true, true)); }
void BM_TDist(benchmark::State& s) { run(s, "T.DIST", nums({1.7, 12}, true, true)); }
void BM_BetaDist(benchmark::State& s) { run(s, "BETA.DIST", nums({0.3, 2.5, 4}, true, true)); }
void BM_GammaDist(benchmark::State& s) { run(s, "GAMMA.DIST", nums({7.5, 3, 2}, true, true)); }
void BM_ChisqDistRt(benchmark::State& s) { run(s, "CHISQ.DIST.RT", nums({30, 20})); }
void BM_BinomDist(benchmark::State& s) { run(s, "BINOM.DIST", nums({40, 100, 0.4}, true, true)); }
void BM_NormInv(benchmark::State& s) { run(s, "NORM.INV", nums({0.975, 0, 1})); }
void BM_TInv(benchmark::State& s) { run(s, "T.INV", nums({0.975, 12})); }
void BM_ChisqInv(benchmark::State& s) { run(s, "CHISQ.INV", nums({0.95, 20})); }
void BM_FInv(benchmark::State& s) { run(s, "F.INV", nums({0.95, 5, 30})); }
void BM_BetaInv(benchmark::State& s) { run(s, "BETA.INV", nums({0.3, 2.5, 4})); }
void BM_GammaInv(benchmark::State& s) { run(s, "GAMMA.INV", nums({0.9, 3, 2})); }

Value million() {
  std::vector<Value> v;
  v.reserve(1'000'000);
  for (int i = 0; i < 1'000'000; ++i) v.push_back(Value::number(i % 1000));
  return column(std::move(v));
}

void BM_SumIfMillion(benchmark::State& s) {
  const Value range = million();
  run(s, "SUMIF", {Arg::ref(range), Arg::val(Value::text(">500"))});
}
void BM_CountIfMillion(benchmark::State& s) {
  const Value range = million();
  run(s, "COUNTIF", {Arg::ref(range), Arg::val(Value::text(">500"))});
}
void BM_SumIfsMillion(benchmark::State& s) {
  const Value range = million();
  run(s, "SUMIFS",
      {Arg::ref(range), Arg::ref(range), Arg::val(Value::text(">500")), Arg::ref(range),
       Arg::val(Value::text("<900"))});
}

std::pair<Value, Value> series(size_t n) {
  std::vector<Value> ys, ts;
  for (size_t i = 0; i < n; ++i) {
    ts.push_back(Value::number(static_cast<double>(i + 1)));
    ys.push_back(Value::number(100 + 0.01 * i + 10 * std::sin(6.283185307179586 * i / 7) + 3 * std::sin(0.37 * i * i)));
  }
  return {column(std::move(ys)), column(std::move(ts))};
}

void BM_ForecastEts200k(benchmark::State& s) {
  auto [ys, ts] = series(200'000);
  run(s, "FORECAST.ETS", {Arg::val(Value::number(200'010)), Arg::ref(ys), Arg::ref(ts)});
}

void BM_ForecastEts200kTenTargets(benchmark::State& s) {
  auto [ys, ts] = series(200'000);
  std::vector<Value> targets;
  for (int i = 1; i <= 10; ++i) targets.push_back(Value::number(200'000 + i));
  run(s, "FORECAST.ETS", {Arg::val(column(std::move(targets))), Arg::ref(ys), Arg::ref(ts)});
}

void BM_ForecastEtsSeasonality200k(benchmark::State& s) {
  auto [ys, ts] = series(200'000);
  run(s, "FORECAST.ETS.SEASONALITY", {Arg::ref(ys), Arg::ref(ts)});
}

void BM_Frequency(benchmark::State& s) {
  std::vector<Value> data, bins;
  for (int i = 0; i < 1'000'000; ++i) data.push_back(Value::number(static_cast<double>((int64_t{i} * 7919) % 100000)));
  for (int i = 0; i < 10'000; ++i) bins.push_back(Value::number(i * 10));
  run(s, "FREQUENCY", {Arg::ref(column(std::move(data))), Arg::ref(column(std::move(bins)))});
}

}  // namespace

BENCHMARK(BM_NormDist);
BENCHMARK(BM_TDist);
BENCHMARK(BM_BetaDist);
BENCHMARK(BM_GammaDist);
BENCHMARK(BM_ChisqDistRt);
BENCHMARK(BM_BinomDist);
BENCHMARK(BM_NormInv);
BENCHMARK(BM_TInv);
BENCHMARK(BM_ChisqInv);
BENCHMARK(BM_FInv);
BENCHMARK(BM_BetaInv);
BENCHMARK(BM_GammaInv);
BENCHMARK(BM_SumIfMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountIfMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumIfsMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForecastEts200k)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ForecastEts200kTenTargets)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ForecastEtsSeasonality200k)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Frequency)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
