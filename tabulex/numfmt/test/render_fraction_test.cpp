// Fractions: best fractions for the denominator digits, fixed denominators,
// carries into the integer part and blanking.
#include <gtest/gtest.h>

#include "tabulex/numfmt/test/render_cases.hpp"

namespace tabulex_numfmt {
namespace {

using test::expect_all;

TEST(RenderFraction, Table) {
  expect_all({
      {"# ?/?", 0.5, " 1/2"},
      {"# ?/?", 1.5, "1 1/2"},
      {"# ?/?", 2, "2    "},
      {"# ?/?", 0, "0    "},
      {"# ?/?", 2.999, "3    "},
      {"# ?/?", -0.5, "- 1/2"},
      {"# #/#", 0.5, "1/2"},
      {"# ?\?/??", 3.14159265, "3 14/99"},
      {"?/?", 0.333, "1/3"},
      {"?/?", 1.25, "5/4"},
      {"# ?/4", 0.75, " 3/4"},
      {"# ?/8", 1.0625, "1 1/8"},
      {"0 ?/?", 0.5, "0 1/2"},
      {"0 ?/?", 3, "3 0/1"},
      {"?/00", 0.25, "1/04"},
      {"?/???", 0.5, "1/2  "},
      {"?/?", 1e16, "10000000000000000/1"},
      {"# ?/?", 0.999, "1    "},
      {"# ??\?/???", 0.1234, " 106/859"},
      {"# ?/0", 0.5, " 1/2"},
  });
}

}  // namespace
}  // namespace tabulex_numfmt
