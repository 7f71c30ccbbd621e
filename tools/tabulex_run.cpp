// tabulex-run: a test driver, not part of the program. It reads one JSON
// command per line ({"cmd": id, "params": {...}}) from standard input or the
// files named on the command line, in order, on one session, and prints one
// JSON line per command: {"ok": result} or {"error": "text"}. No input line
// may crash it: every failure becomes an error line.
#include <string>

#include "tabulex/engine/session.hpp"
#include "tools/json_lines.hpp"
#include "tools/run_line.hpp"

int main(int argc, char** argv) {
  tabulex_engine::Session session;
  return json_lines::run_main(argc, argv, "tabulex-run",
                              [&](const std::string& line) { return tabulex_run::run_line(session, line); });
}
