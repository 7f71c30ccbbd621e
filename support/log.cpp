// Process-wide sink of the logging facade, guarded so that emitting from
// several threads is safe. The threshold sits in an atomic beside the sink so
// that `enabled` never takes the lock; it is "none" while no sink is set.
#include "support/log.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace support::log {
namespace {

constexpr int NONE = 1 << 16;

// Only the timing lines: every other record stays dropped, as without a sink.
void timings_to_stderr(Level level, std::string_view target, std::string_view message) {
  if (level != Level::Debug) return;
  std::string line;
  line.append(target).append(": ").append(message).push_back('\n');
  std::fputs(line.c_str(), stderr);
}

// Built on first use, which reads the environment once: TABULEX_PROFILE
// connects standard error for the timing lines.
struct State {
  std::mutex mutex;
  Sink sink;
  std::atomic<int> threshold{NONE};

  State() {
    if (std::getenv("TABULEX_PROFILE") == nullptr) return;
    sink = timings_to_stderr;
    threshold.store(static_cast<int>(Level::Debug));
  }
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void set_sink(Sink sink, Level threshold) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.threshold.store(sink ? static_cast<int>(threshold) : NONE);
  s.sink = std::move(sink);
}

bool enabled(Level level) { return static_cast<int>(level) >= state().threshold.load(std::memory_order_relaxed); }

void emit(Level level, std::string_view target, std::string_view message) {
  if (!enabled(level)) return;
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.sink && static_cast<int>(level) >= s.threshold.load()) s.sink(level, target, message);
}

}  // namespace support::log
