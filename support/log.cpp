// Process-wide sink of the logging facade, guarded so that emitting from
// several threads is safe.
#include "support/log.hpp"

#include <mutex>

namespace support::log {
namespace {

std::mutex& sink_mutex() {
  static std::mutex m;
  return m;
}

Sink& current_sink() {
  static Sink s;
  return s;
}

}  // namespace

void set_sink(Sink sink) {
  std::lock_guard lock(sink_mutex());
  current_sink() = std::move(sink);
}

void emit(Level level, std::string_view target, std::string_view message) {
  std::lock_guard lock(sink_mutex());
  if (current_sink()) current_sink()(level, target, message);
}

}  // namespace support::log
