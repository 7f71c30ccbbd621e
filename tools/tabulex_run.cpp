// tabulex-run: runs spreadsheet commands given as JSON lines
// ({"cmd": "file.new", "params": {}}) from standard input or from the files
// named on the command line, in order, on one session, and prints one JSON
// line per command: {"ok": result} or {"error": "text"}. No input line may
// crash it: every failure becomes an error line.
#include <string>

#include <nlohmann/json.hpp>

#include "tabulex/engine/session.hpp"
#include "tools/json_lines.hpp"

namespace {

using nlohmann::json;
using json_lines::error_line;

json run_line(tabulex_engine::Session& session, const std::string& line) {
  json request = json::parse(line, nullptr, false);
  if (request.is_discarded()) return error_line("not a JSON line");
  if (!request.is_object()) return error_line("a command line must be a JSON object");
  const auto cmd = request.find("cmd");
  if (cmd == request.end() || !cmd->is_string()) return error_line("missing `cmd` (a command identifier)");
  const auto params = request.find("params");
  const json args = params == request.end() ? json(nullptr) : *params;
  auto result = session.run(cmd->get<std::string>(), args);
  if (!result) return error_line(result.error());
  return json{{"ok", std::move(*result)}};
}

}  // namespace

int main(int argc, char** argv) {
  tabulex_engine::Session session;
  return json_lines::run_main(argc, argv, "tabulex-run",
                              [&](const std::string& line) { return run_line(session, line); });
}
