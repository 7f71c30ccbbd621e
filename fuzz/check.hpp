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
  std::fprintf(stderr, "fuzz check failed: %s\n%s\n", condition, detail.c_str());
  std::abort();
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

#define FUZZ_CHECK(condition, ...)                                        \
  do {                                                                    \
    if (!(condition)) ::fuzz::fail(#condition, fmt::format(__VA_ARGS__)); \
  } while (0)
