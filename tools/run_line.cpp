// Reading and answering one command line of tabulex-run: the JSON parse, the
// request's shape, the command. The nesting check and the exception guard
// are the drivers' shared ones.
#include "tools/run_line.hpp"

#include "tabulex/engine/session.hpp"
#include "tools/json_lines.hpp"

namespace tabulex_run {

using json_lines::error_line;
using nlohmann::json;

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

std::string answer_line(tabulex_engine::Session& session, const std::string& line) {
  return json_lines::answer(line, [&](const std::string& l) { return run_line(session, l); });
}

}  // namespace tabulex_run
