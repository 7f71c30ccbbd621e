// The paginex-run line reader: every line of the input is a verb line run on
// one state, in order, and every answer is one JSON line. At most 64 lines are
// run per input so that each input stays quick.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/check.hpp"
#include "tools/paginex_run_line.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 16384) return 0;
  const std::string_view text = fuzz::as_text(data, size);
  paginex_run::State state;
  std::size_t start = 0;
  for (int lines = 0; start < text.size() && lines < 64; ++lines) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string line(text.substr(start, end - start));
    start = end + 1;
    const std::string answer = paginex_run::answer_line(state, line);
    const auto parsed = nlohmann::json::parse(answer, nullptr, false);
    FUZZ_CHECK(parsed.is_object() && parsed.size() == 1 && (parsed.contains("ok") || parsed.contains("error")),
               "the answer to `{}` is not one JSON line: {}", line, answer);
  }
  return 0;
}
