// Fifteen-digit decimal forms, fixed splits and the General format fitted to
// a width.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "tabulex/numfmt/decimal.hpp"

namespace tabulex_numfmt::decimal {
namespace {

std::string digits_text(const Digits& d) {
  std::string s;
  for (auto v : d.digits) s += char('0' + v);
  return s;
}

struct DigitsCase {
  double x;
  const char* digits;
  int exp;
};

TEST(DecimalDigits, Table) {
  const DigitsCase cases[] = {
      {0.1, "100000000000000", -1},
      {0, "000000000000000", 0},
      {-2, "000000000000000", 0},
      {std::numeric_limits<double>::infinity(), "000000000000000", 0},
      {std::nan(""), "000000000000000", 0},
      {1234567890123456, "123456789012346", 15},
      {1234567890123455, "123456789012345", 15},  // exact tie goes toward zero
      {999999999999999.9, "100000000000000", 15},
      {0.1 + 0.2, "300000000000000", -1},
      {1.005, "100500000000000", 0},
      {123.456, "123456000000000", 2},
  };
  for (const auto& c : cases) {
    const Digits d = decimal_digits(c.x);
    EXPECT_EQ(digits_text(d), c.digits) << c.x;
    EXPECT_EQ(d.exp, c.exp) << c.x;
  }
}

TEST(SignificantDigits, RoundsCorrectly) {
  const SigDigits s = significant_digits(2.5, 1);
  ASSERT_EQ(s.digits.size(), 1u);
  EXPECT_EQ(s.digits[0], 2);  // ties to even on the exact value
  EXPECT_EQ(significant_digits(12345, 3).exp, 4);
}

// The fifteen-digit form as first principles give it: sixteen digits, and on
// a sixteenth digit of 5 the longer expansions that tell a tie.
Digits reference_digits(double x) {
  const SigDigits s = significant_digits(x, 16);
  Digits r;
  std::copy_n(s.digits.begin(), 15, r.digits.begin());
  r.exp = s.exp;
  const auto tail_zero = [](const SigDigits& d) {
    return d.digits[15] == 5 &&
           std::all_of(d.digits.begin() + 16, d.digits.end(), [](std::uint8_t v) { return v == 0; });
  };
  if (s.digits[15] < 5) return r;
  if (s.digits[15] == 5 && tail_zero(significant_digits(x, 30)) && tail_zero(significant_digits(x, 800))) {
    return r;
  }
  const SigDigits f = significant_digits(x, 15);
  std::copy_n(f.digits.begin(), 15, r.digits.begin());
  r.exp = f.exp;
  return r;
}

TEST(DecimalDigits, AgreesWithFirstPrinciples) {
  std::mt19937_64 rng(12345);
  std::uniform_int_distribution<int> digits(1, 17), power(-30, 30);
  for (int i = 0; i < 20000; ++i) {
    // Short decimals (the shortcut's case), long ones, and raw bit patterns.
    std::string text;
    for (int k = digits(rng); k > 0; --k) text += char('0' + rng() % 10);
    text += "e" + std::to_string(power(rng));
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    if (i % 3 == 2) {
      const std::uint64_t bits = rng() & 0x7FEFFFFFFFFFFFFFull;
      std::memcpy(&x, &bits, sizeof x);
    }
    if (!(x > 0)) continue;
    const Digits got = decimal_digits(x);
    const Digits want = reference_digits(x);
    ASSERT_EQ(digits_text(got), digits_text(want)) << x;
    ASSERT_EQ(got.exp, want.exp) << x;
  }
}

struct FixedCase {
  double x;
  std::size_t decimals;
  const char* integer;
  const char* frac;
};

TEST(Fixed, Table) {
  const FixedCase cases[] = {
      {0.5, 0, "1", ""},
      {0.4, 0, "", ""},
      {0.05, 1, "", "1"},
      {0.04, 1, "", "0"},
      {1e20, 2, "100000000000000000000", "00"},
      {2.5, 0, "3", ""},
      {1.005, 2, "1", "01"},
      {9.995, 2, "10", "00"},
      {0, 3, "", "000"},
      {-1, 2, "", "00"},
      {0.000123, 6, "", "000123"},
  };
  for (const auto& c : cases) {
    const FixedParts p = fixed(c.x, c.decimals);
    EXPECT_EQ(p.integer, c.integer) << c.x << " " << c.decimals;
    EXPECT_EQ(p.frac, c.frac) << c.x << " " << c.decimals;
  }
}

struct GeneralCase {
  double x;
  std::size_t width;
  std::optional<std::string> text;
};

TEST(FormatGeneralFit, Table) {
  const GeneralCase cases[] = {
      {1234567.891, 11, "1234567.891"},
      {123456789012, 11, "1.23457E+11"},
      {-123456789012, 11, "-1.2346E+11"},
      {0.0001234, 11, "0.0001234"},
      {0.00001234, 11, "1.234E-05"},
      {1e100, 11, "1E+100"},
      {0, 11, "0"},
      {-0.0, 11, "0"},
      {1234567890123, 11, "1.23457E+12"},
      {0.1 + 0.2, 11, "0.3"},
      {-1.5, 11, "-1.5"},
      {0, 0, std::nullopt},
      {5, 0, std::nullopt},
      {0.00012, 4, std::nullopt},
      {std::numeric_limits<double>::infinity(), 11, std::nullopt},
      {99999999999, 11, "99999999999"},
      {999999999999, 11, "1E+12"},
      {2.5e-300, 11, "2.5E-300"},
      {0.000123456789012345, 1000000, "0.000123456789012345"},
      {-1.5, std::size_t(-1), "-1.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_general_fit(c.x, c.width), c.text) << c.x << " width " << c.width;
  }
}

}  // namespace
}  // namespace tabulex_numfmt::decimal
