// Dates and times: calendar fields, names, 12-hour clocks, elapsed times and
// rounding of the time to the precision shown.
#include <gtest/gtest.h>

#include "tabulex/numfmt/test/render_cases.hpp"

namespace tabulex_numfmt {
namespace {

using test::expect_all;

TEST(RenderDate, Calendar) {
  expect_all({
      {"d/m/yyyy", 45000, "15/3/2023"},
      {"dd/mm/yyyy", 45000, "15/03/2023"},
      {"ddd", 45000, "Wed"},
      {"dddd", 45000, "Wednesday"},
      {"mmm", 45000, "Mar"},
      {"mmmm", 45000, "March"},
      {"mmmmm", 45000, "M"},
      {"mmmmmm", 45000, "March"},
      {"y", 45000, "23"},
      {"yy", 45000, "23"},
      {"yyy", 45000, "2023"},
      {"e", 45000, "2023"},
      {"yyyy", 2958465, "9999"},
      {"yyyy", 2958466, "########"},
      {"d/m/yyyy", -1, "########"},
      {"yyyy-mm-dd", 60, "1900-02-29"},
      {"d mmmm yyyy", 0, "0 January 1900"},
  });
}

TEST(RenderDate, Times) {
  expect_all({
      {"h:mm AM/PM", 45000.5, "12:00 PM"},
      {"h a/p", 0.5625, "1 p"},
      {"hh:mm", 0.5625, "13:30"},
      {"hh:mm:ss", 0.999999, "00:00:00"},
      {"hh:mm:ss.000", 0.999999, "23:59:59.914"},
      {"[h]:mm", 1.5, "36:00"},
      {"[mm]", 0.25, "360"},
      {"[hhh]", 1.5, "036"},
      {"ss.00", 0.000011574, "01.00"},
      {"ss.0000", 0.000011574, "01.0000"},
      {"h:mm AM/PM", 0, "12:00 AM"},
      {"h:mm:ss A/P", 0.75, "6:00:00 P"},
      {"[ss]", 1, "86400"},
  });
}

TEST(RenderDate, RoundingUpMovesTheDate) { expect_all({{"d/m/yyyy hh:mm:ss", 45000.999999999, "16/3/2023 00:00:00"}}); }

TEST(RenderDate, System1904) { expect_all({{"d/m/yyyy", 0, "1/1/1904"}, {"yyyy", 2957004, "########"}}, true); }

}  // namespace
}  // namespace tabulex_numfmt
