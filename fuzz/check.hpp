// The property checks of the fuzz targets: a failed check prints what went
// wrong and aborts, which libFuzzer reports as a crash (keeping the input) and
// the replay program as a failed test. Targets check with FUZZ_CHECK, never
// with assert, so that the checks hold in every build.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace fuzz {

[[noreturn]] inline void fail(const char* condition, const std::string& detail) {
  // Written whole: the detail may hold NUL bytes from the input.
  std::fprintf(stderr, "fuzz check failed: %s\n", condition);
  std::fwrite(detail.data(), 1, detail.size(), stderr);
  std::fputc('\n', stderr);
  std::abort();
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Calls `run` on each line of `text`, without its line break, at most
// `max_lines` times, so that each input of a line reader stays quick.
template <typename Run>
void for_each_line(std::string_view text, int max_lines, Run run) {
  std::size_t start = 0;
  for (int lines = 0; start < text.size() && lines < max_lines; ++lines) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    run(std::string(text.substr(start, end - start)));
    start = end + 1;
  }
}

}  // namespace fuzz

#define FUZZ_CHECK(condition, ...)                                        \
  do {                                                                    \
    if (!(condition)) ::fuzz::fail(#condition, fmt::format(__VA_ARGS__)); \
  } while (0)
