// The logging facade: libraries emit diagnostic records through it (a reader
// skipping an unreadable part, say) and their timing lines at the Debug
// level. The program connects no output, so records are dropped unless a sink
// is installed; when TABULEX_PROFILE is set in the environment the timing
// lines go to standard error. Tests install a sink to check that a record was
// emitted.
#pragma once

#include <functional>
#include <string_view>

namespace support::log {

enum class Level { Debug, Info, Warn, Error };

using Sink = std::function<void(Level, std::string_view target, std::string_view message)>;

// Replaces the process-wide sink; an empty sink drops every record, and
// records below `threshold` never reach the sink.
void set_sink(Sink sink, Level threshold = Level::Debug);

// Whether a record at `level` would reach a sink, so that a caller can skip
// measuring or formatting what nobody reads. Cheap enough for hot loops.
bool enabled(Level level);

void emit(Level level, std::string_view target, std::string_view message);

inline void debug(std::string_view target, std::string_view message) { emit(Level::Debug, target, message); }

inline void warn(std::string_view target, std::string_view message) { emit(Level::Warn, target, message); }

}  // namespace support::log
