// Document-wide objects: rewriting them, walking them through text boxes,
// drawing ids, media names, bookmarks, permission ranges, custom properties
// and the id rule.
#include <gtest/gtest.h>

#include "util.hpp"

namespace {

using namespace testutil;

const StoryRef B = StoryRef::body();

std::string shape(std::uint32_t story) {
  return R"({"type":"shape","kind":"textBox","w":1,"h":1,"story":)" + std::to_string(story) + "}";
}

TEST(Objects, ObjectsMutCopiesOnlyWhatItChanges) {
  Document d = doc({PB("a"), para_block(PX("|", {R"({"type":"image","media":"m","w":1,"h":1})"}))});
  d.parts.mut()[1] = Part{
      PartKind::Header, BlockList{para_block(PX("|", {R"({"type":"image","media":"h","w":1,"h":1})"})), PB("x")}, {}};
  const Document snap = d;
  d.objects_mut([](const para::InlineObject&) { return false; }, [](para::InlineObject&) {});
  EXPECT_TRUE(d.parts.shares(snap.parts));
  EXPECT_TRUE(d.body.same_block(1, snap.body, 1));
  const auto in_header = [](const para::InlineObject& o) {
    const auto* i = o.as<para::Image>();
    return i != nullptr && i->m.string_at("media") == "h";
  };
  const auto rev = d.parts->at(1).blocks[0].para()->rev;
  d.objects_mut(in_header, [](para::InlineObject& o) { o.as<para::Image>()->m.set_string("media", "h2"); });
  EXPECT_TRUE(d.body.same_block(1, snap.body, 1));
  EXPECT_FALSE(d.parts->at(1).blocks.same_block(0, snap.parts->at(1).blocks, 0));
  EXPECT_TRUE(d.parts->at(1).blocks.same_block(1, snap.parts->at(1).blocks, 1));
  EXPECT_NE(d.parts->at(1).blocks[0].para()->rev, rev);
}

TEST(Objects, WalkObjectsThroughBoxesOnceEach) {
  Document d = doc({para_block(PX("|", {shape(1)}))});
  d.parts.mut()[1] = Part{PartKind::TextBox, BlockList{para_block(PX("|", {shape(2)}))}, {}};
  d.parts.mut()[2] = Part{PartKind::TextBox, BlockList{para_block(PX("|", {shape(1)}))}, {}};
  int visits = 0;
  BoxBudget budget;
  d.walk_objects(d.body, budget, [&](const para::Paragraph&, std::size_t) {
    ++visits;
    return true;
  });
  EXPECT_EQ(visits, 3);  // the body's shape, box 1's, box 2's (box 1 again is refused)
  int shallow = 0;
  BoxBudget b2;
  d.walk_objects(d.body, b2, [&](const para::Paragraph&, std::size_t) {
    ++shallow;
    return false;
  });
  EXPECT_EQ(shallow, 1);
  std::vector<std::size_t> blocks;
  d.objects_in_reading_order_by_block([&](std::size_t b, const para::Paragraph&, std::size_t) {
    blocks.push_back(b);
    return true;
  });
  EXPECT_EQ(blocks, (std::vector<std::size_t>{0, 0, 0}));
}

TEST(Objects, BoxBudget) {
  BoxBudget b;
  EXPECT_TRUE(b.enter(1));
  EXPECT_TRUE(b.enter(2));
  EXPECT_TRUE(b.enter(3));
  EXPECT_TRUE(b.enter(4));
  EXPECT_FALSE(b.enter(5));
  EXPECT_FALSE(b.enter(2));
  b.leave();
  b.leave();
  b.leave();
  for (std::uint32_t i = 0; i < 61; ++i) {
    ASSERT_TRUE(b.enter(100 + i));
    b.leave();
  }
  EXPECT_FALSE(b.enter(999));  // 3 + 61 = 64 nested entries under box 1
  b.leave();
  EXPECT_TRUE(b.enter(7));  // a new outermost box
  EXPECT_TRUE(b.enter(8));
}

TEST(Objects, NextShapeIdUsesTheIdRule) {
  EXPECT_EQ(Document().next_shape_id(), 1u);
  Document d = doc({para_block(PX("|", {R"({"type":"shape","kind":"line","w":1,"h":1,"extra":{"id":5}})"}))});
  d.parts.mut()[1] = Part{PartKind::Footnote,
                          BlockList{para_block(PX("|", {R"({"type":"group","w":1,"h":1,"ch_w":1,"ch_h":1,"children":[
                              {"x":0,"y":0,"obj":{"type":"shape","kind":"line","w":1,"h":1,"extra":{"id":9}}}]})"}))},
                          {}};
  EXPECT_EQ(d.next_shape_id(), 10u);
  Document full =
      doc({para_block(PX("|", {R"({"type":"shape","kind":"line","w":1,"h":1,"extra":{"id":4294967295}})"}))});
  EXPECT_EQ(full.next_shape_id(), 1u);
}

TEST(Objects, Media) {
  Document d;
  EXPECT_EQ(d.add_media("png bytes", "png"), "image1.png");
  EXPECT_EQ(d.add_media("other", ".png"), "image2..png");
  EXPECT_EQ(d.add_media("png bytes", "jpg"), "image1.png");
  Document e;
  e.media.mut().insert("image1.png", std::make_shared<std::string>("a"));
  e.media.mut().insert("image3.png", std::make_shared<std::string>("b"));
  EXPECT_EQ(e.add_media("b", "png"), "image3.png");
  EXPECT_EQ(e.add_media("c", "png"), "image4.png");
}

TEST(Objects, Bookmarks) {
  Document d = doc({para_block(PX("ab|", {R"({"type":"bookmarkStart","name":"_Hidden"})"})),
                    cell_table({para_block(PX("|", {R"({"type":"bookmarkStart","name":"cell"})"}))}), PB("")});
  d.parts.mut()[1] =
      Part{PartKind::Header, BlockList{para_block(PX("|", {R"({"type":"bookmarkStart","name":"h"})"}))}, {}};
  const auto marks = d.bookmarks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0], (std::pair<std::string, Pos>{"_Hidden", Pos::body(0, 2)}));
  EXPECT_EQ(marks[1], (std::pair<std::string, Pos>{"cell", Pos{B, Path{1, 0, 0, 0}, 0}}));
}

TEST(Objects, PermissionRanges) {
  const std::string s1 = R"({"type":"permStart","id":1,"group":"everyone"})";
  const std::string s2 = R"({"type":"permStart","id":2,"editor":"ann"})";
  const std::string e1 = R"({"type":"permEnd","id":1})";
  const std::string e2 = R"({"type":"permEnd","id":2})";
  const std::string e7 = R"({"type":"permEnd","id":7})";
  Document d = doc({para_block(PX("|ab|", {s1, e1})), para_block(PX("||x||", {s1, s2, e1, e2})),
                    para_block(PX("||y|z", {s1, s1, e1, e7}))});
  const auto r = d.perm_ranges();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].start, Pos::body(0, 3));
  EXPECT_EQ(r[0].end, Pos::body(0, 5));
  EXPECT_TRUE(r[0].everyone());
  EXPECT_EQ(r[1].end, Pos::body(1, 7));
  EXPECT_EQ(r[2].editor, "ann");
  EXPECT_EQ(r[2].end, Pos::body(1, 10));
  EXPECT_EQ(r[3].end, d.end_of(B));  // the earlier of two open ranges 1 stays open
  EXPECT_EQ(r[4].end, Pos::body(2, 7));
  Document h = doc({PB("body")});
  h.parts.mut()[1] = Part{PartKind::Header, BlockList{para_block(PX("|", {s1}))}, {}};
  ASSERT_EQ(h.perm_ranges().size(), 1u);
  EXPECT_EQ(h.perm_ranges()[0].end, (Pos{StoryRef::part(1), Path{0}, 3}));
  for (const char* g : {"Everyone", "EVERYONE"}) EXPECT_TRUE((PermRange{g, "", {}, {}, 0}).everyone());
  for (const char* g : {"everyone ", ""}) EXPECT_FALSE((PermRange{g, "", {}, {}, 0}).everyone());
}

TEST(Objects, CustomProperties) {
  Document d;
  d.custom_props.mut().push_back(CustomProp{"client", "i4", "1"});
  d.set_custom_prop("Client", "X");
  ASSERT_EQ(d.custom_props->size(), 1u);
  EXPECT_EQ(d.custom_props->at(0), (CustomProp{"client", "lpwstr", "X"}));
  d.set_custom_prop("Other", "Y");
  EXPECT_EQ(d.custom_props->at(1).name, "Other");
  d.custom_props.mut().push_back(CustomProp{"CLIENT", "lpwstr", "Z"});
  EXPECT_TRUE(d.remove_custom_prop("client"));
  EXPECT_EQ(d.custom_props->size(), 1u);
  EXPECT_FALSE(d.remove_custom_prop("client"));
}

TEST(Objects, FreeId) {
  EXPECT_EQ(free_id({}, 1), 1u);
  EXPECT_EQ(free_id({1, 2, 9}, 1), 10u);
  EXPECT_EQ(free_id({3}, 10), 10u);
  EXPECT_EQ(free_id({1, 2, 0xFFFFFFFFu}, 1), 3u);
  EXPECT_EQ(free_id({0xFFFFFFFFu, 0xFFFFFFFEu}, 0xFFFFFFFEu), std::nullopt);
}

TEST(Objects, StoryHasControls) {
  EXPECT_FALSE(doc({para_block(PX("|", {CTL_END}))}).story_has_controls(B));
  EXPECT_TRUE(doc({cell_table({para_block(PX("|", {ctl_start()}))}), PB("")}).story_has_controls(B));
  EXPECT_FALSE(Document().story_has_controls(StoryRef::part(3)));
}

}  // namespace
