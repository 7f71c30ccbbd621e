// The line reader of tabulex-run: one JSON line ({"cmd": id, "params": {...}})
// run on a session, answered by one JSON line, {"ok": result} or
// {"error": "text"}. No line may crash it: every failure becomes an error line.
#pragma once

#include <string>

namespace tabulex_engine {
class Session;
}

namespace tabulex_run {

// The answer line to `line` (without its line break), run on `session`.
std::string answer_line(tabulex_engine::Session& session, const std::string& line);

}  // namespace tabulex_run
