// Range deletion: within a paragraph, across paragraphs of one list, across
// block lists and tables; content-control marks kept; sections handed on.
#include <gtest/gtest.h>

#include "util.hpp"

namespace {

using namespace testutil;

const StoryRef B = StoryRef::body();

TEST(DeleteRange, ValidatesBeforeChanging) {
  Document d = doc({PB("Hello world"), PB("\xC3\xA9x")});
  const Document snap = d;
  EXPECT_EQ(err(d.delete_range(Pos::body(0, 1), Pos{StoryRef::part(1), Path{0}, 0}).error()), "range spans stories");
  EXPECT_EQ(d.delete_range(Pos::body(9, 9), Pos::body(9, 9)), Pos::body(9, 9));
  EXPECT_EQ(err(d.delete_range(Pos::body(0, 1), Pos::body(5, 0)).error()), "no paragraph at 5");
  EXPECT_EQ(err(d.delete_range(Pos::body(0, 1), Pos::body(1, 1)).error()),
            "offset 1 is not a character boundary in the paragraph");
  EXPECT_EQ(err(d.delete_range(Pos::body(0, 99), Pos::body(1, 0)).error()),
            "offset 99 is not a character boundary in the paragraph");
  for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(d.body.same_block(i, snap.body, i));
}

TEST(DeleteRange, AcrossBlockListsValidatesBeforeChanging) {
  // The ends lie in different lists (body and a cell, two cells, a nested
  // cell): a bad end leaves every paragraph on the way as it was.
  struct Case {
    Pos a;
    Pos b;
    const char* error;
  };
  const Case cases[] = {
      {Pos::body(0, 2), Pos{B, Path{1, 0, 0, 0}, 1}, "offset 1 is not a character boundary in the paragraph"},
      {Pos{B, Path{1, 0, 0, 0}, 1}, Pos::body(0, 2), "offset 1 is not a character boundary in the paragraph"},
      {Pos{B, Path{1, 0, 1, 1}, 0}, Pos::body(2, 2), "offset 2 is not a character boundary in the paragraph"},
      {Pos::body(0, 9), Pos::body(2, 0), "offset 9 is not a character boundary in the paragraph"},
      {Pos{B, Path{1, 0, 0, 0}, 0}, Pos{B, Path{1, 0, 1, 0, 0, 0, 0}, 1},
       "offset 1 is not a character boundary in the paragraph"},
      {Pos::body(0, 2), Pos{B, Path{1, 0, 1, 0, 0, 0, 5}, 0}, "no paragraph at 1/0/1/0/0/0/5"},
  };
  for (const Case& c : cases) {
    Document d = doc({PB("abcd"), TB(T({{{"\xC3\xA9x"}, {"y"}}})), PB("a\xE2\x82\xAC")});
    d.body.make_mut(1).table()->rows[0].cells[1].blocks.insert(0, cell_table({PB("\xC3\xA9")}));
    const Document snap = d;
    auto r = d.delete_range(c.a, c.b);
    ASSERT_FALSE(r) << c.error;
    EXPECT_EQ(err(r.error()), c.error);
    EXPECT_EQ(d.body, snap.body) << c.error;
    for (std::size_t i = 0; i < d.body.size(); ++i) EXPECT_TRUE(d.body.same_block(i, snap.body, i)) << c.error;
  }
}

TEST(DeleteRange, WithinOneParagraphInEitherOrder) {
  for (bool reversed : {false, true}) {
    Document d = doc({PB("Hello world")});
    const Pos a = Pos::body(0, 3);
    const Pos b = Pos::body(0, 7);
    EXPECT_EQ(reversed ? d.delete_range(b, a) : d.delete_range(a, b), a);
    EXPECT_EQ(text_at(d, B, Path{0}), "Helorld");
  }
}

TEST(DeleteRange, AcrossParagraphsMergesIntoTheFirst) {
  Document d = doc({para_block(para::Paragraph::styled(P("abcd"), "First")), PB("middle"),
                    para_block(para::Paragraph::styled(P("wxyz"), "Last"))});
  d.body.make_mut(2).para()->section = std::make_unique<section::SectionProps>(section::SectionProps::letter());
  EXPECT_EQ(d.delete_range(Pos::body(0, 2), Pos::body(2, 2)), Pos::body(0, 2));
  ASSERT_EQ(d.body.size(), 1u);
  const para::Paragraph& p = *d.body[0].para();
  EXPECT_EQ(p.text, "abyz");
  EXPECT_EQ(p.props.style(), "First");
  EXPECT_TRUE(p.section);
}

TEST(DeleteRange, VanishingSectionsHandOnTheirHeaders) {
  Document d = doc({PB("a"), PB("b"), PB("c")});
  auto with_headers = [](section::HeaderSet h) {
    auto s = std::make_unique<section::SectionProps>(section::SectionProps::letter());
    s->set_headers(h);
    return s;
  };
  d.body.make_mut(0).para()->section = with_headers({1, std::nullopt, std::nullopt});
  d.body.make_mut(1).para()->section = with_headers({2, 3, std::nullopt});
  d.last_section.mut().set_headers({std::nullopt, std::nullopt, std::nullopt});
  ASSERT_TRUE(d.delete_range(Pos::body(0, 0), Pos::body(2, 0)));
  EXPECT_EQ(body_texts(d), std::vector<std::string>{"c"});
  // Paragraph 1's section first, then paragraph 0's.
  EXPECT_EQ(d.last_section->headers(), (section::HeaderSet{2, 3, std::nullopt}));
}

TEST(DeleteRange, ControlsReachingOutsideKeepTheirMarks) {
  // Control A: start in paragraph 0 at 1, end in paragraph 1 at 5; control B
  // nested in it: start at 5, end at 1 (marks pair by nesting).
  const auto make = [] {
    return doc({para_block(PX("a|b|c", {ctl_start(), ctl_start()})), para_block(PX("d|e|f", {CTL_END, CTL_END}))});
  };
  // B lies wholly inside the range and goes; A is untouched.
  Document d = make();
  ASSERT_TRUE(d.delete_range(Pos::body(0, 4), Pos::body(1, 4)));
  EXPECT_EQ(body_texts(d), std::vector<std::string>{"a|e|f"});
  // Both controls start before the range and end inside it: their ends stay.
  Document e = make();
  ASSERT_TRUE(e.delete_range(Pos::body(0, 8), Pos::body(1, 8)));
  EXPECT_EQ(body_texts(e), std::vector<std::string>{"a|b|||f"});
  EXPECT_EQ(e.body[0].para()->objects.size(), 4u);
  EXPECT_EQ(e.control_ranges(B).size(), 2u);
  EXPECT_TRUE(invariant_breaks(e).empty());
}

TEST(DeleteRange, KeptMarkerFromAVanishingParagraphMovesToTheDeletionPoint) {
  Document d = doc({para_block(PX("a|b", {ctl_start()})), para_block(PX("x|y", {CTL_END})), PB("tail")});
  d.body.make_mut(1).para()->runs[0].props = char_props(R"({"italic":true})");
  ASSERT_TRUE(d.delete_range(Pos::body(0, 4), Pos::body(2, 2)));
  ASSERT_EQ(d.body.size(), 1u);
  EXPECT_EQ(shown(d.body[0].para()->text), "a||il");
  EXPECT_EQ(d.body[0].para()->objects.size(), 2u);
  EXPECT_EQ(d.body[0].para()->props_at(7), char_props(R"({"italic":true})"));
  EXPECT_EQ(d.control_ranges(B).size(), 1u);
}

TEST(DeleteRange, FromBodyIntoATableCellRemovesNothing) {
  Document d = doc({PB("abcd"), TB(T({{{"x1", "x2"}}})), PB("after")});
  EXPECT_EQ(d.delete_range(Pos::body(0, 2), Pos{B, Path{1, 0, 0, 0}, 1}), Pos::body(0, 2));
  EXPECT_EQ(body_texts(d), (std::vector<std::string>{"ab", "1", "x2", "after"}));
}

TEST(DeleteRange, ThroughTheEndOfATableRemovesItAndMerges) {
  Document d = doc({PB("abcd"), TB(T({{{"x1", "x2"}}})), PB("after")});
  EXPECT_EQ(d.delete_range(Pos::body(0, 2), Pos{B, Path{1, 0, 0, 1}, 2}), Pos::body(0, 2));
  EXPECT_EQ(body_texts(d), (std::vector<std::string>{"abafter"}));
  EXPECT_TRUE(invariant_breaks(d).empty());
  Document last = doc({PB("abcd"), TB(T({{{"x1", "x2"}}}))});
  last.ensure_nonempty();
  EXPECT_EQ(last.delete_range(Pos::body(0, 2), Pos{B, Path{1, 0, 0, 1}, 2}), Pos::body(0, 2));
  EXPECT_EQ(body_texts(last), (std::vector<std::string>{"ab"}));
  Document bare = doc({PB("abcd"), TB(T({{{"x1", "x2"}}}))});
  EXPECT_EQ(bare.delete_range(Pos::body(0, 2), Pos{B, Path{1, 0, 0, 1}, 2}), Pos::body(0, 2));
  EXPECT_EQ(body_texts(bare), (std::vector<std::string>{"ab"}));
}

TEST(DeleteRange, FromTheStartOfATableIntoAParagraphAfterIt) {
  Document d = doc({PB("before"), TB(T({{{"x1"}, {"y"}}})), PB("one"), PB("second")});
  EXPECT_EQ(d.delete_range(Pos{B, Path{1, 0, 0, 0}, 0}, Pos::body(3, 3)), Pos::body(1, 0));
  EXPECT_EQ(body_texts(d), (std::vector<std::string>{"before", "ond"}));
  EXPECT_TRUE(invariant_breaks(d).empty());
}

TEST(DeleteRange, BetweenTwoCellsOfOneTable) {
  Document d = doc({TB(T({{{"ab"}, {"cd"}, {"ef"}}})), PB("")});
  EXPECT_EQ(d.delete_range(Pos{B, Path{0, 0, 0, 0}, 1}, Pos{B, Path{0, 0, 2, 0}, 1}), (Pos{B, Path{0, 0, 0, 0}, 1}));
  EXPECT_EQ(body_texts(d), (std::vector<std::string>{"a", "", "f", ""}));
  EXPECT_EQ(d.body.size(), 2u);
}

TEST(DeleteRange, CopiesOnlyTheBlocksItChanges) {
  std::vector<BlockRef> blocks;
  for (int i = 0; i < 200; ++i) blocks.push_back(PB("p" + std::to_string(i)));
  Document d = doc(blocks);
  const Document snap = d;
  ASSERT_TRUE(d.delete_range(Pos::body(10, 1), Pos::body(20, 1)));
  EXPECT_EQ(d.body.size(), 190u);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_TRUE(d.body.same_block(i, snap.body, i));
  for (std::size_t i = 11; i < 190; ++i) EXPECT_TRUE(d.body.same_block(i, snap.body, i + 10));
  EXPECT_EQ(text_at(snap, B, Path{10}), "p10");
}

}  // namespace
