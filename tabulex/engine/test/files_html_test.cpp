// The web page and the clipboard table.
#include <gtest/gtest.h>

#include "tabulex/engine/files/html.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::io {
namespace {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::Value;
using tabulex_model::cell::Cell;

constexpr std::string_view HEAD_END =
    "td{border:1px solid #d4d4d4;padding:2px 4px;white-space:nowrap}</style></head><body><table>";

RangeRef range(std::uint32_t r0, std::uint32_t c0, std::uint32_t r1, std::uint32_t c1) {
  return RangeRef(CellRef{r0, c0}, CellRef{r1, c1});
}

TEST(FilesHtml, Escaping) { EXPECT_EQ(esc("a&b<c>\"d\"'e'\n"), "a&amp;b&lt;c&gt;&quot;d&quot;'e'\n"); }

TEST(FilesHtml, EmptyPageAndTitle) {
  Workbook wb;
  wb.sheet_mut(0)->name = "A&B<script>";
  auto page = to_html(wb, 0);
  ASSERT_TRUE(page);
  EXPECT_TRUE(
      page->starts_with("<!doctype html><html><head><meta charset=\"utf-8\"><title>A&amp;B&lt;script&gt;</title>"));
  EXPECT_TRUE(page->ends_with(std::string(HEAD_END) + "</table></body></html>"));
  EXPECT_EQ(*to_html(wb, 3), "");
}

TEST(FilesHtml, CellsAreEscapedAndStyled) {
  Workbook wb;
  auto bold_red = wb.styles.get(0);
  bold_red.font.bold = true;
  bold_red.font.color = tabulex_model::style::Color::rgb(0xFF0000);
  const auto id = wb.styles.intern(bold_red);
  auto* s = wb.sheet_mut(0);
  s->set_cell(0, 0, Cell::of(Value::number(5), id));
  s->set_cell(0, 1, Cell::of(Value::text("<b>\"x\" & y</b>\nz"), id));
  EXPECT_EQ(html_cell_css(wb, *s, 0, 0), "font-weight:bold;color:#FF0000;text-align:right;");
  EXPECT_EQ(html_cell_css(wb, *s, 0, 1), "font-weight:bold;color:#FF0000;text-align:left;");
  auto page = to_html(wb, 0);
  EXPECT_NE(page->find("<td style=\"font-weight:bold;color:#FF0000;text-align:left;\">&lt;b&gt;&quot;x&quot; &amp; "
                       "y&lt;/b&gt;\nz</td>"),
            std::string::npos);
  auto clip = range_html(wb, 0, range(0, 1, 0, 1), "x");
  ASSERT_TRUE(clip);
  EXPECT_NE(clip->find("&lt;b&gt;&quot;x&quot; &amp; y&lt;/b&gt;<br>z</td>"), std::string::npos);
}

TEST(FilesHtml, MergesOnPageAndClipboard) {
  Workbook wb;
  auto* s = wb.sheet_mut(0);
  s->set_cell(1, 1, Cell::of(Value::text("m")));
  s->set_cell(2, 2, Cell::of(Value::text("hidden by merge")));
  s->merges.push_back(range(1, 1, 2, 2));
  auto page = *to_html(wb, 0);
  EXPECT_NE(page.find("<td style=\"text-align:left;\" rowspan=\"2\" colspan=\"2\">m</td></tr><tr></tr>"),
            std::string::npos);
  auto clip = *range_html(wb, 0, range(1, 2, 2, 2), "");
  EXPECT_NE(clip.find(" rowspan=\"2\" colspan=\"1\">"), std::string::npos);
  EXPECT_EQ(clip.find("hidden by merge"), std::string::npos);
}

TEST(FilesHtml, ClipboardSkipsHiddenRowsInSpans) {
  Workbook wb;
  auto* s = wb.sheet_mut(0);
  s->merges.push_back(range(0, 1, 4, 1));
  s->rows[2].hidden = true;
  auto clip = *range_html(wb, 0, range(0, 1, 4, 1), "");
  EXPECT_NE(clip.find(" rowspan=\"4\" colspan=\"1\">"), std::string::npos);
}

TEST(FilesHtml, Bounds) {
  Workbook wb;
  wb.sheet_mut(0)->set_cell(0, 0, Cell::of(Value::number(1)));
  EXPECT_TRUE(range_html(wb, 0, range(0, 0, 99, 99), ""));
  EXPECT_FALSE(range_html(wb, 0, range(0, 0, 99, 100), ""));
  EXPECT_FALSE(range_html(wb, 0, range(0, 0, 0, 0), std::string(CLIPBOARD_HTML_CAP + 1, 'x')));
  EXPECT_FALSE(range_html(wb, 2, range(0, 0, 0, 0), ""));

  wb.sheet_mut(0)->set_cell(100'000, 0, Cell::of(Value::number(1)));
  EXPECT_TRUE(to_html(wb, 0));
  wb.sheet_mut(0)->set_cell(100'001, 0, Cell::of(Value::number(1)));
  EXPECT_EQ(to_html(wb, 0).error().display(),
            "the sheet is too tall for a web page (100002 rows, at most 100001). Save as .xlsx or CSV instead.");
  Workbook wide;
  wide.sheet_mut(0)->set_cell(0, 0, Cell::of(Value::number(1)));
  wide.sheet_mut(0)->set_cell(1000, 16'000, Cell::of(Value::number(1)));
  EXPECT_EQ(to_html(wide, 0).error().display(),
            "the sheet is too large for a web page (16017001 cells, at most 10000000). Save as .xlsx or CSV "
            "instead.");
}

TEST(FilesHtml, CapRefusesWholeAppends) {
  ClipboardHtml out(5);
  EXPECT_TRUE(out.append("abc"));
  EXPECT_FALSE(out.append("def"));
  EXPECT_TRUE(out.append('d'));
  EXPECT_EQ(out.text(), "abcd");
}

}  // namespace
}  // namespace tabulex_engine::io
