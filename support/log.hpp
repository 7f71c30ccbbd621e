// The logging facade: libraries emit diagnostic records through it (a reader
// skipping an unreadable part, say). The program connects no output, so
// records are dropped unless a sink is installed; tests install one to check
// that a record was emitted.
#pragma once

#include <functional>
#include <string_view>

namespace support::log {

enum class Level { Debug, Info, Warn, Error };

using Sink = std::function<void(Level, std::string_view target, std::string_view message)>;

// Replaces the process-wide sink; an empty sink drops every record.
void set_sink(Sink sink);

void emit(Level level, std::string_view target, std::string_view message);

inline void warn(std::string_view target, std::string_view message) {
  emit(Level::Warn, target, message);
}

}  // namespace support::log
