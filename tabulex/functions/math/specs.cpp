// The 86 rows of the mathematical list, in table order.
#include "tabulex/functions/math/math.hpp"
#include "tabulex/functions/spec_row.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_functions::math {
namespace {
constexpr uint8_t SERIES[] = {1, 1, 1, 0};
constexpr uint8_t RANGE_CRIT[] = {0, 1, 0};
constexpr uint8_t RANGE_ONE_CRIT[] = {0, 1};
}  // namespace

std::vector<FnSpec> specs() {
  using C = Category;
  const auto M = C::MathTrig;
  return {
      row("SUM", WHOLE, 1, ANY, fn_sum, M, "SUM(number1, [number2], ...)", "Adds all the numbers in the arguments."),
      row("PERCENTOF", WHOLE, 2, 2, fn_percentof, M, "PERCENTOF(data_subset, data_all)", "The sum of a subset as a fraction of the sum of all values."),
      row("SUMSQ", WHOLE, 1, ANY, fn_sumsq, M, "SUMSQ(number1, [number2], ...)", "Sum of the squares of the numbers."),
      row("SUMPRODUCT", WHOLE, 1, ANY, fn_sumproduct, M, "SUMPRODUCT(array1, [array2], ...)", "Sum of the products of corresponding array elements."),
      row("SUMX2MY2", WHOLE, 2, 2, fn_sumx2my2, M, "SUMX2MY2(array_x, array_y)", "Sum of the differences of squares of paired values."),
      row("SUMX2PY2", WHOLE, 2, 2, fn_sumx2py2, M, "SUMX2PY2(array_x, array_y)", "Sum of the sums of squares of paired values."),
      row("SUMXMY2", WHOLE, 2, 2, fn_sumxmy2, M, "SUMXMY2(array_x, array_y)", "Sum of squared differences of paired values."),
      row("PRODUCT", WHOLE, 1, ANY, fn_product, M, "PRODUCT(number1, [number2], ...)", "Multiplies all the numbers in the arguments."),
      row("ROUND", SINGLE, 2, 2, fn_round, M, "ROUND(number, num_digits)", "Rounds a number to a number of digits."),
      row("ROUNDUP", SINGLE, 2, 2, fn_roundup, M, "ROUNDUP(number, num_digits)", "Rounds a number away from zero."),
      row("ROUNDDOWN", SINGLE, 2, 2, fn_rounddown, M, "ROUNDDOWN(number, num_digits)", "Rounds a number toward zero."),
      row("MROUND", SINGLE, 2, 2, fn_mround, M, "MROUND(number, multiple)", "Rounds a number to the nearest multiple."),
      row("CEILING", SINGLE, 2, 2, fn_ceiling, C::Compatibility, "CEILING(number, significance)", "Rounds a number up to a multiple of significance."),
      row("CEILING.MATH", SINGLE, 1, 3, fn_ceiling_math, M, "CEILING.MATH(number, [significance], [mode])", "Rounds a number up to a multiple of significance."),
      row("CEILING.PRECISE", SINGLE, 1, 2, fn_ceiling_precise, M, "CEILING.PRECISE(number, [significance])", "Rounds a number up toward plus infinity to a multiple."),
      row("ISO.CEILING", SINGLE, 1, 2, fn_ceiling_precise, M, "ISO.CEILING(number, [significance])", "Rounds a number up toward plus infinity to a multiple."),
      row("FLOOR", SINGLE, 2, 2, fn_floor, C::Compatibility, "FLOOR(number, significance)", "Rounds a number down to a multiple of significance."),
      row("FLOOR.MATH", SINGLE, 1, 3, fn_floor_math, M, "FLOOR.MATH(number, [significance], [mode])", "Rounds a number down to a multiple of significance."),
      row("FLOOR.PRECISE", SINGLE, 1, 2, fn_floor_precise, M, "FLOOR.PRECISE(number, [significance])", "Rounds a number down toward minus infinity to a multiple."),
      row("INT", SINGLE, 1, 1, fn_int, M, "INT(number)", "Rounds a number down to an integer."),
      row("TRUNC", SINGLE, 1, 2, fn_trunc, M, "TRUNC(number, [num_digits])", "Truncates a number to a number of digits."),
      row("MOD", SINGLE, 2, 2, fn_mod, M, "MOD(number, divisor)", "Remainder after division, with the sign of the divisor."),
      row("QUOTIENT", SINGLE, 2, 2, fn_quotient, M, "QUOTIENT(numerator, denominator)", "Integer part of a division."),
      row("ABS", SINGLE, 1, 1, fn_abs, M, "ABS(number)", "Absolute value of a number."),
      row("SIGN", SINGLE, 1, 1, fn_sign, M, "SIGN(number)", "Sign of a number: 1, 0 or -1."),
      row("SQRT", SINGLE, 1, 1, fn_sqrt, M, "SQRT(number)", "Positive square root."),
      row("SQRTPI", SINGLE, 1, 1, fn_sqrtpi, M, "SQRTPI(number)", "Square root of a number times pi."),
      row("POWER", SINGLE, 2, 2, fn_power, M, "POWER(number, power)", "A number raised to a power."),
      row("EXP", SINGLE, 1, 1, fn_exp, M, "EXP(number)", "e raised to a power."),
      row("LN", SINGLE, 1, 1, fn_ln, M, "LN(number)", "Natural logarithm."),
      row("LOG", SINGLE, 1, 2, fn_log, M, "LOG(number, [base])", "Logarithm to a base (10 by default)."),
      row("LOG10", SINGLE, 1, 1, fn_log10, M, "LOG10(number)", "Base-10 logarithm."),
      row("PI", SINGLE, 0, 0, fn_pi, M, "PI()", "The value of pi."),
      row("RAND", SINGLE, 0, 0, fn_rand, M, "RAND()", "A random number between 0 and 1.", 1),
      row("RANDBETWEEN", SINGLE, 2, 2, fn_randbetween, M, "RANDBETWEEN(bottom, top)", "A random integer between two numbers.", 1),
      row("FACT", SINGLE, 1, 1, fn_fact, M, "FACT(number)", "Factorial of a number."),
      row("FACTDOUBLE", SINGLE, 1, 1, fn_factdouble, M, "FACTDOUBLE(number)", "Double factorial of a number."),
      row("COMBIN", SINGLE, 2, 2, fn_combin, M, "COMBIN(number, number_chosen)", "Number of combinations."),
      row("COMBINA", SINGLE, 2, 2, fn_combina, M, "COMBINA(number, number_chosen)", "Number of combinations with repetitions."),
      row("PERMUT", SINGLE, 2, 2, fn_permut, C::Statistical, "PERMUT(number, number_chosen)", "Number of permutations."),
      row("PERMUTATIONA", SINGLE, 2, 2, fn_permutationa, C::Statistical, "PERMUTATIONA(number, number_chosen)", "Number of permutations with repetitions."),
      row("GCD", WHOLE, 1, ANY, fn_gcd, M, "GCD(number1, [number2], ...)", "Greatest common divisor."),
      row("LCM", WHOLE, 1, ANY, fn_lcm, M, "LCM(number1, [number2], ...)", "Least common multiple."),
      row("EVEN", SINGLE, 1, 1, fn_even, M, "EVEN(number)", "Rounds away from zero to an even integer."),
      row("ODD", SINGLE, 1, 1, fn_odd, M, "ODD(number)", "Rounds away from zero to an odd integer."),
      row("SIN", SINGLE, 1, 1, fn_sin, M, "SIN(number)", "Sine of an angle in radians."),
      row("COS", SINGLE, 1, 1, fn_cos, M, "COS(number)", "Cosine of an angle in radians."),
      row("TAN", SINGLE, 1, 1, fn_tan, M, "TAN(number)", "Tangent of an angle in radians."),
      row("ASIN", SINGLE, 1, 1, fn_asin, M, "ASIN(number)", "Arcsine, in radians."),
      row("ACOS", SINGLE, 1, 1, fn_acos, M, "ACOS(number)", "Arccosine, in radians."),
      row("ATAN", SINGLE, 1, 1, fn_atan, M, "ATAN(number)", "Arctangent, in radians."),
      row("ATAN2", SINGLE, 2, 2, fn_atan2, M, "ATAN2(x_num, y_num)", "Arctangent of a point's coordinates."),
      row("SINH", SINGLE, 1, 1, fn_sinh, M, "SINH(number)", "Hyperbolic sine."),
      row("COSH", SINGLE, 1, 1, fn_cosh, M, "COSH(number)", "Hyperbolic cosine."),
      row("TANH", SINGLE, 1, 1, fn_tanh, M, "TANH(number)", "Hyperbolic tangent."),
      row("ASINH", SINGLE, 1, 1, fn_asinh, M, "ASINH(number)", "Inverse hyperbolic sine."),
      row("ACOSH", SINGLE, 1, 1, fn_acosh, M, "ACOSH(number)", "Inverse hyperbolic cosine."),
      row("ATANH", SINGLE, 1, 1, fn_atanh, M, "ATANH(number)", "Inverse hyperbolic tangent."),
      row("COT", SINGLE, 1, 1, fn_cot, M, "COT(number)", "Cotangent of an angle."),
      row("COTH", SINGLE, 1, 1, fn_coth, M, "COTH(number)", "Hyperbolic cotangent."),
      row("CSC", SINGLE, 1, 1, fn_csc, M, "CSC(number)", "Cosecant of an angle."),
      row("CSCH", SINGLE, 1, 1, fn_csch, M, "CSCH(number)", "Hyperbolic cosecant."),
      row("SEC", SINGLE, 1, 1, fn_sec, M, "SEC(number)", "Secant of an angle."),
      row("SECH", SINGLE, 1, 1, fn_sech, M, "SECH(number)", "Hyperbolic secant."),
      row("ACOT", SINGLE, 1, 1, fn_acot, M, "ACOT(number)", "Arccotangent, in radians."),
      row("ACOTH", SINGLE, 1, 1, fn_acoth, M, "ACOTH(number)", "Inverse hyperbolic cotangent."),
      row("DEGREES", SINGLE, 1, 1, fn_degrees, M, "DEGREES(angle)", "Converts radians to degrees."),
      row("RADIANS", SINGLE, 1, 1, fn_radians, M, "RADIANS(angle)", "Converts degrees to radians."),
      row("ROMAN", SINGLE, 1, 2, fn_roman, M, "ROMAN(number, [form])", "Converts a number to Roman numerals as text."),
      row("ARABIC", SINGLE, 1, 1, fn_arabic, M, "ARABIC(text)", "Converts a Roman numeral to a number."),
      row("BASE", SINGLE, 2, 3, fn_base, M, "BASE(number, radix, [min_length])", "Converts a number to text in another base."),
      row("DECIMAL", SINGLE, 2, 2, fn_decimal, M, "DECIMAL(text, radix)", "Converts text in a base to a decimal number."),
      row("MMULT", WHOLE, 2, 2, fn_mmult, M, "MMULT(array1, array2)", "Matrix product of two arrays."),
      row("MDETERM", WHOLE, 1, 1, fn_mdeterm, M, "MDETERM(array)", "Determinant of a square matrix."),
      row("MINVERSE", WHOLE, 1, 1, fn_minverse, M, "MINVERSE(array)", "Inverse of a square matrix."),
      row("MUNIT", SINGLE, 1, 1, fn_munit, M, "MUNIT(dimension)", "Identity matrix of a size."),
      row("SERIESSUM", SERIES, 4, 4, fn_seriessum, M, "SERIESSUM(x, n, m, coefficients)", "Sum of a power series."),
      row("MULTINOMIAL", WHOLE, 1, ANY, fn_multinomial, M, "MULTINOMIAL(number1, [number2], ...)", "Multinomial coefficient of the numbers."),
      row("SUMIF", RANGE_CRIT, 2, 3, fn_sumif, M, "SUMIF(range, criteria, [sum_range])", "Adds the cells that meet a condition."),
      row("SUMIFS", SUMIFS_SCAL, 3, ANY, fn_sumifs, M, "SUMIFS(sum_range, criteria_range1, criteria1, ...)", "Adds the cells that meet every condition."),
      row("COUNTIF", RANGE_ONE_CRIT, 2, 2, fn_countif, C::Statistical, "COUNTIF(range, criteria)", "Counts the cells that meet a condition."),
      row("COUNTIFS", COUNTIFS_SCAL, 2, ANY, fn_countifs, C::Statistical, "COUNTIFS(criteria_range1, criteria1, ...)", "Counts the cells that meet every condition."),
      row("AVERAGEIF", RANGE_CRIT, 2, 3, fn_averageif, C::Statistical, "AVERAGEIF(range, criteria, [average_range])", "Average of the cells that meet a condition."),
      row("AVERAGEIFS", SUMIFS_SCAL, 3, ANY, fn_averageifs, C::Statistical, "AVERAGEIFS(average_range, criteria_range1, criteria1, ...)", "Average of the cells that meet every condition."),
      row("MAXIFS", SUMIFS_SCAL, 3, ANY, fn_maxifs, C::Statistical, "MAXIFS(max_range, criteria_range1, criteria1, ...)", "Largest value among cells that meet every condition."),
      row("MINIFS", SUMIFS_SCAL, 3, ANY, fn_minifs, C::Statistical, "MINIFS(min_range, criteria_range1, criteria1, ...)", "Smallest value among cells that meet every condition."),
  };
}

}  // namespace tabulex_functions::math
// clang-format on
