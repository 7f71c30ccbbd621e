// tabulex-run: runs spreadsheet commands given as JSON lines
// ({"cmd": "file.new", "params": {}}) from standard input or from the files
// named on the command line, in order, on one session, and prints one JSON
// line per command: {"ok": result} or {"error": "text"}. No input line may
// crash it: every failure becomes an error line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tabulex/engine/session.hpp"
#include "tools/run_line.hpp"

namespace {

void run_stream(tabulex_engine::Session& session, std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const std::string out = tabulex_run::answer_line(session, line);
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
