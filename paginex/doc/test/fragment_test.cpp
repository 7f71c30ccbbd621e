// Copy and paste: fragments from ranges, the body and text; the paste merges;
// collecting pieces; text of fragments; the one-equation test.
#include <gtest/gtest.h>

#include "util.hpp"

namespace {

using namespace testutil;

const StoryRef B = StoryRef::body();

std::vector<std::string> texts(const edit::Fragment& f) {
  std::vector<std::string> out;
  for (const Block& b : f.blocks) out.push_back(b.is_para() ? shown(b.para()->text) : "<table>");
  return out;
}

edit::Fragment two(const char* a, const char* b) {
  edit::Fragment f;
  f.blocks.emplace_back(P(a));
  f.blocks.emplace_back(P(b));
  return f;
}

TEST(Fragment, FromText) {
  EXPECT_EQ(texts(edit::Fragment::from_text("")), std::vector<std::string>{""});
  EXPECT_EQ(texts(edit::Fragment::from_text("a\r\nb\r\n")), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(texts(edit::Fragment::from_text("a\r\r")), std::vector<std::string>{"a"});
}

TEST(Fragment, CopyWithinOneList) {
  Document d = doc({para_block(PX("ab|cdef", {R"({"type":"bookmarkStart","name":"m"})"})), PB("ghi")});
  const auto f = d.copy_range(Pos::body(0, 6), Pos::body(0, 2));
  EXPECT_EQ(texts(f), std::vector<std::string>{"|c"});
  EXPECT_EQ(f.blocks[0].para()->objects.size(), 1u);
  EXPECT_EQ(texts(d.copy_range(Pos::body(0, 0), Pos::body(1, 0))), (std::vector<std::string>{"ab|cdef", ""}));
}

TEST(Fragment, AnOffsetInsideACharacterDoesNotCopyTheWholeParagraph) {
  Document d =
      doc({PB("a\xC3\xA9"
              "bc")});
  EXPECT_EQ(texts(d.copy_range(Pos::body(0, 2), Pos::body(0, 4))), std::vector<std::string>{"\xC3\xA9"
                                                                                            "b"});
}

TEST(Fragment, SectionBreakTravelsOnlyWithTheWholeParagraph) {
  Document d = doc({PB("abc"), PB("def")});
  d.body.make_mut(0).para()->section = std::make_unique<section::SectionProps>(section::SectionProps::letter());
  EXPECT_TRUE(d.copy_range(Pos::body(0, 1), Pos::body(0, 3)).blocks[0].para()->section);
  EXPECT_FALSE(d.copy_range(Pos::body(0, 1), Pos::body(0, 2)).blocks[0].para()->section);
  EXPECT_TRUE(d.copy_range(Pos::body(0, 1), Pos::body(1, 1)).blocks[0].para()->section);
}

TEST(Fragment, CopyAcrossListsIsFlat) {
  Document d = doc({PB("abc"), TB(T({{{"x", "y"}}})), PB("z")});
  const auto f = d.copy_range(Pos::body(0, 1), Pos{B, Path{1, 0, 0, 1}, 1});
  EXPECT_EQ(texts(f), (std::vector<std::string>{"bc", "x", "y"}));
  EXPECT_TRUE(d.copy_range(Pos::body(0, 1), Pos{StoryRef::part(1), Path{0}, 0}).blocks.empty());
}

TEST(Fragment, CopyBalancesControls) {
  Document d = doc({para_block(PX("a|b|c", {ctl_start(), CTL_END}))});
  EXPECT_EQ(texts(d.copy_range(Pos::body(0, 0), Pos::body(0, 5))), std::vector<std::string>{"ab"});
  EXPECT_EQ(texts(d.copy_range(Pos::body(0, 0), Pos::body(0, 9))), std::vector<std::string>{"a|b|c"});
  EXPECT_EQ(texts(d.copy_range(Pos::body(0, 4), Pos::body(0, 9))), std::vector<std::string>{"bc"});
}

TEST(Fragment, PasteOneParagraph) {
  Document d = doc({para_block(para::Paragraph::styled(P("abcdef"), "Own"))});
  edit::Fragment f;
  f.blocks.emplace_back(para::Paragraph::styled(P("xyz"), "Other"));
  EXPECT_EQ(d.insert_fragment(Pos::body(0, 3), f), Pos::body(0, 6));
  EXPECT_EQ(body_texts(d), std::vector<std::string>{"abcxyzdef"});
  EXPECT_EQ(d.body[0].para()->props.style(), "Own");
}

TEST(Fragment, PasteTwoParagraphs) {
  for (bool target_styled : {false, true}) {
    Document d = doc({target_styled ? para_block(para::Paragraph::styled(P("xy"), "T")) : PB("xy")});
    edit::Fragment f;
    f.blocks.emplace_back(para::Paragraph::styled(P("A"), "SA"));
    f.blocks.emplace_back(para::Paragraph::styled(P("B"), "SB"));
    EXPECT_EQ(d.insert_fragment(Pos::body(0, 1), f), Pos::body(1, 1));
    EXPECT_EQ(body_texts(d), (std::vector<std::string>{"xA", "By"}));
    EXPECT_EQ(d.body[0].para()->props.style(), target_styled ? "T" : "SA");
    EXPECT_EQ(d.body[1].para()->props.style(), "SB");
  }
}

TEST(Fragment, PasteATable) {
  Document d = doc({PB("xy")});
  edit::Fragment f;
  f.blocks.emplace_back(T({{{"t"}}}));
  EXPECT_EQ(d.insert_fragment(Pos::body(0, 1), f), Pos::body(2, 0));
  EXPECT_EQ(body_texts(d), (std::vector<std::string>{"x", "t", "y"}));
  EXPECT_TRUE(d.body[1].is_table());
}

TEST(Fragment, PasteKeepsTheTargetsSectionBreak) {
  Document d = doc({PB("xy"), PB("z")});
  d.body.make_mut(0).para()->section = std::make_unique<section::SectionProps>(section::SectionProps::letter());
  ASSERT_TRUE(d.insert_fragment(Pos::body(0, 1), two("A", "B")));
  EXPECT_FALSE(d.body[0].para()->section);
  EXPECT_TRUE(d.body[1].para()->section);
}

TEST(Fragment, EmptyFragmentAndBadPositions) {
  Document d = doc({PB("\xC3\xA9")});
  EXPECT_EQ(d.insert_fragment(Pos::body(7, 7), edit::Fragment{}), Pos::body(7, 7));
  EXPECT_EQ(err(d.insert_fragment(Pos::body(7, 0), two("a", "b")).error()), "no paragraph at 7");
  const Document snap = d;
  EXPECT_EQ(err(d.insert_fragment(Pos::body(0, 1), two("a", "b")).error()),
            "offset 1 is not a character boundary in the paragraph");
  EXPECT_TRUE(d.body.same_block(0, snap.body, 0));
}

TEST(Fragment, ARefusedPasteAdoptsNoTextBox) {
  Document d = doc({PB("\xC3\xA9")});
  edit::Fragment f;
  f.blocks.emplace_back(PX("|", {R"({"type":"shape","kind":"textBox","w":1,"h":1,"story":1})"}));
  f.parts[1] = Part{PartKind::TextBox, BlockList{PB("inside")}, {}};
  ASSERT_FALSE(d.insert_fragment(Pos::body(0, 1), f));
  EXPECT_TRUE(d.parts->empty());
  ASSERT_TRUE(d.insert_fragment(Pos::body(0, 2), f));
  ASSERT_EQ(d.parts->size(), 1u);
  const std::uint32_t id = d.parts->begin()->first;
  EXPECT_EQ(d.body[0].para()->objects[0].text_boxes(), std::vector<std::uint32_t>{id});
}

TEST(Fragment, PasteRefusesNestingBeyondTheBounds) {
  BlockRef t = PB("x");
  for (int i = 0; i < 16; ++i) t = cell_table({t, PB("")});
  Document d = doc({cell_table({PB("in a cell")}), PB("")});
  edit::Fragment f;
  f.blocks.push_back(*t);
  auto r = d.insert_fragment(Pos{B, Path{0, 0, 0, 0}, 1}, f);
  ASSERT_FALSE(r);
  EXPECT_EQ(err(r.error()), "tables nest deeper than 16 levels");
  EXPECT_TRUE(d.insert_fragment(Pos::body(1, 0), f));
}

TEST(Fragment, AppendPiece) {
  edit::Fragment spike;
  edit::Fragment a;
  a.blocks.emplace_back(P("a"));
  spike.append_piece(a);
  EXPECT_EQ(texts(spike), (std::vector<std::string>{"a", ""}));
  edit::Fragment b;
  b.blocks.emplace_back(P("b"));
  spike.append_piece(b);
  EXPECT_EQ(texts(spike), (std::vector<std::string>{"a", "b", ""}));
  spike.append_piece(edit::Fragment{});
  EXPECT_EQ(spike.blocks.size(), 3u);
}

TEST(Fragment, AppendPieceGivesFreshStoryIds) {
  edit::Fragment spike;
  spike.parts[0xFFFFFFFFu] = Part{PartKind::TextBox, BlockList{PB("old")}, {}};
  edit::Fragment piece;
  piece.blocks.emplace_back(PX("|", {R"({"type":"shape","kind":"textBox","w":1,"h":1,"story":7})"}));
  piece.parts[7] = Part{PartKind::TextBox, BlockList{PB("new")}, {}};
  spike.append_piece(piece);
  ASSERT_EQ(spike.parts.size(), 2u);
  EXPECT_EQ(spike.parts.at(0xFFFFFFFFu).blocks[0].para()->text, "old");
  const std::uint32_t id = spike.blocks[0].para()->objects[0].text_boxes().at(0);
  EXPECT_NE(id, 0xFFFFFFFFu);
  EXPECT_EQ(spike.parts.at(id).blocks[0].para()->text, "new");
}

TEST(Fragment, Texts) {
  edit::Fragment f;
  f.blocks.emplace_back(P("a"));
  f.blocks.emplace_back(T({{{"x"}, {"y"}}}));
  f.blocks.emplace_back(PX("|", {R"({"type":"field","instr":"X","result":"r"})"}));
  EXPECT_EQ(f.plain_text(), "a\nx\ty\nr");
  para::Paragraph sym = P("a");
  sym.runs[0].props = char_props(R"({"font":"Symbol"})");
  edit::Fragment g;
  g.blocks.emplace_back(sym);
  EXPECT_EQ(g.plain_text(), "a");
  EXPECT_EQ(g.clipboard_text(), "\xCE\xB1");
}

TEST(Fragment, SoleEquation) {
  const std::string eq = R"({"type":"equation","linear":"x^2","display":true})";
  edit::Fragment f;
  f.blocks.emplace_back(PX(" |\t", {eq}));
  f.blocks.emplace_back(P(" "));
  EXPECT_EQ(f.sole_equation(), (std::pair<std::string, bool>{"x^2", true}));
  edit::Fragment letter = f;
  letter.blocks.emplace_back(P("a"));
  EXPECT_EQ(letter.sole_equation(), std::nullopt);
  edit::Fragment twice;
  twice.blocks.emplace_back(PX("||", {eq, eq}));
  EXPECT_EQ(twice.sole_equation(), std::nullopt);
  edit::Fragment table = f;
  table.blocks.emplace_back(T({{{}}}));
  EXPECT_EQ(table.sole_equation(), std::nullopt);
  edit::Fragment other;
  other.blocks.emplace_back(PX("|", {R"({"type":"fieldEnd"})"}));
  EXPECT_EQ(other.sole_equation(), std::nullopt);
}

TEST(Fragment, CopyAndPasteBackGivesTheSameText) {
  Document d = doc({PB("one two"), TB(T({{{"a"}, {"b"}}})), PB("three")});
  const std::string before = body_text(d);
  const auto f = d.body_fragment();
  Document e;
  ASSERT_TRUE(e.insert_fragment(Pos::body(0, 0), f));
  EXPECT_EQ(body_text(e), before);
  EXPECT_TRUE(invariant_breaks(e).empty());
}

}  // namespace
