// The 38 rows of the logical and information list, in table order.
#include "tabulex/functions/info/info.hpp"
#include "tabulex/functions/spec_row.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_functions::info {

std::vector<FnSpec> specs() {
  using C = Category;
  const auto I = C::Information, L = C::Logical, W = C::Web, K = C::Cube;
  return {
      row("ISBLANK", SINGLE, 1, 1, isblank, I, "ISBLANK(value)", "TRUE when the value refers to an empty cell."),
      row("ISERR", SINGLE, 1, 1, iserr, I, "ISERR(value)", "TRUE when the value is any error other than #N/A."),
      row("ISERROR", SINGLE, 1, 1, iserror, I, "ISERROR(value)", "TRUE when the value is any error."),
      row("ISNA", SINGLE, 1, 1, isna, I, "ISNA(value)", "TRUE when the value is the #N/A error."),
      row("ISNUMBER", SINGLE, 1, 1, isnumber, I, "ISNUMBER(value)", "TRUE when the value is a number."),
      row("ISTEXT", SINGLE, 1, 1, istext, I, "ISTEXT(value)", "TRUE when the value is text."),
      row("ISNONTEXT", SINGLE, 1, 1, isnontext, I, "ISNONTEXT(value)", "TRUE when the value is anything other than text."),
      row("ISLOGICAL", SINGLE, 1, 1, islogical, I, "ISLOGICAL(value)", "TRUE when the value is TRUE or FALSE."),
      row("ISEVEN", SINGLE, 1, 1, iseven, I, "ISEVEN(number)", "TRUE when the integer part of a number is even."),
      row("ISODD", SINGLE, 1, 1, isodd, I, "ISODD(number)", "TRUE when the integer part of a number is odd."),
      row("TYPE", WHOLE, 1, 1, type, I, "TYPE(value)", "Returns a code for the kind of value: 1 number, 2 text, 4 logical, 16 error, 64 array."),
      row("ERROR.TYPE", SINGLE, 1, 1, error_type, I, "ERROR.TYPE(error_val)", "Returns the number identifying an error value, or #N/A if it is not an error."),
      row("NA", SINGLE, 0, 0, na, I, "NA()", "Returns the #N/A error value."),
      row("N", WHOLE, 1, 1, n, I, "N(value)", "Converts a value to a number: numbers stay, TRUE is 1, everything else is 0."),
      row("INFO", SINGLE, 1, 1, info, I, "INFO(type_text)", "Returns information about the operating environment."),
      row("AND", WHOLE, 1, ANY, and_fn, L, "AND(logical1, [logical2], ...)", "TRUE when every argument is TRUE."),
      row("OR", WHOLE, 1, ANY, or_fn, L, "OR(logical1, [logical2], ...)", "TRUE when at least one argument is TRUE."),
      row("XOR", WHOLE, 1, ANY, xor_fn, L, "XOR(logical1, [logical2], ...)", "TRUE when an odd number of arguments are TRUE."),
      row("NOT", SINGLE, 1, 1, not_fn, L, "NOT(logical)", "Reverses a logical value."),
      row("TRUE", SINGLE, 0, 0, true_fn, L, "TRUE()", "Returns the logical value TRUE."),
      row("FALSE", SINGLE, 0, 0, false_fn, L, "FALSE()", "Returns the logical value FALSE."),
      row("IF", WHOLE, 2, 3, if_row, L, "IF(logical_test, [value_if_true], [value_if_false])", "Returns one value when a condition is TRUE and another when it is FALSE."),
      row("IFS", WHOLE, 2, ANY, ifs_row, L, "IFS(logical_test1, value_if_true1, ...)", "Returns the value paired with the first condition that is TRUE."),
      row("IFERROR", WHOLE, 2, 2, iferror_row, L, "IFERROR(value, value_if_error)", "Returns a fallback when the value is an error, otherwise the value."),
      row("IFNA", WHOLE, 2, 2, ifna_row, L, "IFNA(value, value_if_na)", "Returns a fallback when the value is #N/A, otherwise the value."),
      row("SWITCH", WHOLE, 3, ANY, switch_row, L, "SWITCH(expression, value1, result1, [default_or_value2, result2], ...)", "Compares an expression with a list of values and returns the result paired with the first match."),
      row("CHOOSE", WHOLE, 2, ANY, choose_row, C::Lookup, "CHOOSE(index_num, value1, [value2], ...)", "Picks a value from the list by its position."),
      row("HYPERLINK", SINGLE, 1, 2, hyperlink, I, "HYPERLINK(link_location, [friendly_name])", "Creates a link; the cell shows the friendly name, or the link itself."),
      row("ENCODEURL", SINGLE, 1, 1, encodeurl, W, "ENCODEURL(text)", "Percent-encodes text for use in a URL."),
      row("WEBSERVICE", SINGLE, 1, 1, unavailable, W, "WEBSERVICE(url)", "Fetches data from a web service (not available; returns #VALUE!)."),
      row("FILTERXML", SINGLE, 2, 2, unavailable, W, "FILTERXML(xml, xpath)", "Extracts data from XML with an XPath (not available; returns #VALUE!)."),
      row("CUBEKPIMEMBER", WHOLE, 3, 4, no_cube, K, "CUBEKPIMEMBER(connection, kpi_name, kpi_property, [caption])", "Returns a key performance indicator property from a cube (no cube connections; #N/A)."),
      row("CUBEMEMBER", WHOLE, 2, 3, no_cube, K, "CUBEMEMBER(connection, member_expression, [caption])", "Returns a member or tuple from a cube (no cube connections; #N/A)."),
      row("CUBEMEMBERPROPERTY", WHOLE, 3, 3, no_cube, K, "CUBEMEMBERPROPERTY(connection, member_expression, property)", "Returns a property of a cube member (no cube connections; #N/A)."),
      row("CUBERANKEDMEMBER", WHOLE, 3, 4, no_cube, K, "CUBERANKEDMEMBER(connection, set_expression, rank, [caption])", "Returns the nth member of a cube set (no cube connections; #N/A)."),
      row("CUBESET", WHOLE, 2, 5, no_cube, K, "CUBESET(connection, set_expression, [caption], [sort_order], [sort_by])", "Defines a set of cube members (no cube connections; #N/A)."),
      row("CUBESETCOUNT", WHOLE, 1, 1, no_cube, K, "CUBESETCOUNT(set)", "Counts the items in a cube set (no cube connections; #N/A)."),
      row("CUBEVALUE", WHOLE, 1, ANY, no_cube, K, "CUBEVALUE(connection, [member_expression1], ...)", "Returns an aggregated value from a cube (no cube connections; #N/A)."),
  };
}

}  // namespace tabulex_functions::info
// clang-format on
