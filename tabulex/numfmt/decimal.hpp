// Decimal arithmetic of number formats: a number is first reduced to its
// fifteen leading decimal digits, and every later rounding (to the decimals a
// format shows, to the width of a cell) works on those digits, half away from
// zero. Nothing here rounds on the base-2 value after that first step.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabulex_numfmt::decimal {

// Fifteen digits d0.d1…d14 × 10^exp; d0 is non-zero for a non-zero input.
struct Digits {
  std::array<std::uint8_t, 15> digits{};
  std::int32_t exp = 0;
};

struct SigDigits {
  std::vector<std::uint8_t> digits;
  std::int32_t exp = 0;
};

// `integer` has no leading zeros and is empty when the integer part is zero;
// `frac` holds exactly the decimals asked for.
struct FixedParts {
  std::string integer;
  std::string frac;
};

// n significant digits of |x|, correctly rounded from its exact base-2 value.
SigDigits significant_digits(double x, std::size_t n);

// The fifteen-digit form of a positive number; zeros for anything else.
Digits decimal_digits(double x);

// Splits digits whose first digit has place value 10^exp into integer and
// fraction texts with `decimals` fraction digits, rounding half away from zero.
FixedParts fixed_from_digits(const Digits& d, std::int32_t exp, std::size_t decimals);

FixedParts fixed(double x, std::size_t decimals);

// The General form of x in at most `width` characters; nothing when x is not
// finite or no form fits.
std::optional<std::string> format_general_fit(double x, std::size_t width);

}  // namespace tabulex_numfmt::decimal
