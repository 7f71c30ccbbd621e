// tabulex-run: runs spreadsheet commands given as JSON lines
// ({"cmd": "file.new", "params": {}}) from standard input or from the files
// named on the command line, in order, on one session, and prints one JSON
// line per command: {"ok": result} or {"error": "text"}. No input line may
// crash it: every failure becomes an error line.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "tabulex/engine/session.hpp"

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

void run_stream(tabulex_engine::Session& session, std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::string out;
    try {
      out = line_out(run_line(session, line));
    } catch (const std::exception& e) {
      out = line_out(error_line(std::string("internal error: ") + e.what()));
    } catch (...) {
      out = "{\"error\":\"internal error\"}";
    }
    std::fputs(out.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  tabulex_engine::Session session;
  if (argc < 2) {
    run_stream(session, std::cin);
    return 0;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "tabulex-run: cannot read %s\n", argv[i]);
      status = 1;
      continue;
    }
    run_stream(session, file);
  }
  return status;
}
