#include <gtest/gtest.h>
#include <cmath>

#include "velmic/grid/page_layout.hpp"
#include "velmic/i18n/tr.hpp"

namespace Velmic::grid {
namespace {

doc::BlockList list_of(std::initializer_list<char> kinds) {
  doc::BlockList list;
  for (const char k : kinds) {
    if (k == 'p') list.push_back(doc::Paragraph::make("x"));
    if (k == 'b') list.push_back(doc::PageBreak{});
    if (k == 's') list.push_back(doc::Book{"T", {doc::SheetView{.name = "S"}}, 0, doc::Wrap::Inline});
  }
  return list;
}

TEST(PageLayout, PapersAreCutAfterEveryBreak) {
  EXPECT_EQ(papers(list_of({})), (std::vector<Paper>{{0, 0}}));
  EXPECT_EQ(papers(list_of({'p', 's'})), (std::vector<Paper>{{0, 2}}));
  EXPECT_EQ(papers(list_of({'p', 'b', 's'})), (std::vector<Paper>{{0, 2}, {2, 3}}));
  EXPECT_EQ(papers(list_of({'p', 'b'})), (std::vector<Paper>{{0, 2}, {2, 2}}));
  EXPECT_EQ(papers(list_of({'b', 'b'})), (std::vector<Paper>{{0, 1}, {1, 2}, {2, 2}}));
}

TEST(PageLayout, SnappingAndSizes) {
  EXPECT_FLOAT_EQ(snap(1.0f / 64), 1.0f / 32);  // half way goes away from zero
  EXPECT_FLOAT_EQ(snap(-1.0f / 64), -1.0f / 32);
  EXPECT_FLOAT_EQ(snap(72 * 1.1f), std::round(72 * 1.1f * 32) / 32);
  const PageSetup page;
  EXPECT_EQ(paper_size(page, 2), (Vec{793.7008f * 2, 1122.5198f * 2}));
  PageSetup turned;
  turned.landscape = true;
  EXPECT_EQ(paper_size(turned, 1), (Vec{1122.5198f, 793.7008f}));
  EXPECT_FLOAT_EQ(content_width(page, 2), (793.7008f - 144) * 2);
  EXPECT_FLOAT_EQ(content_width(turned, 1), 1122.5198f - 144);
  EXPECT_FLOAT_EQ(paper_left(1000, 800), 100);
  EXPECT_FLOAT_EQ(paper_left(700, 800), 16);  // a narrow window keeps 16 points
}

TEST(PageLayout, LabelsInBothLanguages) {
  EXPECT_EQ(page_label(2), "Pagina 2");
  i18n::ENGLISH = true;
  EXPECT_EQ(page_label(2), "Page 2");
  i18n::ENGLISH = false;
}

TEST(PageLayout, TextBesideAWorkbook) {
  doc::SheetView view{.name = "S", .rows = 3, .cols = 2};
  const Geo geo = Geo::make(nullptr, 3, 2, 1);
  const Beside b = beside(view, geo, 600);
  EXPECT_EQ(b.band, 24);
  EXPECT_FLOAT_EQ(b.height, 24 + 80 + 28 + 6);
  EXPECT_FLOAT_EQ(b.text_width, 600 - (260 + 2 + 26) - 18);
  view.query = "select 1";
  EXPECT_EQ(beside(view, geo, 600).band, 136);
  EXPECT_EQ(beside(view, geo, 300).text_width, 140);  // never narrower
}

TEST(PageSetup, NamedSizesAndMargins) {
  PageSetup page;
  EXPECT_EQ(page.format(), "A4");
  page.width = 794;
  page.height = 1123;
  EXPECT_EQ(page.format(), "A4");
  page.set_format(210, 298);
  EXPECT_EQ(page.format(), std::nullopt);
  page.top = page.right = page.bottom = page.left = 70 / 25.4f * 96;  // 7 cm
  page.set_format(148, 210);
  EXPECT_EQ(page.format(), "A5");
  EXPECT_FLOAT_EQ(page.left, 148 / 25.4f * 96 / 3);
  page.top = -5;
  page.clamp_margins();
  EXPECT_EQ(page.top, 0);
}

}  // namespace
}  // namespace Velmic::grid
