// The paginex-run line reader: every line of the input is a verb line run on
// one state, in order, and every answer is one JSON line. At most 64 lines are
// run per input so that each input stays quick.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/answer_line.hpp"
#include "fuzz/check.hpp"
#include "tools/paginex_run_line.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 16384) return 0;
  const std::string_view text = fuzz::as_text(data, size);
  paginex_run::State state;
  fuzz::for_each_line(
      text, 64, [&](const std::string& line) { fuzz::check_answer_line(line, paginex_run::answer_line(state, line)); });
  return 0;
}
