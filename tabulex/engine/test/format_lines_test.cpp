// Row heights, column widths, autofit, the default width, hiding and the
// shared line map behind them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/test/format_fixture.hpp"

namespace {

using namespace format_test;
using tabulex_model::features::LineInfo;
using tabulex_model::features::LineMap;

TEST(LineSpans, ErrorsNameTheParameter) {
  Book b;
  EXPECT_EQ(b.fails("home.rowHeight", {{"rows", "3"}, {"height", 20}}),
            "invalid parameters for `rows`: not a range: 3");
  EXPECT_EQ(b.fails("home.hideColumns", {{"cols", "B:B,"}}), "invalid parameters for `cols`: not a range: ");
  // The value is checked before the spans.
  EXPECT_EQ(b.fails("home.rowHeight", {{"rows", "3"}}), "invalid parameters for `home.rowHeight`: missing `height`");
  // A span parameter that is no text falls back to the selection.
  b.select("B2:C4", "B2");
  b.ok("home.rowHeight", {{"rows", 3}, {"height", 30}});
  EXPECT_EQ(b.sheet().rows.size(), 3u);
  b.ok("home.rowHeight", {{"rows", "A3:C7"}, {"height", 31}});
  EXPECT_EQ(b.sheet().row_height(6), 31.0f);
}

TEST(RowHeight, CapsAndHiding) {
  Book b;
  b.ok("home.rowHeight", {{"rows", "2:2,4:5"}, {"height", 546}});
  EXPECT_EQ(b.sheet().row_height(4), 546.0f);
  EXPECT_TRUE(b.sheet().rows.at(1).custom);
  EXPECT_FALSE(b.sheet().rows.contains(2));
  EXPECT_EQ(b.fails("home.rowHeight", {{"rows", "2:2"}, {"height", 547}}),
            "Row height must be between 0 and 409 points.");
  b.ok("home.rowHeight", {{"rows", "7:7"}, {"height", 0}});
  EXPECT_TRUE(b.sheet().rows.at(6).hidden);
  b.ok("home.unhideRows", {{"rows", "7:7"}});
  EXPECT_FALSE(b.sheet().rows.at(6).size.has_value());
  EXPECT_TRUE(b.sheet().rows.at(6).custom);
}

TEST(ColumnWidth, CharactersAndCaps) {
  struct Case {
    json params;
    float want;
  };
  const Case cases[] = {{{{"width", 64}, {"chars", 20}}, 64},
                        {{{"chars", 8.43}}, 64},
                        {{{"chars", 0.5}}, 6},
                        {{{"chars", -3}}, 0},
                        {{{"width", 1800}}, 1800}};
  for (const auto& c : cases) {
    Book b;
    json p = c.params;
    p["cols"] = "B:B";
    b.ok("home.columnWidth", p);
    EXPECT_EQ(*b.sheet().cols.at(1).size, c.want) << c.params.dump();
    EXPECT_EQ(b.sheet().cols.at(1).hidden, c.want == 0);
  }
  Book b;
  EXPECT_EQ(b.fails("home.columnWidth", {{"width", 1801}}), "Column width must be between 0 and 255 characters.");
  EXPECT_EQ(b.fails("home.columnWidth", json::object()), "invalid parameters for `home.columnWidth`: missing `width`");
  b.ok("home.defaultWidth", {{"width", 5000}});
  EXPECT_EQ(b.sheet().default_col_width, 1800.0f);
  b.ok("home.defaultWidth", {{"width", -1}});
  EXPECT_EQ(b.sheet().default_col_width, 0.0f);
}

TEST(AutofitColumns, MeasuresStoredCells) {
  Book b;
  EXPECT_EQ(b.ok("home.autofitColumnWidth", {{"cols", "A:A"}}), json());
  EXPECT_TRUE(b.sheet().cols.empty());
  b.set("A1", "MW");
  b.set("B1", "merged");
  b.ok("home.mergeCells", {{"range", "B1:C1"}});
  b.set("D1", "x");
  b.ok("home.fontSize", {{"range", "D1"}, {"size", 1}});
  b.set("E1", std::string(400, 'W'));
  b.ok("home.autofitColumnWidth", {{"cols", "A:E"}});
  EXPECT_EQ(*b.sheet().cols.at(0).size, 31.0f);
  EXPECT_FALSE(b.sheet().cols.contains(1));
  EXPECT_EQ(*b.sheet().cols.at(3).size, 8.0f);
  EXPECT_EQ(*b.sheet().cols.at(4).size, 1785.0f);
  // Lines are measured apart; a carriage return before a line feed adds nothing.
  b.ok("range.setValues", {{"range", "F1"}, {"values", {{"MW\r\nM"}, {"a\n\nb"}}}});
  b.ok("home.autofitColumnWidth", {{"cols", "F:F"}});
  EXPECT_EQ(*b.sheet().cols.at(5).size, 31.0f);
}

TEST(AutofitRows, HandsRowsBackToAutomaticHeights) {
  Book b;
  b.ok("home.rowHeight", {{"rows", "1:1"}, {"height", 50}});
  b.ok("home.hideRows", {{"rows", "2:2"}});
  b.set("A1", "a\nb");
  EXPECT_EQ(b.sheet().row_height(0), 50.0f);
  b.ok("home.autofitRowHeight", {{"rows", "1:2"}});
  EXPECT_EQ(b.sheet().row_height(0), 41.0f);
  EXPECT_FALSE(b.sheet().rows.at(0).custom);
  EXPECT_FALSE(b.sheet().rows.contains(1));
}

TEST(AutomaticRowHeights, FollowEditsWithTheEstimate) {
  Book b;
  b.ok("home.columnWidth", {{"cols", "A:A"}, {"width", 40}});
  b.ok("home.wrapText", {{"range", "A1"}, {"on", true}});
  // 40 wide leaves 34 for text: "MWMW" at 11 points measures 49.87, two lines.
  b.set("A1", "MWMW");
  EXPECT_EQ(b.sheet().row_height(0), 41.0f);
  b.set("A1", "MW");
  EXPECT_EQ(b.sheet().row_height(0), 20.0f);
  EXPECT_FALSE(b.sheet().rows.contains(0));
}

TEST(Hide, UnhideWidensSingleLines) {
  Book b;
  b.ok("home.rowHeight", {{"rows", "1:1"}, {"height", 30}});
  b.ok("home.hideRows", {{"rows", "1:3"}});
  b.select("A1", "A1");
  b.ok("home.unhideRows", json::object());
  EXPECT_FALSE(b.sheet().is_row_hidden(0));
  EXPECT_FALSE(b.sheet().is_row_hidden(1));
  EXPECT_TRUE(b.sheet().is_row_hidden(2));
  EXPECT_EQ(b.sheet().row_height(0), 30.0f);
  EXPECT_FALSE(b.sheet().rows.contains(1));
  b.ok("home.hideColumns", {{"cols", "XFD:XFD"}});
  b.ok("home.unhideColumns", {{"cols", "XFD:XFD"}});
  EXPECT_TRUE(b.sheet().cols.empty());
  b.ok("home.hideRows", {{"rows", "2:2,4:5"}});
  b.ok("home.unhideRows", {{"rows", "2:2,4:5"}});
  // Row 2 widened to rows 1 to 3 shows row 3 as well; only row 1's height stays.
  EXPECT_EQ(b.sheet().rows.size(), 1u);
  EXPECT_FALSE(b.sheet().is_row_hidden(2));
}

TEST(Hide, WholeColumnOfRowsIsSharedBetweenSteps) {
  Book b;
  b.ok("home.hideRows", {{"rows", "1:1048576"}});
  EXPECT_EQ(b.sheet().rows.size(), 1'048'576u);
  const auto before = b.s.docs[0].wb;
  b.set("A1", "1");
  EXPECT_TRUE(b.sheet().is_row_hidden(1'048'575));
  b.ok("edit.undo", json::object());
  b.ok("home.unhideRows", {{"rows", "1:1048576"}});
  EXPECT_TRUE(b.sheet().rows.empty());
  EXPECT_EQ(before->sheets[0]->rows.size(), 1'048'576u);
}

TEST(LineMapChunks, ReadsLikeAMapAndSharesChunks) {
  LineMap m;
  for (std::uint32_t i : {5000u, 3u, 1024u, 1023u, 70000u}) m[i].hidden = true;
  std::vector<std::uint32_t> keys;
  for (const auto& [k, v] : m) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{3, 1023, 1024, 5000, 70000}));
  EXPECT_EQ(m.lower_bound(1025)->first, 5000u);
  EXPECT_EQ(m.upper_bound(1024)->first, 5000u);
  EXPECT_EQ(m.rbegin()->first, 70000u);
  EXPECT_EQ(std::prev(m.end())->first, 70000u);
  LineMap copy = m;
  copy[3].size = 12.0f;
  EXPECT_FALSE(m.at(3).size);
  EXPECT_EQ(copy, copy);
  EXPECT_NE(copy, m);
  copy.update(3, [](LineInfo& li) { li = {}; });
  EXPECT_FALSE(copy.contains(3));
  EXPECT_EQ(copy.size(), 4u);
  for (auto it = copy.begin(); it != copy.end();) it = copy.erase(it);
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(m.size(), 5u);
  for (auto& [k, v] : m) v.outline = 2;
  EXPECT_EQ(m.at(70000).outline, 2);
}

}  // namespace
