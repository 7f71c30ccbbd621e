// The rows of the engineering list, in table order. IMPRODUCT and IMSUM take
// their arguments whole (ranges reach them as arrays); every other position
// takes single values.
#include "tabulex/functions/engineering/engineering.hpp"
#include "tabulex/functions/spec_row.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_functions::engineering {

std::vector<FnSpec> specs() {
  const auto E = Category::Engineering;
  return {
      row("BIN2DEC", SINGLE, 1, 1, bin2dec, E, "BIN2DEC(number)", "Converts a binary number to decimal."),
      row("BIN2HEX", SINGLE, 1, 2, bin2hex, E, "BIN2HEX(number, [places])", "Converts a binary number to hexadecimal."),
      row("BIN2OCT", SINGLE, 1, 2, bin2oct, E, "BIN2OCT(number, [places])", "Converts a binary number to octal."),
      row("DEC2BIN", SINGLE, 1, 2, dec2bin, E, "DEC2BIN(number, [places])", "Converts a decimal number to binary."),
      row("DEC2HEX", SINGLE, 1, 2, dec2hex, E, "DEC2HEX(number, [places])", "Converts a decimal number to hexadecimal."),
      row("DEC2OCT", SINGLE, 1, 2, dec2oct, E, "DEC2OCT(number, [places])", "Converts a decimal number to octal."),
      row("HEX2BIN", SINGLE, 1, 2, hex2bin, E, "HEX2BIN(number, [places])", "Converts a hexadecimal number to binary."),
      row("HEX2DEC", SINGLE, 1, 1, hex2dec, E, "HEX2DEC(number)", "Converts a hexadecimal number to decimal."),
      row("HEX2OCT", SINGLE, 1, 2, hex2oct, E, "HEX2OCT(number, [places])", "Converts a hexadecimal number to octal."),
      row("OCT2BIN", SINGLE, 1, 2, oct2bin, E, "OCT2BIN(number, [places])", "Converts an octal number to binary."),
      row("OCT2DEC", SINGLE, 1, 1, oct2dec, E, "OCT2DEC(number)", "Converts an octal number to decimal."),
      row("OCT2HEX", SINGLE, 1, 2, oct2hex, E, "OCT2HEX(number, [places])", "Converts an octal number to hexadecimal."),
      row("BITAND", SINGLE, 2, 2, bitand_fn, E, "BITAND(number1, number2)", "Bitwise AND of two non-negative integers."),
      row("BITOR", SINGLE, 2, 2, bitor_fn, E, "BITOR(number1, number2)", "Bitwise OR of two non-negative integers."),
      row("BITXOR", SINGLE, 2, 2, bitxor_fn, E, "BITXOR(number1, number2)", "Bitwise exclusive OR of two non-negative integers."),
      row("BITLSHIFT", SINGLE, 2, 2, bitlshift, E, "BITLSHIFT(number, shift_amount)", "Shifts the bits of a number left (right for negative shifts)."),
      row("BITRSHIFT", SINGLE, 2, 2, bitrshift, E, "BITRSHIFT(number, shift_amount)", "Shifts the bits of a number right (left for negative shifts)."),
      row("CONVERT", SINGLE, 3, 3, convert, E, "CONVERT(number, from_unit, to_unit)", "Converts a measurement from one unit to another."),
      row("DELTA", SINGLE, 1, 2, delta, E, "DELTA(number1, [number2])", "Returns 1 when two numbers are equal, otherwise 0."),
      row("GESTEP", SINGLE, 1, 2, gestep, E, "GESTEP(number, [step])", "Returns 1 when a number is at least the step, otherwise 0."),
      row("ERF", SINGLE, 1, 2, erf_fn, E, "ERF(lower_limit, [upper_limit])", "Error function integrated from 0 to a limit, or between two limits."),
      row("ERF.PRECISE", SINGLE, 1, 1, erf_precise, E, "ERF.PRECISE(x)", "Error function integrated from 0 to x."),
      row("ERFC", SINGLE, 1, 1, erfc_fn, E, "ERFC(x)", "Complementary error function, 1 - ERF(x)."),
      row("ERFC.PRECISE", SINGLE, 1, 1, erfc_fn, E, "ERFC.PRECISE(x)", "Complementary error function, 1 - ERF(x)."),
      row("COMPLEX", SINGLE, 2, 3, complex, E, "COMPLEX(real_num, i_num, [suffix])", "Builds a complex number as text from real and imaginary parts."),
      row("IMABS", SINGLE, 1, 1, imabs, E, "IMABS(inumber)", "Absolute value (modulus) of a complex number."),
      row("IMAGINARY", SINGLE, 1, 1, imaginary, E, "IMAGINARY(inumber)", "Imaginary coefficient of a complex number."),
      row("IMREAL", SINGLE, 1, 1, imreal, E, "IMREAL(inumber)", "Real coefficient of a complex number."),
      row("IMARGUMENT", SINGLE, 1, 1, imargument, E, "IMARGUMENT(inumber)", "Angle of a complex number in radians."),
      row("IMCONJUGATE", SINGLE, 1, 1, imconjugate, E, "IMCONJUGATE(inumber)", "Complex conjugate of a complex number."),
      row("IMCOS", SINGLE, 1, 1, imcos, E, "IMCOS(inumber)", "Cosine of a complex number."),
      row("IMCOSH", SINGLE, 1, 1, imcosh, E, "IMCOSH(inumber)", "Hyperbolic cosine of a complex number."),
      row("IMCOT", SINGLE, 1, 1, imcot, E, "IMCOT(inumber)", "Cotangent of a complex number."),
      row("IMCSC", SINGLE, 1, 1, imcsc, E, "IMCSC(inumber)", "Cosecant of a complex number."),
      row("IMCSCH", SINGLE, 1, 1, imcsch, E, "IMCSCH(inumber)", "Hyperbolic cosecant of a complex number."),
      row("IMDIV", SINGLE, 2, 2, imdiv, E, "IMDIV(inumber1, inumber2)", "Quotient of two complex numbers."),
      row("IMEXP", SINGLE, 1, 1, imexp, E, "IMEXP(inumber)", "Exponential of a complex number."),
      row("IMLN", SINGLE, 1, 1, imln, E, "IMLN(inumber)", "Natural logarithm of a complex number."),
      row("IMLOG10", SINGLE, 1, 1, imlog10, E, "IMLOG10(inumber)", "Base-10 logarithm of a complex number."),
      row("IMLOG2", SINGLE, 1, 1, imlog2, E, "IMLOG2(inumber)", "Base-2 logarithm of a complex number."),
      row("IMPOWER", SINGLE, 2, 2, impower, E, "IMPOWER(inumber, number)", "Raises a complex number to a power."),
      row("IMPRODUCT", WHOLE, 1, ANY, improduct, E, "IMPRODUCT(inumber1, [inumber2], ...)", "Product of complex numbers."),
      row("IMSEC", SINGLE, 1, 1, imsec, E, "IMSEC(inumber)", "Secant of a complex number."),
      row("IMSECH", SINGLE, 1, 1, imsech, E, "IMSECH(inumber)", "Hyperbolic secant of a complex number."),
      row("IMSIN", SINGLE, 1, 1, imsin, E, "IMSIN(inumber)", "Sine of a complex number."),
      row("IMSINH", SINGLE, 1, 1, imsinh, E, "IMSINH(inumber)", "Hyperbolic sine of a complex number."),
      row("IMSQRT", SINGLE, 1, 1, imsqrt, E, "IMSQRT(inumber)", "Square root of a complex number."),
      row("IMSUB", SINGLE, 2, 2, imsub, E, "IMSUB(inumber1, inumber2)", "Difference of two complex numbers."),
      row("IMSUM", WHOLE, 1, ANY, imsum, E, "IMSUM(inumber1, [inumber2], ...)", "Sum of complex numbers."),
      row("IMTAN", SINGLE, 1, 1, imtan, E, "IMTAN(inumber)", "Tangent of a complex number."),
      row("BESSELJ", SINGLE, 2, 2, besselj, E, "BESSELJ(x, n)", "Bessel function of the first kind, J_n(x)."),
      row("BESSELY", SINGLE, 2, 2, bessely, E, "BESSELY(x, n)", "Bessel function of the second kind, Y_n(x)."),
      row("BESSELI", SINGLE, 2, 2, besseli, E, "BESSELI(x, n)", "Modified Bessel function of the first kind, I_n(x)."),
      row("BESSELK", SINGLE, 2, 2, besselk, E, "BESSELK(x, n)", "Modified Bessel function of the second kind, K_n(x)."),
  };
}

}  // namespace tabulex_functions::engineering
// clang-format on
