// The 12 rows of the database list, in table order.
#include "tabulex/functions/database/database.hpp"
#include "tabulex/functions/groups.hpp"
#include "tabulex/functions/spec_row.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_functions::database {

std::vector<FnSpec> specs() {
  const auto D = Category::Database;
  return {
      row("DSUM", WHOLE, 3, 3, fn_dsum, D, "DSUM(database, field, criteria)", "Adds the numbers in a field of the records that meet the criteria."),
      row("DAVERAGE", WHOLE, 3, 3, fn_daverage, D, "DAVERAGE(database, field, criteria)", "Averages the numbers in a field of the records that meet the criteria."),
      row("DCOUNT", WHOLE, 3, 3, fn_dcount, D, "DCOUNT(database, [field], criteria)", "Counts numeric cells in a field of the matching records (or the matching records)."),
      row("DCOUNTA", WHOLE, 3, 3, fn_dcounta, D, "DCOUNTA(database, [field], criteria)", "Counts non-blank cells in a field of the matching records (or the matching records)."),
      row("DGET", WHOLE, 3, 3, fn_dget, D, "DGET(database, field, criteria)", "Returns the field value of the single record that meets the criteria."),
      row("DMAX", WHOLE, 3, 3, fn_dmax, D, "DMAX(database, field, criteria)", "Largest number in a field of the matching records."),
      row("DMIN", WHOLE, 3, 3, fn_dmin, D, "DMIN(database, field, criteria)", "Smallest number in a field of the matching records."),
      row("DPRODUCT", WHOLE, 3, 3, fn_dproduct, D, "DPRODUCT(database, field, criteria)", "Multiplies the numbers in a field of the matching records."),
      row("DSTDEV", WHOLE, 3, 3, fn_dstdev, D, "DSTDEV(database, field, criteria)", "Sample standard deviation of a field over the matching records."),
      row("DSTDEVP", WHOLE, 3, 3, fn_dstdevp, D, "DSTDEVP(database, field, criteria)", "Population standard deviation of a field over the matching records."),
      row("DVAR", WHOLE, 3, 3, fn_dvar, D, "DVAR(database, field, criteria)", "Sample variance of a field over the matching records."),
      row("DVARP", WHOLE, 3, 3, fn_dvarp, D, "DVARP(database, field, criteria)", "Population variance of a field over the matching records."),
  };
}
// clang-format on

}  // namespace tabulex_functions::database
