// Shared shape of the (code, value) → text tables of the rendering tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tabulex/numfmt/number_format.hpp"

namespace tabulex_numfmt::test {

struct Case {
  const char* code;
  double value;
  std::string text;
};

inline std::string show(const char* code, double x, bool date1904 = false) {
  return NumberFormat::parse(code).format_number(x, date1904).formatted.text;
}

inline void expect_all(std::initializer_list<Case> cases, bool date1904 = false) {
  for (const Case& c : cases) {
    EXPECT_EQ(show(c.code, c.value, date1904), c.text) << c.code << " with " << c.value;
  }
}

}  // namespace tabulex_numfmt::test
