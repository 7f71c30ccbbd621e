// The range editing primitives: insert, split, format, restyle, blocks,
// stories, section breaks. Each failure leaves the document as it was.
#include <gtest/gtest.h>

#include "util.hpp"

namespace {

using namespace testutil;

const StoryRef B = StoryRef::body();

TEST(Edit, InsertReturnsTheCaretAfterTheInsertion) {
  Document d = doc({PB("abc")});
  EXPECT_EQ(d.insert_text(Pos::body(0, 3), "de", {}), Pos::body(0, 5));
  EXPECT_EQ(d.insert_text(Pos::body(0, 1), "x" + std::string(para::OBJ) + "y", {}), Pos::body(0, 3));
  EXPECT_EQ(d.insert_object(Pos::body(0, 0), object(R"({"type":"fieldEnd"})"), {}), Pos::body(0, 3));
  EXPECT_EQ(err(d.insert_text(Pos::body(4, 0), "z", {}).error()), "no paragraph at 4");
}

TEST(Edit, SplitParagraph) {
  Document d = doc({PB("abc"), TB(T({{{"x", "y"}}})), PB("")});
  EXPECT_EQ(d.split_paragraph(Pos::body(0, 0)), Pos::body(1, 0));
  EXPECT_EQ(text_at(d, B, Path{0}), "");
  EXPECT_EQ(text_at(d, B, Path{1}), "abc");
  EXPECT_EQ(d.split_paragraph(Pos{B, Path{2, 0, 0, 1}, 1}), (Pos{B, Path{2, 0, 0, 2}, 0}));
  EXPECT_EQ(d.body[2].table()->rows[0].cells[0].blocks.size(), 3u);
  EXPECT_EQ(d.split_paragraph(Pos{B, Path{}, 0}), (Pos{B, Path{1}, 0}));
  Document e = doc({PB("\xC3\xA9")});
  EXPECT_EQ(err(e.split_paragraph(Pos::body(0, 1)).error()), "offset 1 is not a character boundary in the paragraph");
  EXPECT_EQ(e.body.size(), 1u);
}

TEST(Edit, FormatRangeFormatsMarksOfWholeParagraphsOnly) {
  Document d = doc({PB("aa"), PB("bb"), PB("cc")});
  const auto bold = [](props::CharProps& p) { p.overlay(char_props(R"({"bold":true})")); };
  ASSERT_TRUE(d.format_range(Pos::body(1, 0), Pos::body(2, 1), bold));
  EXPECT_EQ(d.body[1].para()->mark, char_props(R"({"bold":true})"));
  EXPECT_TRUE(d.body[2].para()->mark.is_empty());
  EXPECT_EQ(d.body[2].para()->runs.size(), 2u);
  EXPECT_TRUE(d.body[0].para()->mark.is_empty());
}

TEST(Edit, AHyperlinkNeverReachesAMark) {
  Document d = doc({PB("link")});
  d.body.make_mut(0).para()->mark = char_props(R"({"style":"Strong"})");
  ASSERT_TRUE(d.format_range(Pos::body(0, 0), Pos::body(0, 4), [](props::CharProps& p) {
    p.overlay(char_props(R"({"link":"https://x","style":"Hyperlink"})"));
  }));
  EXPECT_EQ(d.body[0].para()->mark, char_props(R"({"style":"Strong"})"));
  EXPECT_EQ(d.body[0].para()->runs[0].props.link(), "https://x");
  d.body.make_mut(0).para()->mark = char_props(R"({"style":"Hyperlink"})");
  ASSERT_TRUE(d.format_range(Pos::body(0, 0), Pos::body(0, 4),
                             [](props::CharProps& p) { p.overlay(char_props(R"({"link":"https://y"})")); }));
  EXPECT_TRUE(d.body[0].para()->mark.is_empty());
}

TEST(Edit, FormatRangeChecksEveryParagraphBeforeFormattingAny) {
  Document d = doc({PB("aaaa"), PB("bb"), PB("\xC3\xA9\xC3\xA9")});
  const Document before = d;
  auto r = d.format_range(Pos::body(0, 1), Pos::body(2, 3), [](props::CharProps& p) { p.set_font("X"); });
  ASSERT_FALSE(r);
  EXPECT_EQ(err(r.error()), "offset 3 is not a character boundary in the paragraph");
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(d.body.same_block(i, before.body, i)) << i;
}

TEST(Edit, FormattingRefusesEndsThatNameNoParagraph) {
  // A stale end (a paragraph since deleted, a part that is gone, another
  // story) is refused before anything is formatted, not taken as "to the
  // end of the story".
  struct Case {
    Pos a;
    Pos b;
    const char* error;
  };
  const Case cases[] = {
      {Pos::body(0, 0), Pos::body(9, 0), "no paragraph at 9"},
      {Pos::body(9, 0), Pos::body(2, 1), "no paragraph at 9"},
      {Pos::body(0, 0), Pos{B, Path{1, 0, 0, 5}, 0}, "no paragraph at 1/0/0/5"},
      {Pos::body(0, 0), Pos{StoryRef::part(3), Path{0}, 0}, "range spans stories"},
      {Pos{StoryRef::part(3), Path{0}, 0}, Pos{StoryRef::part(3), Path{0}, 0}, "no paragraph at 0"},
  };
  for (const Case& c : cases) {
    Document d = doc({PB("aaaa"), TB(T({{{"x"}}})), PB("bb")});
    const Document before = d;
    auto r = d.format_range(c.a, c.b, [](props::CharProps& p) { p.set_font("X"); });
    ASSERT_FALSE(r) << c.error;
    EXPECT_EQ(err(r.error()), c.error);
    auto q = d.format_paragraphs(c.a, c.b, [](props::ParaProps& p) { p.set_style("Quote"); });
    ASSERT_FALSE(q) << c.error;
    EXPECT_EQ(err(q.error()), c.error);
    for (std::size_t i = 0; i < d.body.size(); ++i) EXPECT_TRUE(d.body.same_block(i, before.body, i)) << c.error;
  }
}

TEST(Edit, FormatParagraphsLeavesAParagraphTouchedAtItsStart) {
  Document d = doc({PB("aaaaaa"), PB("b"), PB("c")});
  ASSERT_TRUE(d.format_paragraphs(Pos::body(0, 5), Pos::body(2, 0), [](props::ParaProps& p) { p.set_style("Quote"); }));
  EXPECT_EQ(d.body[0].para()->props.style(), "Quote");
  EXPECT_EQ(d.body[1].para()->props.style(), "Quote");
  EXPECT_EQ(d.body[2].para()->props.style(), std::nullopt);
}

TEST(Edit, RestyleCopiesOnlyTheBlocksThatUseTheStyle) {
  Document d = doc({PB("a"), para_block(para::Paragraph::styled(P("b"), "Old")), TB(T({{{"c"}}}))});
  d.body.make_mut(2).table()->rows[0].cells[0].blocks.make_mut(0).para()->runs[0].props =
      char_props(R"({"style":"Old"})");
  const Document snap = d;
  EXPECT_EQ(d.restyle("Missing", std::string("New")), 0u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(d.body.same_block(i, snap.body, i));
  EXPECT_EQ(d.restyle("Old", std::string("New")), 2u);
  EXPECT_TRUE(d.body.same_block(0, snap.body, 0));
  EXPECT_EQ(d.body[1].para()->props.style(), "New");
  EXPECT_EQ(d.restyle("New", std::nullopt), 2u);
  EXPECT_EQ(d.body[1].para()->props.style(), std::nullopt);
}

TEST(Edit, InsertAndRemoveBlocks) {
  Document d = doc({PB("a")});
  EXPECT_TRUE(d.insert_block(B, Path{1}, PB("b")));
  EXPECT_EQ(err(d.insert_block(B, Path{3}, PB("c")).error()), "no paragraph at 3");
  EXPECT_EQ(err(d.insert_block(StoryRef::part(4), Path{0}, PB("c")).error()), "no story Part(4)");
  // A table at the end gets a paragraph after it.
  EXPECT_TRUE(d.insert_block(B, Path{2}, TB(T({{{"x"}}}))));
  EXPECT_EQ(d.body.size(), 4u);
  EXPECT_TRUE(d.body[3].is_para());
  // Removing the paragraph after a final table appends an empty one.
  auto removed = d.remove_block(B, Path{3});
  ASSERT_TRUE(removed);
  EXPECT_EQ(d.body.size(), 4u);
  EXPECT_TRUE(d.body[3].is_para());
  // The only paragraph of a cell.
  ASSERT_TRUE(d.remove_block(B, Path{2, 0, 0, 0}));
  EXPECT_EQ(d.body[2].table()->rows[0].cells[0].blocks.size(), 1u);
  EXPECT_EQ(err(d.remove_block(B, Path{9}).error()), "no paragraph at 9");
}

TEST(Edit, RemovedSharedBlockIsACopy) {
  Document d = doc({PB("a"), PB("b")});
  const Document snap = d;
  auto removed = d.remove_block(B, Path{0});
  ASSERT_TRUE(removed);
  EXPECT_NE(removed->get(), snap.body.ref(0).get());
  EXPECT_EQ(**removed, snap.body[0]);
}

TEST(Edit, InsertBlockRefusesDeeperNesting) {
  BlockRef t = PB("x");
  for (int i = 0; i < 16; ++i) t = cell_table({t});
  Document d = doc({PB("a")});
  EXPECT_TRUE(d.insert_block(B, Path{0}, t));
  const Document before = d;
  Path innermost;
  for (int i = 0; i < 16; ++i) innermost.ix.insert(innermost.ix.end(), {0, 0, 0});
  innermost.ix.push_back(0);
  ASSERT_EQ(text_at(d, B, innermost), "x");
  const Document before2 = d;
  auto r = d.insert_block(B, innermost, cell_table({PB("y")}));
  ASSERT_FALSE(r);
  EXPECT_EQ(err(r.error()), "tables nest deeper than 16 levels");
  EXPECT_TRUE(d.body.same_block(0, before2.body, 0));
  EXPECT_TRUE(d.insert_block(B, innermost, PB("y")));
  EXPECT_TRUE(d.insert_block(B, Path{0, 0, 0, 0}, cell_table({PB("y")})));
  (void)before;
}

TEST(Edit, NonFiniteLengthsDoNotEnter) {
  table::Table t = T({{{"x"}}});
  t.grid = {std::numeric_limits<float>::infinity()};
  Document d = doc({PB("a")});
  auto r = d.insert_block(B, Path{0}, TB(t));
  ASSERT_FALSE(r);
  EXPECT_EQ(err(r.error()), "a table column width is not a finite number");
  EXPECT_FALSE(d.set_story(B, BlockList{TB(t), PB("z")}));
  EXPECT_FALSE(d.try_add_part(PartKind::Header, BlockList{TB(t)}));
  EXPECT_EQ(d.body.size(), 1u);
}

TEST(Edit, SetStory) {
  Document d = doc({PB("a")});
  d.parts.mut()[3] = Part{PartKind::Header, BlockList{PB("h")}, {}};
  EXPECT_TRUE(d.set_story(StoryRef::part(3), BlockList{}));
  EXPECT_EQ(d.parts->at(3).blocks.size(), 1u);
  EXPECT_EQ(err(d.set_story(StoryRef::part(4), BlockList{}).error()), "no story Part(4)");
  EXPECT_TRUE(d.set_story(B, BlockList{TB(T({{{}}}))}));
  EXPECT_TRUE(invariant_breaks(d).empty());
}

TEST(Edit, RemoveSectionBreakHandsOnHeaderReferences) {
  Document d = doc({PB("a"), PB("b")});
  EXPECT_FALSE(d.remove_section_break(0));
  section::SectionProps s = section::SectionProps::letter();
  s.set_headers(section::HeaderSet{1, 2, std::nullopt});
  s.set_footers(section::HeaderSet{std::nullopt, std::nullopt, 6});
  d.body.make_mut(0).para()->section = std::make_unique<section::SectionProps>(s);
  d.last_section.mut().set_headers(section::HeaderSet{7, std::nullopt, std::nullopt});
  EXPECT_TRUE(d.remove_section_break(0));
  EXPECT_FALSE(d.body[0].para()->section);
  EXPECT_EQ(d.last_section->headers(), (section::HeaderSet{7, 2, std::nullopt}));
  EXPECT_EQ(d.last_section->footers(), (section::HeaderSet{std::nullopt, std::nullopt, 6}));
}

TEST(Edit, NormalizeRunsAtEveryDepth) {
  Document d = doc({cell_table({PB("x")}), PB("y")});
  auto& cell = d.body.make_mut(0).table()->rows[0].cells[0].blocks;
  cell.make_mut(0).para()->runs = {para::Run{1, {}}, para::Run{0, {}}, para::Run{4, {}}};
  d.normalize_runs();
  EXPECT_TRUE(invariant_breaks(d).empty());
}

}  // namespace
