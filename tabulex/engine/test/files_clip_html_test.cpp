// Pasted-HTML helpers.
#include <gtest/gtest.h>

#include "tabulex/engine/files/clip_html.hpp"

namespace tabulex_engine::clip_html {
namespace {

TEST(FilesClipHtml, FinishDecodesAndCollapses) {
  Rows rows;
  std::optional<OpenCell> open = OpenCell{std::nullopt, "  x &amp;&#65;&#x42;&bogus;  y ", 1};
  finish(rows, open);
  EXPECT_FALSE(open);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].text, "x &AB&bogus; y");
  open = OpenCell{1.5, "&#xD800;&#1114112;&#;&nbsp;a", 1};
  finish(rows, open);
  EXPECT_EQ(rows[0][1], (HtmlCell{1.5, "&#xD800;&#1114112;&#;\u00A0a"}));
  finish(rows, open);
  EXPECT_EQ(rows[0].size(), 2u);
}

TEST(FilesClipHtml, SpansStopAtRowLimit) {
  Rows rows(1, std::vector<HtmlCell>(MAX_ROW_CELLS - 1));
  std::optional<OpenCell> open = OpenCell{std::nullopt, "a", 3};
  finish(rows, open);
  EXPECT_EQ(rows[0].size(), MAX_ROW_CELLS);
  rows = {{}};
  open = OpenCell{std::nullopt, "a", 3};
  finish(rows, open);
  EXPECT_EQ(rows[0].size(), 3u);
}

TEST(FilesClipHtml, Attr) {
  EXPECT_EQ(attr("class=a COLSPAN = '2'", "colspan"), "2");
  EXPECT_EQ(attr("colspan", "colspan"), std::nullopt);
  EXPECT_EQ(attr(" x:num=\"12.5\" sdval=3/", "sdval"), "3/");
  EXPECT_EQ(attr(" x:num=\"12.5 ", "x:num"), "12.5 ");
  EXPECT_EQ(attr("/ colspan=4", "colspan"), "4");
  EXPECT_EQ(attr("= colspan=4", "colspan"), std::nullopt);
}

TEST(FilesClipHtml, Normalized) { EXPECT_EQ(normalized(" a\u00A0 b\t\nc "), "a b c"); }

TEST(FilesClipHtml, FormatFor) {
  EXPECT_EQ(format_for("$1,234.50", 1234.5), "\"$\"#,##0.00");
  EXPECT_EQ(format_for("1.234,50", 1234.5), std::nullopt);
  EXPECT_EQ(format_for("12%", 12), "0\"%\"");
  EXPECT_EQ(format_for("12%", 0.12), std::nullopt);
  EXPECT_EQ(format_for("-7 kg", -7), "0\" kg\"");
  EXPECT_EQ(format_for("7", -7), std::nullopt);
  EXPECT_EQ(format_for("n/a", 1), std::nullopt);
}

}  // namespace
}  // namespace tabulex_engine::clip_html
