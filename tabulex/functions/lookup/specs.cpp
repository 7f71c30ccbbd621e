// The 11 rows of the lookup and reference list, in table order.
#include "tabulex/functions/groups.hpp"
#include "tabulex/functions/lookup/lookup.hpp"
#include "tabulex/functions/spec_row.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_functions::lookups {
namespace {
constexpr uint8_t VH[] = {1, 0, 1, 1};
constexpr uint8_t LOOKUP_K[] = {1, 0, 0};
constexpr uint8_t MATCH_K[] = {1, 0, 1};
constexpr uint8_t XLOOKUP_K[] = {1, 0, 0, 0, 0, 0};
constexpr uint8_t XMATCH_K[] = {1, 0, 1, 1};
constexpr uint8_t INDEX_K[] = {0, 1, 1, 1};
}  // namespace

std::vector<FnSpec> specs() {
  const auto L = Category::Lookup;
  return {
      row("VLOOKUP", VH, 3, 4, fn_vlookup, L, "VLOOKUP(lookup_value, table_array, col_index_num, [range_lookup])", "Finds a value in the first column of a table and returns the value in the same row of another column."),
      row("HLOOKUP", VH, 3, 4, fn_hlookup, L, "HLOOKUP(lookup_value, table_array, row_index_num, [range_lookup])", "Finds a value in the first row of a table and returns the value in the same column of another row."),
      row("LOOKUP", LOOKUP_K, 2, 3, fn_lookup, L, "LOOKUP(lookup_value, lookup_vector, [result_vector])", "Approximate lookup in a sorted vector or the first row/column of an array."),
      row("MATCH", MATCH_K, 2, 3, fn_match, L, "MATCH(lookup_value, lookup_array, [match_type])", "Returns the 1-based position of a value in a row or column."),
      row("XLOOKUP", XLOOKUP_K, 3, 6, fn_xlookup, L, "XLOOKUP(lookup_value, lookup_array, return_array, [if_not_found], [match_mode], [search_mode])", "Searches a row or column and returns the matching item, row or column from another array."),
      row("XMATCH", XMATCH_K, 2, 4, fn_xmatch, L, "XMATCH(lookup_value, lookup_array, [match_mode], [search_mode])", "Returns the position of a value in a row or column with flexible match and search modes."),
      row("INDEX", INDEX_K, 2, 4, fn_index, L, "INDEX(array, row_num, [column_num], [area_num])", "Returns the element, row or column of an array at the given position."),
      row("ROWS", WHOLE, 1, 1, fn_rows, L, "ROWS(array)", "Counts the rows in an array or range."),
      row("COLUMNS", WHOLE, 1, 1, fn_columns, L, "COLUMNS(array)", "Counts the columns in an array or range."),
      row("TRANSPOSE", WHOLE, 1, 1, fn_transpose, L, "TRANSPOSE(array)", "Swaps the rows and columns of an array."),
      row("ADDRESS", SINGLE, 2, 5, fn_address, L, "ADDRESS(row_num, column_num, [abs_num], [a1], [sheet_text])", "Builds a cell address as text from row and column numbers."),
  };
}
// clang-format on

}  // namespace tabulex_functions::lookups
