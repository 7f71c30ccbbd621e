// paginex-run: a black-box door to the text document model for tests and
// fuzzing, not part of the program. It reads JSON lines
// ({"cmd": "insertText", "params": {...}}) from standard input or from the
// files named on the command line and prints one JSON line per command:
// {"ok": result} or {"error": "text"}. One process holds one document and
// named fragment and snapshot slots.
#include "tools/json_lines.hpp"
#include "tools/paginex_run_line.hpp"

int main(int argc, char** argv) {
  paginex_run::State state;
  return json_lines::run_main(argc, argv, "paginex-run",
                              [&](const std::string& line) { return paginex_run::run_line(state, line); });
}
