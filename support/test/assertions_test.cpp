// The sanitizer build must keep assertions on: the contracts asserted in
// library code are checked only there.
#include <gtest/gtest.h>

#include <cassert>

namespace {

TEST(Build, SanitizerBuildKeepsAssertions) {
#if defined(__SANITIZE_ADDRESS__) && defined(NDEBUG)
  FAIL() << "NDEBUG is defined in a sanitizer build";
#endif
  SUCCEED();
}

}  // namespace
