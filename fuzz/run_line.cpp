// The tabulex-run line reader: every line of the input is a command line run
// on one session, in order, and every answer is one JSON line. Lines that
// name a file path are skipped, so that fuzzing never reads or writes files;
// at most 64 lines are run per input so that each input stays quick.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/answer_line.hpp"
#include "fuzz/check.hpp"
#include "tabulex/engine/session.hpp"
#include "tools/run_line.hpp"

namespace {

// Commands take their file from a "path" parameter; none is let through.
bool names_a_path(const std::string& line) {
  const auto request = nlohmann::json::parse(line, nullptr, false);
  if (!request.is_object()) return false;
  const auto params = request.find("params");
  return params != request.end() && params->is_object() && params->contains("path");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 16384) return 0;
  const std::string_view text = fuzz::as_text(data, size);
  tabulex_engine::Session session;
  fuzz::for_each_line(text, 64, [&](const std::string& line) {
    if (names_a_path(line)) return;
    fuzz::check_answer_line(line, tabulex_run::answer_line(session, line));
  });
  return 0;
}
