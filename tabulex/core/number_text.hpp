// The General text of numbers: 15 significant digits, fixed notation from
// 1E-9 up to below 1E15, exponent form ("1.5E-10", at least two exponent
// digits) outside. "." is the decimal point whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace tabulex_core::value {

std::string number_to_text(double x);
// Exponent form with `digits` significant digits, trailing zeros trimmed.
std::string sci_text(double x, int digits);
// Drops trailing "0"s and then "."s after a decimal point; "-0" becomes "0".
std::string trim_decimal(std::string_view text);
// x rounded to 15 significant digits (0, infinities and NaN unchanged).
double round15(double x);

}  // namespace tabulex_core::value
