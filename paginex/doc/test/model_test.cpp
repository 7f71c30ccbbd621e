// The document record: new documents, documents from text, the block-list
// repair, sharing between copies and comparison of blocks.
#include <gtest/gtest.h>

#include "util.hpp"

namespace {

using namespace testutil;

TEST(Model, NewDocumentIsOneEmptyParagraphOnALetterPage) {
  const Document d;
  ASSERT_EQ(d.body.size(), 1u);
  ASSERT_TRUE(d.body[0].is_para());
  EXPECT_EQ(d.body[0].para()->text, "");
  EXPECT_TRUE(d.parts->empty());
  const auto& s = d.last_section->members;
  EXPECT_EQ(s.f32_at("pageW"), 612.0f);
  EXPECT_EQ(s.f32_at("pageH"), 792.0f);
  for (const char* k : {"marginTop", "marginBottom", "marginLeft", "marginRight"}) EXPECT_EQ(s.f32_at(k), 72.0f) << k;
  EXPECT_EQ(s.f32_at("header"), 36.0f);
  EXPECT_EQ(s.f32_at("footer"), 36.0f);
}

TEST(Model, FromTextSplitsLinesAndTrimsCarriageReturns) {
  struct Case {
    std::string text;
    std::vector<std::string> paras;
  };
  const Case cases[] = {
      {"", {""}},
      {"a\nb", {"a", "b"}},
      {"a\n", {"a", ""}},
      {"\n", {"", ""}},
      {"one\r\n\r\nthree", {"one", "", "three"}},
      {"a\r\r", {"a"}},
      {"a\rb", {"a\rb"}},
      {"a\tb\xEF\xBF\xBC"
       "c",
       {"a\tbc"}},
  };
  for (const auto& c : cases) {
    const Document d = Document::from_text(c.text);
    std::vector<std::string> got;
    for (const BlockRef& b : d.body) got.push_back(b->para()->text);
    EXPECT_EQ(got, c.paras) << c.text;
    EXPECT_TRUE(invariant_breaks(d).empty()) << c.text;
  }
  EXPECT_TRUE(Document::from_text("").body[0].para()->runs.empty());
}

TEST(Model, EnsureNonemptyRepairsEveryListAtEveryDepth) {
  // A body that is a single table, whose cell holds a table whose cell is
  // empty, and a part without blocks and a part ending with a table.
  table::Table inner = T({{{}}});
  Document d = doc({cell_table({TB(inner)})});
  d.parts.mut()[1] = Part{PartKind::Header, BlockList{}, {}};
  d.parts.mut()[2] = Part{PartKind::Footer, BlockList{TB(T({{{"x"}}}))}, {}};
  EXPECT_FALSE(invariant_breaks(d).empty());
  d.ensure_nonempty();
  EXPECT_EQ(invariant_breaks(d), std::vector<std::string>{});
  EXPECT_EQ(d.body.size(), 2u);
  EXPECT_TRUE(d.body[1].is_para());
  EXPECT_EQ(d.parts->at(1).blocks.size(), 1u);
  EXPECT_EQ(d.parts->at(2).blocks.size(), 2u);
  // The inner cell's new paragraph, the one after the inner table, the one after the outer table.
  EXPECT_EQ(d.para_paths(StoryRef::body()), (std::vector<Path>{Path{0, 0, 0, 0, 0, 0, 0}, Path{0, 0, 0, 1}, Path{1}}));
}

TEST(Model, EnsureNonemptyLeavesSoundDocumentsShared) {
  Document d = doc({PB("a"), TB(T({{{"x"}}})), PB("b")});
  const Document snapshot = d;
  d.ensure_nonempty();
  for (std::size_t i = 0; i < d.body.size(); ++i) EXPECT_TRUE(d.body.same_block(i, snapshot.body, i));
}

TEST(Model, TextBodyDefault) {
  EXPECT_TRUE(TextBody{}.is_default());
  TextBody fit;
  fit.auto_fit = true;
  EXPECT_FALSE(fit.is_default());
  TextBody standard;
  standard.inset = std::array<std::uint32_t, 4>{91440, 45720, 91440, 45720};
  EXPECT_FALSE(standard.is_default());
}

TEST(Model, ErrorTexts) {
  EXPECT_EQ(err(DocError::no_story(StoryRef::body())), "no story Body");
  EXPECT_EQ(err(DocError::no_story(StoryRef::part(7))), "no story Part(7)");
  EXPECT_EQ(err(DocError::no_paragraph(Path{1, 2, 0, 3})), "no paragraph at 1/2/0/3");
  EXPECT_EQ(err(DocError::not_char_boundary(5)), "offset 5 is not a character boundary in the paragraph");
  EXPECT_EQ(err(DocError::message("range spans stories")), "range spans stories");
}

TEST(Model, CopiesShareEveryBlockTheyDoNotChange) {
  std::vector<BlockRef> blocks;
  for (int i = 0; i < 300; ++i) blocks.push_back(PB("p" + std::to_string(i)));
  Document d = doc(blocks);
  const Document snapshot = d;
  ASSERT_TRUE(d.insert_text(Pos::body(150, 0), "x", {}).has_value());
  EXPECT_EQ(text_at(snapshot, StoryRef::body(), Path{150}), "p150");
  EXPECT_EQ(text_at(d, StoryRef::body(), Path{150}), "xp150");
  for (std::size_t i = 0; i < d.body.size(); ++i) {
    EXPECT_EQ(d.body.same_block(i, snapshot.body, i), i != 150) << i;
  }
  EXPECT_TRUE(d.styles.shares(snapshot.styles));
  EXPECT_TRUE(d.settings.shares(snapshot.settings));
}

TEST(Model, BlocksCompareByValue) {
  const auto a = json_form::read_block(R"({"kind":"para","text":"ab","runs":[{"len":2}]})");
  const auto b = json_form::read_block(R"({"runs":[{"len":2}],"text":"ab","kind":"para"})");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->get(), b->get());
  EXPECT_EQ(**a, **b);
  table::Table t = T({{{"x"}}});
  t.grid = {0.0f};
  table::Table u = t;
  u.grid = {-0.0f};
  EXPECT_EQ(Block(t), Block(u));
  t.grid = {std::numeric_limits<float>::quiet_NaN()};
  const Block nan(t);
  EXPECT_FALSE(nan == nan);
}

TEST(Model, MergedCellsDropEmptyParagraphsAndKeepTables) {
  BlockList into{PB("kept")};
  table::take_merged_blocks(into, BlockList{PB("")});
  EXPECT_EQ(into.size(), 1u);
  table::take_merged_blocks(into, BlockList{PB(""), TB(T({{{}}})), PB("z")});
  ASSERT_EQ(into.size(), 3u);
  EXPECT_TRUE(into[1].is_table());
  EXPECT_EQ(into[2].para()->text, "z");
}

}  // namespace
