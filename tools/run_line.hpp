// The line reader of tabulex-run: one JSON line ({"cmd": id, "params": {...}})
// run on a session, answered by one JSON line, {"ok": result} or
// {"error": "text"}. No line may crash it: every failure becomes an error line.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tabulex_engine {
class Session;
}

namespace tabulex_run {

// The answer to one request line, as JSON; may throw what a command lets out.
nlohmann::json run_line(tabulex_engine::Session& session, const std::string& line);

// The answer line to `line` (without its line break), run on `session`:
// deep nesting and exceptions become error lines.
std::string answer_line(tabulex_engine::Session& session, const std::string& line);

}  // namespace tabulex_run
