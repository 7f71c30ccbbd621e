// Reading and answering one command line of tabulex-run: the nesting check,
// the JSON parse, the request's shape, the command; any exception a command
// lets out becomes an error line too.
#include "tools/run_line.hpp"

#include <exception>

#include <nlohmann/json.hpp>

#include "tabulex/engine/session.hpp"

namespace tabulex_run {

namespace {

using nlohmann::json;

constexpr int MAX_NESTING = 256;

// Deeper nesting than any command takes is refused before parsing, so that
// no recursive walk downstream sees it.
bool too_deep(const std::string& line) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > MAX_NESTING) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

std::string line_out(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

json error_line(const std::string& text) { return json{{"error", text}}; }

json run_line(tabulex_engine::Session& session, const std::string& line) {
  if (too_deep(line)) return error_line("the command line nests too deeply");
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

std::string answer_line(tabulex_engine::Session& session, const std::string& line) {
  try {
    return line_out(run_line(session, line));
  } catch (const std::exception& e) {
    return line_out(error_line(std::string("internal error: ") + e.what()));
  } catch (...) {
    return "{\"error\":\"internal error\"}";
  }
}

}  // namespace tabulex_run
