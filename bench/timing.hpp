// Wall-clock timing for the benchmark programs that print their own figures:
// one run, and the best of a few runs (the figure the code reaches on a quiet
// core), each run after its own setup.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

namespace bench {

inline double time_ms(const std::function<void()>& f) {
  const auto t = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

inline double best_ms(int runs, const std::function<void()>& setup, const std::function<void()>& f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    setup();
    best = std::min(best, time_ms(f));
  }
  return best;
}

}  // namespace bench
