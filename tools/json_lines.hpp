// The JSON-line protocol the test drivers share: one command per input line
// (standard input, or the files named on the command line, in order), one
// JSON line out per command, {"ok": result} or {"error": "text"}. Lines that
// nest deeper than any command takes are refused before parsing, and every
// exception becomes an error line, so no input line can crash a driver.
#pragma once

#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

namespace json_lines {

inline constexpr int MAX_NESTING = 256;

inline bool too_deep(const std::string& line) {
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

inline std::string line_out(const nlohmann::json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

inline nlohmann::json error_line(const std::string& text) { return nlohmann::json{{"error", text}}; }

using RunLine = std::function<nlohmann::json(const std::string&)>;

// The answer line to one input line: deep nesting refused before parsing,
// every exception turned into an error line.
inline std::string answer(const std::string& line, const RunLine& run_line) {
  try {
    return too_deep(line) ? line_out(error_line("the command line nests too deeply")) : line_out(run_line(line));
  } catch (const std::exception& e) {
    return line_out(error_line(std::string("internal error: ") + e.what()));
  } catch (...) {
    return "{\"error\":\"internal error\"}";
  }
}

inline void run_stream(std::istream& in, const RunLine& run_line) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const std::string out = answer(line, run_line);
    std::fputs(out.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
}

// The drivers' main: standard input, or each file named, in order.
inline int run_main(int argc, char** argv, const char* name, const RunLine& run_line) {
  if (argc < 2) {
    run_stream(std::cin, run_line);
    return 0;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "%s: cannot read %s\n", name, argv[i]);
      status = 1;
      continue;
    }
    run_stream(file, run_line);
  }
  return status;
}

}  // namespace json_lines
