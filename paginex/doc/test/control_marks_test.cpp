// Content-control marks: events, pairing, orphans and their repair, control
// ranges and the queries over them.
#include <gtest/gtest.h>

#include "paginex/doc/control_marks.hpp"
#include "util.hpp"

namespace {

using namespace testutil;
using control::ControlEvent;

const StoryRef B = StoryRef::body();

std::vector<ControlEvent> events(std::initializer_list<char> kinds) {
  std::vector<ControlEvent> out;
  for (char k : kinds) {
    ControlEvent e;
    e.kind = k == 'S' ? ControlEvent::Kind::Start : (k == 'O' ? ControlEvent::Kind::Open : ControlEvent::Kind::End);
    out.push_back(e);
  }
  return out;
}

using Pair = std::tuple<std::size_t, std::size_t, std::size_t>;

TEST(ControlMarks, PairingByNesting) {
  auto p = control::pair_events(events({'S', 'S', 'E', 'E'}));
  EXPECT_EQ(p.pairs, (std::vector<Pair>{{1, 2, 1}, {0, 3, 0}}));
  EXPECT_TRUE(p.unmatched.empty());
  p = control::pair_events(events({'E', 'S', 'S', 'E', 'E', 'S'}));
  EXPECT_EQ(p.unmatched, (std::vector<std::size_t>{0, 5}));
  p = control::pair_events(events({'S', 'S', 'E'}));
  EXPECT_EQ(p.unmatched, std::vector<std::size_t>{0});
}

TEST(ControlMarks, TableMarksTakePart) {
  table::Table t = T({{{"x"}}});
  t.controls.open = {control::ContentControl{raw::Object::parse(R"({"tag":"A"})")},
                     control::ContentControl{raw::Object::parse(R"({"tag":"B"})")}};
  t.controls.close = 2;
  const BlockList l{TB(t), PB("")};
  const auto ev = control::control_events(l);
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(control::pair_events(ev).pairs, (std::vector<Pair>{{1, 2, 1}, {0, 3, 0}}));
  table::Table many = T({{{"x"}}});
  many.controls.close = 20000;
  EXPECT_EQ(control::control_events(BlockList{TB(many)}).size(), 10000u);
  table::Table closer = T({{{"x"}}});
  closer.controls.close = 1;
  const BlockList mixed{para_block(PX("|a", {ctl_start(true)})), TB(closer), PB("")};
  EXPECT_EQ(control::pair_events(control::control_events(mixed)).pairs.size(), 1u);
}

TEST(ControlMarks, BalanceRemovesOrphansOnly) {
  std::vector<Block> blocks{Block(PX("|ab|", {ctl_start(), ctl_start()}))};
  control::balance_blocks(blocks);
  EXPECT_EQ(blocks[0].para()->text, "ab");
  EXPECT_TRUE(blocks[0].para()->objects.empty());
  table::Table t = T({{{"x"}}});
  t.controls.open = {control::ContentControl{}};
  t.controls.close = 1;
  table::Table lone = T({{{"y"}}});
  lone.controls.close = 1;
  std::vector<Block> tables{Block(t), Block(lone)};
  control::balance_blocks(tables);
  EXPECT_EQ(tables[0].table()->controls.open.size(), 1u);
  EXPECT_EQ(tables[0].table()->controls.close, 1u);
  EXPECT_EQ(tables[1].table()->controls.close, 0u);
  std::vector<Block> sound{Block(PX("|a|", {ctl_start(), CTL_END}))};
  const auto rev = sound[0].para()->rev;
  control::balance_blocks(sound);
  EXPECT_EQ(sound[0].para()->rev, rev);
}

TEST(ControlMarks, WalkControlsOrder) {
  table::Table t = T({{{"x"}}});
  t.controls.open = {control::ContentControl{raw::Object::parse(R"({"tag":"table"})")}};
  t.rows[0].controls.open = {control::ContentControl{raw::Object::parse(R"({"tag":"row"})")}};
  t.rows[0].cells[0].controls.open = {control::ContentControl{raw::Object::parse(R"({"tag":"cell"})")}};
  t.rows[0].cells[0].blocks = BlockList{para_block(PX("|", {R"({"type":"controlStart","control":{"tag":"inner"}})"}))};
  std::vector<std::string> tags;
  control::walk_controls(BlockList{TB(t)},
                         [&](const control::ContentControl& c) { tags.push_back(*c.members.string_at("tag")); });
  EXPECT_EQ(tags, (std::vector<std::string>{"table", "row", "cell", "inner"}));
}

TEST(ControlMarks, RangesAndContainment) {
  const Document d = doc({para_block(PX("a|bc|", {ctl_start(), CTL_END}))});
  const auto ranges = d.control_ranges(B);
  ASSERT_EQ(ranges.size(), 1u);
  for (std::size_t off : {4u, 5u, 6u}) EXPECT_TRUE(ranges[0].contains(Pos::body(0, off))) << off;
  for (std::size_t off : {1u, 9u}) EXPECT_FALSE(ranges[0].contains(Pos::body(0, off))) << off;
  EXPECT_TRUE(d.control_ranges(StoryRef::part(4)).empty());
  EXPECT_EQ(d.control_at(Pos{StoryRef::part(4), Path{0}, 0}), std::nullopt);
}

TEST(ControlMarks, InnermostControl) {
  // A: [0]@0 .. [0]@12; B nested: [0]@4 .. [0]@8.
  const Document d =
      doc({para_block(PX("|x|y|z|", {R"({"type":"controlStart","control":{"tag":"A"}})",
                                     R"({"type":"controlStart","control":{"tag":"B"}})", CTL_END, CTL_END}))});
  const auto ranges = d.control_ranges(B);
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].control.members.string_at("tag"), "B");
  EXPECT_EQ(d.control_at(Pos::body(0, 7))->control.members.string_at("tag"), "B");
  EXPECT_EQ(d.control_at(Pos::body(0, 3))->control.members.string_at("tag"), "A");
  EXPECT_EQ(d.control_at(Pos::body(0, 0)), std::nullopt);
}

TEST(ControlMarks, TypingPosition) {
  const Document d =
      doc({para_block(PX("||ab", {ctl_start(true), ctl_start(true)})), para_block(PX("cd||", {CTL_END, CTL_END})),
           para_block(PX("|ef", {ctl_start()})), para_block(PX("|", {CTL_END}))});
  EXPECT_EQ(d.typing_pos(Pos::body(0, 0)), Pos::body(0, 6));
  EXPECT_EQ(d.typing_pos(Pos::body(0, 3)), Pos::body(0, 6));
  EXPECT_EQ(d.typing_pos(Pos::body(1, 8)), Pos::body(1, 2));
  EXPECT_EQ(d.typing_pos(Pos::body(2, 0)), Pos::body(2, 0));
}

TEST(ControlMarks, ControlMutRenewsTheStamp) {
  Document d = doc({para_block(PX("a|b|", {ctl_start(), CTL_END}))});
  const auto rev = d.body[0].para()->rev;
  EXPECT_EQ(d.control_mut(Pos::body(0, 0)), nullptr);
  EXPECT_NE(d.body[0].para()->rev, rev);
  control::ContentControl* c = d.control_mut(Pos::body(0, 1));
  ASSERT_NE(c, nullptr);
  c->members.set_string("tag", "changed");
  EXPECT_EQ(d.control_ranges(B)[0].control.members.string_at("tag"), "changed");
}

TEST(ControlMarks, ControlText) {
  const Document d = doc({para_block(PX("|ab", {ctl_start(true)})), PB(""),
                          para_block(PX("c|d|", {R"({"type":"field","instr":"X","result":"R"})", CTL_END}))});
  const auto ranges = d.control_ranges(B);
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(d.control_text(ranges[0]), "ab\n\ncRd");
  const Document pic =
      doc({para_block(PX("|x|y|", {ctl_start(), R"({"type":"image","media":"m","w":1,"h":1})", CTL_END}))});
  EXPECT_EQ(pic.control_text(pic.control_ranges(B)[0]), "xy");
}

TEST(ControlMarks, FillableControls) {
  auto locked = [](const char* lock) {
    return std::string(R"({"type":"controlStart","control":{"lock":")") + lock + "\"}}";
  };
  Document d =
      doc({para_block(PX("|a||b||c||d|", {locked("unlocked"), CTL_END, locked("sdtLocked"), CTL_END,
                                          locked("contentLocked"), CTL_END, locked("sdtContentLocked"), CTL_END}))});
  d.parts.mut()[1] = Part{PartKind::Header, BlockList{para_block(PX("|h|", {ctl_start(), CTL_END}))}, {}};
  EXPECT_EQ(d.fillable_controls(), 3u);
}

}  // namespace
