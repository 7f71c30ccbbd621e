// Per-call timings of worksheet functions through the function table, and the
// figure lines the benchmark programs print beside their bars.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "bench/timing.hpp"
#include "tabulex/functions/registry.hpp"

namespace bench {

// One figure with its bar; a bar of 0 shows the figure for comparison only.
// "OVER" marks a figure above its bar.
inline void line(const std::string& what, double figure, double bar, const char* unit) {
  if (bar <= 0) {
    std::printf("%-64s %10.3f %s\n", what.c_str(), figure, unit);
    return;
  }
  std::printf("%-64s %10.3f %s   (bar %g %s)%s\n", what.c_str(), figure, unit, bar, unit,
              figure <= bar ? "" : "  OVER");
}

// Microseconds per call of the row `name`: `calls` calls a run, the best of
// `runs` runs. The last answer is left in `out` for the caller to show.
inline double per_call_us(const char* name, const std::vector<tabulex_functions::Arg>& args, int calls, int runs,
                          tabulex_core::value::Value& out) {
  tabulex_functions::FixedCtx ctx;
  const auto* spec = tabulex_functions::lookup(name);
  const double ms = best_ms(
      runs, [] {},
      [&] {
        for (int i = 0; i < calls; ++i) out = tabulex_functions::call(*spec, args, ctx);
      });
  return ms * 1000 / calls;
}

// A per-call line: what was called, its answer shortened, and the time.
inline void per_call(const std::string& what, const char* name, const std::vector<tabulex_functions::Arg>& args,
                     double bar_us, int calls = 2000, int runs = 1) {
  tabulex_core::value::Value out;
  const double us = per_call_us(name, args, calls, runs, out);
  const std::string shown = out.display();
  line(what + " -> " + (shown.size() > 24 ? shown.substr(0, 21) + "..." : shown), us, bar_us, "us");
}

}  // namespace bench
