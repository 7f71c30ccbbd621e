// Secondary stories: part ids, note conversion, note options, counted
// stories, and text boxes (chains, sizes, anchors, pruning, notes inside,
// adoption on paste).
#include <gtest/gtest.h>

#include "util.hpp"

namespace {

using namespace testutil;

const StoryRef B = StoryRef::body();

std::string shape(std::uint32_t story, float w = 10, float h = 5) {
  return R"({"type":"shape","kind":"textBox","w":)" + std::to_string(w) + R"(,"h":)" + std::to_string(h) +
         R"(,"story":)" + std::to_string(story) + "}";
}
std::string note(std::uint32_t id, const char* kind = "footnote") {
  return std::string(R"({"type":"noteRef","kind":")") + kind + R"(","id":)" + std::to_string(id) + "}";
}

Part box(std::vector<BlockRef> blocks, std::optional<std::uint32_t> next = std::nullopt) {
  Part p{PartKind::TextBox, BlockList(std::move(blocks)), {}};
  p.body.next = next;
  return p;
}

TEST(Stories, PartIds) {
  struct Case {
    std::vector<std::uint32_t> ids;
    std::uint32_t want;
  };
  const Case cases[] = {{{}, 1}, {{1, 5}, 6}, {{0}, 1}, {{7, 0xFFFFFFFFu}, 1}, {{1, 2, 3, 0xFFFFFFFFu}, 4}};
  for (const auto& c : cases) {
    Document d;
    for (std::uint32_t id : c.ids) d.parts.mut()[id] = Part{PartKind::Header, BlockList{PB("")}, {}};
    EXPECT_EQ(d.add_part(PartKind::Footer, BlockList{}), c.want);
  }
  Document d;
  const std::uint32_t id = *d.try_add_part(PartKind::Comment, BlockList{});
  EXPECT_EQ(d.parts->at(id).blocks.size(), 1u);
  EXPECT_TRUE(d.parts->at(id).body.is_default());
}

TEST(Stories, ConvertFootnotesToEndnotes) {
  para::Paragraph body_para = PX("see|and", {note(3)});
  body_para.runs.clear();
  body_para.runs = {para::Run{3, {}}, para::Run{3, char_props(R"({"style":"FootnoteReference"})")}, para::Run{3, {}}};
  Document d = doc({para_block(body_para), PB("untouched")});
  para::Paragraph in_note = PX("|text", {note(3)});
  in_note.props = para_props(R"({"style":"FootnoteText"})");
  d.parts.mut()[3] = Part{
      PartKind::Footnote, BlockList{para_block(in_note), para_block(para::Paragraph::styled(P("n"), "Normal"))}, {}};
  const Document snap = d;
  EXPECT_EQ(d.convert_notes(false, false), 0u);
  EXPECT_EQ(d.convert_notes(false, true), 0u);
  EXPECT_TRUE(d.body.same_block(0, snap.body, 0));
  EXPECT_EQ(d.convert_notes(true, false), 1u);
  const para::Paragraph& p = *d.body[0].para();
  EXPECT_EQ(p.objects[0].as<para::NoteRef>()->kind, para::NoteKind::Endnote);
  EXPECT_EQ(p.runs[1].props.style(), "EndnoteReference");
  EXPECT_TRUE(d.body.same_block(1, snap.body, 1));
  EXPECT_EQ(d.parts->at(3).kind, PartKind::Endnote);
  EXPECT_EQ(d.parts->at(3).blocks[0].para()->props.style(), "EndnoteText");
  EXPECT_EQ(d.parts->at(3).blocks[1].para()->props.style(), "Normal");
  EXPECT_EQ(d.parts->at(3).blocks[0].para()->objects[0].as<para::NoteRef>()->kind, para::NoteKind::Endnote);
  EXPECT_EQ(d.convert_notes(true, true), 1u);
  EXPECT_EQ(d.parts->at(3).kind, PartKind::Footnote);
}

TEST(Stories, ARunHoldingAReferenceAndTextIsRestyledWhole) {
  para::Paragraph p = PX("ab|", {note(1)});
  p.runs = {para::Run{1, char_props(R"({"style":"FootnoteReference"})")},
            para::Run{4, char_props(R"({"style":"FootnoteReference","bold":true})")}};
  Document d = doc({para_block(p)});
  d.parts.mut()[1] = Part{PartKind::Footnote, BlockList{PB("n")}, {}};
  d.convert_notes(true, false);
  EXPECT_EQ(d.body[0].para()->runs[0].props.style(), "FootnoteReference");
  EXPECT_EQ(d.body[0].para()->runs[1].props.style(), "EndnoteReference");
}

TEST(Stories, NoteOptions) {
  Document d;
  section::SectionProps s = section::SectionProps::letter();
  s.set_footnote_pr(section::NoteProps{section::NotePos::SectEnd, std::nullopt, 0u, std::nullopt});
  auto o = d.note_options(s, false);
  EXPECT_EQ(o.pos, section::NotePos::PageBottom);
  EXPECT_EQ(o.num_start, 1u);
  EXPECT_EQ(o.num_restart, section::NoteRestart::Continuous);
  EXPECT_EQ(o.num_fmt.name, "decimal");
  auto e = d.note_options(s, true);
  EXPECT_EQ(e.pos, section::NotePos::DocEnd);
  EXPECT_EQ(e.num_fmt.name, "lowerRoman");
  s.set_endnote_pr(section::NoteProps{std::nullopt, section::NumFormat{"upperLetter"}, 40000u, std::nullopt});
  e = d.note_options(s, true);
  EXPECT_EQ(e.num_start, 32767u);
  EXPECT_EQ(e.num_fmt.name, "upperLetter");
}

TEST(Stories, CountedStoriesFollowNotesAndBoxes) {
  Document d = doc({para_block(PX("|x|", {note(2), shape(4)}))});
  d.parts.mut()[1] = Part{PartKind::Header, BlockList{para_block(PX("|", {note(5)}))}, {}};
  d.parts.mut()[2] = Part{PartKind::Footnote, BlockList{PB("n")}, {}};
  d.parts.mut()[4] = box({para_block(PX("|", {note(6, "endnote")}))});
  d.parts.mut()[5] = Part{PartKind::Footnote, BlockList{PB("only from a header")}, {}};
  d.parts.mut()[6] = Part{PartKind::Endnote, BlockList{PB("e")}, {}};
  EXPECT_EQ(d.counted_stories(), (std::vector<StoryRef>{B, StoryRef::part(2), StoryRef::part(4), StoryRef::part(6)}));
}

TEST(Stories, Chains) {
  struct Case {
    std::vector<std::pair<std::uint32_t, std::optional<std::uint32_t>>> boxes;
    std::vector<std::vector<std::uint32_t>> want;
  };
  const Case cases[] = {
      {{{1, 2}, {2, 3}, {3, std::nullopt}}, {{1, 2, 3}}}, {{{1, 1}}, {}},         {{{1, 9}}, {}},
      {{{1, 2}, {2, std::nullopt}, {3, 2}}, {{1, 2}}},    {{{1, 2}, {2, 1}}, {}},
  };
  for (const auto& c : cases) {
    Document d;
    for (const auto& [id, next] : c.boxes) d.parts.mut()[id] = box({PB("")}, next);
    EXPECT_EQ(d.text_box_chains(), c.want);
  }
  Document d;
  d.parts.mut()[9] = Part{PartKind::Footnote, BlockList{PB("")}, {}};
  d.parts.mut()[1] = box({PB("")}, 9);
  EXPECT_TRUE(d.text_box_chains().empty());
  Document row;
  for (std::uint32_t i = 1; i <= 300; ++i)
    row.parts.mut()[i] = box({PB("")}, i < 300 ? std::optional(i + 1) : std::nullopt);
  const auto chains = row.text_box_chains();
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0].size(), 256u);
  EXPECT_EQ(row.text_box_chain(257), std::nullopt);
  EXPECT_EQ(row.text_box_chain(3)->front(), 1u);
}

TEST(Stories, SizesAndAnchors) {
  Document d = doc({PB("x"), PB("y"), para_block(PX("abcdefghi|", {shape(4, 30, 20)}))});
  d.parts.mut()[1] = Part{PartKind::Header, BlockList{para_block(PX("|", {shape(4, 99, 99)}))}, {}};
  d.parts.mut()[4] = box({PB("in")});
  d.parts.mut()[5] = box({para_block(PX("|", {shape(5)}))});
  const auto sizes = d.text_box_sizes({4, 7});
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes.at(4), (std::pair<float, float>{30, 20}));
  EXPECT_EQ(d.text_box_anchor(4), (Pos{B, Path{2}, 12}));
  EXPECT_EQ(d.text_box_anchor(5), std::nullopt);
  const auto g = object(R"({"type":"group","w":10,"h":10,"ch_w":20,"ch_h":20,
      "children":[{"x":0,"y":0,"obj":{"type":"shape","kind":"textBox","w":8,"h":6,"story":7}}]})");
  Document e = doc({para_block([&] {
    para::Paragraph p;
    p.text = std::string(para::OBJ);
    p.objects.push_back(g);
    p.normalize();
    return p;
  }())});
  EXPECT_EQ(e.text_box_sizes({7}).at(7), (std::pair<float, float>{4, 3}));
}

TEST(Stories, Prune) {
  EXPECT_EQ(Document().prune_text_boxes(), 0u);
  Document d = doc({PB("no shapes")});
  d.parts.mut()[1] = Part{PartKind::Header, BlockList{para_block(PX("|", {shape(2)}))}, {}};
  d.parts.mut()[2] = box({PB("shown from a header")}, 4);
  d.parts.mut()[3] = box({para_block(PX("|", {shape(4)}))});
  d.parts.mut()[4] = box({PB("shown only from a removed box")});
  EXPECT_EQ(d.prune_text_boxes(), 2u);
  EXPECT_EQ(d.parts->size(), 2u);
  EXPECT_EQ(d.parts->at(2).body.next, std::nullopt);
}

TEST(Stories, NotesInTextBoxes) {
  Document d;
  d.parts.mut()[1] = box({para_block(PX("|", {shape(2)}))});
  d.parts.mut()[2] = box({para_block(PX("||", {note(4), shape(1)}))});
  d.parts.mut()[4] = Part{PartKind::Footnote, BlockList{PB("")}, {}};
  d.parts.mut()[5] = box({para_block(PX("||", {note(8), shape(5)}))});
  EXPECT_EQ(d.notes_in_text_box(1), std::vector<std::uint32_t>{4});
  EXPECT_TRUE(d.notes_in_text_box(4).empty());
  EXPECT_EQ(d.notes_in_text_box(5), std::vector<std::uint32_t>{8});
}

TEST(Stories, Insets) {
  EXPECT_EQ(TextBody{}.insets_pt(), (std::array<float, 4>{7.2f, 3.6f, 7.2f, 3.6f}));
  TextBody b;
  b.inset = std::array<std::uint32_t, 4>{91440, 0, 30000000, 12700};
  EXPECT_EQ(b.insets_pt(), (std::array<float, 4>{7.2f, 0.0f, 1584.0f, 1.0f}));
}

TEST(Stories, PastedTextBoxesGetStoriesOfTheirOwn) {
  Document d = doc({PB("target")});
  d.parts.mut()[1] = box({PB("box text")}, 2);
  d.parts.mut()[1].body.auto_fit = true;
  d.parts.mut()[2] = box({PB("")});
  edit::Fragment f;
  f.blocks.emplace_back(PX("|", {shape(1)}));
  ASSERT_TRUE(d.insert_fragment(Pos::body(0, 0), f));
  ASSERT_EQ(d.parts->size(), 3u);
  const std::uint32_t id = d.body[0].para()->objects[0].text_boxes().at(0);
  EXPECT_EQ(id, 3u);
  EXPECT_TRUE(d.parts->at(3).body.auto_fit);
  EXPECT_EQ(d.parts->at(3).body.next, std::nullopt);
  EXPECT_EQ(d.parts->at(3).blocks[0].para()->text, "box text");
}

TEST(Stories, AdoptionStopsAtEightLevels) {
  Document d = doc({PB("")});
  edit::Fragment f;
  f.blocks.emplace_back(PX("|", {shape(1)}));
  for (std::uint32_t i = 1; i <= 9; ++i) {
    f.parts[i] = i < 9 ? box({para_block(PX("|", {shape(i + 1)}))}) : box({PB("innermost")});
  }
  ASSERT_TRUE(d.insert_fragment(Pos::body(0, 0), f));
  EXPECT_EQ(d.parts->size(), 8u);
  std::size_t cleared = 0;
  for (const auto& [id, part] : *d.parts) {
    const auto& objs = part.blocks[0].para()->objects;
    if (!objs.empty() && objs[0].text_boxes().empty()) ++cleared;
  }
  EXPECT_EQ(cleared, 1u);
}

}  // namespace
