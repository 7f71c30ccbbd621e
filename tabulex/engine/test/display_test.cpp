// Display, edit and clipboard texts and the selection statistics.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/display.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using namespace tabulex_engine::display;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::Value;
using tabulex_model::cell::Cell;

struct Fixture {
  tabulex_model::workbook::Workbook wb;
  tabulex_model::sheet::Sheet& sheet() { return *wb.sheet_mut(0); }
  tabulex_model::style::StyleId fmt(const char* code) {
    return wb.styles.derive(0, [&](auto& st) { st.num_fmt = tabulex_model::style::NumFmt(code); });
  }
};

TEST(Display, EditTexts) {
  Fixture f;
  const auto date = f.fmt("m/d/yyyy");
  const auto odd = f.fmt("yyyy");
  const auto pct = f.fmt("0%");
  f.sheet().set_cell(0, 0, Cell::of(Value::number(46086), date));  // 2026-03-05
  f.sheet().set_cell(0, 1, Cell::of(Value::number(46086), odd));
  f.sheet().set_cell(0, 2, Cell::of(Value::number(46086.5208333333333), odd));
  f.sheet().set_cell(0, 3, Cell::of(Value::number(0.75), odd));
  f.sheet().set_cell(0, 4, Cell::of(Value::number(0.25), pct));
  f.sheet().set_cell(0, 5, Cell::of(Value::text("t")));
  const auto& s = *f.wb.sheets[0];
  EXPECT_EQ(edit_text(f.wb, s, 0, 0), "3/5/2026");
  EXPECT_EQ(edit_text(f.wb, s, 0, 1), "2026-03-05");
  EXPECT_EQ(edit_text(f.wb, s, 0, 2), "2026-03-05 12:30:00");
  EXPECT_EQ(edit_text(f.wb, s, 0, 3), "18:00:00");
  EXPECT_EQ(edit_text(f.wb, s, 0, 4), "0.25");
  EXPECT_EQ(edit_text(f.wb, s, 0, 5), "t");
  EXPECT_EQ(value_text(f.wb, s, 0, 4), "25%");
}

TEST(Display, PlainTextQuotesOnlyWhatNeedsIt) {
  Fixture f;
  f.sheet().set_value(0, 0, Value::text("a\"b"));
  f.sheet().set_value(0, 1, Value::text("x\ry"));
  f.sheet().set_value(1, 0, Value::text("t\tu"));
  f.sheet().rows[2].hidden = true;
  f.sheet().set_value(2, 0, Value::text("hidden"));
  EXPECT_EQ(range_text(f.wb, 0, *RangeRef::parse("A1:B3")), "\"a\"\"b\"\tx\ry\n\"t\tu\"\t\n");
  EXPECT_EQ(range_text(f.wb, 5, *RangeRef::parse("A1")), "");
  const auto whole = range_text(f.wb, 0, *RangeRef::parse("A:B"));
  EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), 1999);
}

TEST(Display, Stats) {
  Fixture f;
  f.sheet().set_value(0, 0, Value::number(1));
  f.sheet().set_value(1, 0, Value::number(3));
  f.sheet().set_value(2, 0, Value::text("x"));
  f.sheet().set_value(3, 0, Value::number(100));
  f.sheet().rows[3].hidden = true;
  const auto s = stats(*f.wb.sheets[0], {*RangeRef::parse("A1:A4"), *RangeRef::parse("A1:A2")});
  EXPECT_EQ(s.to_json(),
            (nlohmann::json{{"count", 3}, {"numeric", 2}, {"sum", 4.0}, {"min", 1.0}, {"max", 3.0}, {"average", 2.0}}));
  const auto t = stats(*f.wb.sheets[0], {*RangeRef::parse("A3")});
  EXPECT_TRUE(t.to_json()["average"].is_null());
  EXPECT_EQ(t.count, 1u);
  EXPECT_EQ(t.min, 0.0);
}

TEST(Display, CacheEmptiesPastItsLimit) {
  for (int i = 0; i < 4200; ++i)
    parsed("0." + std::string(static_cast<std::size_t>(i % 60 + 1), '0') + std::to_string(i));
  EXPECT_LE(cache_size(), CACHE_LIMIT + 1);
}

}  // namespace
