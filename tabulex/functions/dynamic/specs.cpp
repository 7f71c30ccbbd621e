// The rows of the dynamic-array list, in table order.
#include "tabulex/functions/dynamic/group.hpp"
#include "tabulex/functions/groups.hpp"
#include "tabulex/functions/spec_row.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_functions::dynamic {

std::vector<FnSpec> specs() {
  const auto L = Category::Lookup;
  const auto M = Category::MathTrig;
  return {
      row("FILTER", WHOLE, 2, 3, fn_filter, L, "FILTER(array, include, [if_empty])", "Keeps the rows or columns of an array whose include flag is TRUE."),
      row("SORT", WHOLE, 1, 4, fn_sort, L, "SORT(array, [sort_index], [sort_order], [by_col])", "Sorts the rows (or columns) of an array by one or more of its columns."),
      row("SORTBY", WHOLE, 2, ANY, fn_sortby, L, "SORTBY(array, by_array1, [sort_order1], ...)", "Sorts an array by the values of other arrays of matching size."),
      row("UNIQUE", WHOLE, 1, 3, fn_unique, L, "UNIQUE(array, [by_col], [exactly_once])", "Returns the distinct rows or columns of an array."),
      row("SEQUENCE", WHOLE, 1, 4, fn_sequence, M, "SEQUENCE(rows, [columns], [start], [step])", "Builds an array of evenly stepped numbers."),
      row("RANDARRAY", WHOLE, 0, 5, fn_randarray, M, "RANDARRAY([rows], [columns], [min], [max], [whole_number])", "Builds an array of random numbers in a range.", 1),
      row("VSTACK", WHOLE, 1, ANY, fn_vstack, L, "VSTACK(array1, [array2], ...)", "Stacks arrays on top of each other."),
      row("HSTACK", WHOLE, 1, ANY, fn_hstack, L, "HSTACK(array1, [array2], ...)", "Places arrays side by side."),
      row("TOROW", WHOLE, 1, 3, fn_torow, L, "TOROW(array, [ignore], [scan_by_column])", "Flattens an array into a single row, optionally skipping blanks or errors."),
      row("TOCOL", WHOLE, 1, 3, fn_tocol, L, "TOCOL(array, [ignore], [scan_by_column])", "Flattens an array into a single column, optionally skipping blanks or errors."),
      row("WRAPROWS", WHOLE, 2, 3, fn_wraprows, L, "WRAPROWS(vector, wrap_count, [pad_with])", "Breaks a row or column into rows of the given length."),
      row("WRAPCOLS", WHOLE, 2, 3, fn_wrapcols, L, "WRAPCOLS(vector, wrap_count, [pad_with])", "Breaks a row or column into columns of the given length."),
      row("TAKE", WHOLE, 2, 3, fn_take, L, "TAKE(array, rows, [columns])", "Keeps rows or columns from the start (or end) of an array."),
      row("DROP", WHOLE, 2, 3, fn_drop, L, "DROP(array, rows, [columns])", "Removes rows or columns from the start (or end) of an array."),
      row("CHOOSEROWS", WHOLE, 2, ANY, fn_chooserows, L, "CHOOSEROWS(array, row_num1, [row_num2], ...)", "Picks rows of an array by position (negative counts from the end)."),
      row("CHOOSECOLS", WHOLE, 2, ANY, fn_choosecols, L, "CHOOSECOLS(array, col_num1, [col_num2], ...)", "Picks columns of an array by position (negative counts from the end)."),
      row("EXPAND", WHOLE, 2, 4, fn_expand, L, "EXPAND(array, rows, [columns], [pad_with])", "Grows an array to the given size, filling new cells with a pad value."),
      row("GROUPBY", WHOLE, 3, 8, fn_groupby, L, "GROUPBY(row_fields, values, function, [field_headers], [total_depth], [sort_order], [filter_array], [field_relationship])", "Groups rows by key fields and aggregates the values of each group."),
      row("PIVOTBY", WHOLE, 4, 11, fn_pivotby, L, "PIVOTBY(row_fields, col_fields, values, function, [field_headers], [row_total_depth], [row_sort_order], [col_total_depth], [col_sort_order], [filter_array], [relative_to])", "Builds a summary table grouping values by row and column fields."),
  };
}
// clang-format on

}  // namespace tabulex_functions::dynamic
