// Positions, paths and navigation: order, resolution with copy-on-write,
// sections, paragraph lists, neighbours, clamping and the JSON forms.
#include <gtest/gtest.h>

#include "util.hpp"

namespace {

using namespace testutil;

// A body nesting tables `levels` deep, the innermost cell holding "deep".
Document nested(std::size_t levels) {
  BlockRef inner = PB("deep");
  for (std::size_t i = 0; i < levels; ++i) inner = cell_table({inner, PB("")});
  return doc({inner, PB("")});
}

TEST(Navigate, OrderOfPositions) {
  const StoryRef B = StoryRef::body();
  EXPECT_LT((Pos{B, Path{5}, 0}), (Pos{StoryRef::part(0), Path{0}, 0}));
  EXPECT_LT((Pos{B, Path{1}, 9}), (Pos{B, Path{1, 0, 0, 0}, 0}));
  EXPECT_LT((Pos{B, Path{1, 0, 0, 0}, 0}), (Pos{B, Path{2}, 0}));
  EXPECT_LT((Pos{B, Path{2}, 1}), (Pos{B, Path{2}, 2}));
  const Pos a{B, Path{1}, 3};
  const Pos b{B, Path{1}, 3};
  const auto [x, y] = edit::order(a, b);
  EXPECT_EQ(&paginex_doc::min(a, b), &a);
  EXPECT_EQ(&paginex_doc::max(a, b), &b);
  EXPECT_EQ(x, a);
  EXPECT_EQ(y, b);
  const std::vector<Path> sorted{Path{0}, Path{1, 0, 0, 0}, Path{1, 0, 1, 0}, Path{1, 1, 0, 0}, Path{2}};
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
}

TEST(Navigate, ResolutionAndItsErrors) {
  Document d = doc({PB("a"), TB(T({{{"x"}, {"y"}}})), PB("b")});
  const StoryRef B = StoryRef::body();
  EXPECT_EQ(d.para(B, Path{})->text, "a");
  EXPECT_EQ(d.para(B, Path{1, 0, 1, 0})->text, "y");
  EXPECT_EQ(d.para(B, Path{1, 0}), nullptr);
  EXPECT_EQ(d.para(B, Path{1, 0, 0}), nullptr);
  EXPECT_EQ(d.table(B, Path{0}), nullptr);
  struct Case {
    StoryRef s;
    Path p;
    bool table;
    std::string want;
  };
  const Case cases[] = {
      {B, Path{1, 0}, false, "no paragraph at 1/0"},
      {B, Path{1}, false, "no paragraph at 1"},
      {B, Path{0}, true, "no paragraph at 0"},
      {B, Path{1, 0, 5, 0}, false, "no paragraph at 1/0/5/0"},
      {B, Path{9}, false, "no paragraph at 9"},
      {StoryRef::part(9), Path{0}, false, "no story Part(9)"},
      {StoryRef::part(9), Path{1, 0}, false, "no paragraph at 1/0"},
  };
  for (const auto& c : cases) {
    const std::string got = c.table ? err(d.table_mut(c.s, c.p).error()) : err(d.para_mut(c.s, c.p).error());
    EXPECT_EQ(got, c.want) << c.p.display();
  }
}

TEST(Navigate, MutableResolutionUnsharesOnlyThePath) {
  Document d = doc({PB("a"), TB(T({{{"x"}, {"y"}}})), PB("b")});
  const Document snap = d;
  ASSERT_TRUE(d.para_mut(StoryRef::body(), Path{1, 0, 1, 0}).has_value());
  EXPECT_TRUE(d.body.same_block(0, snap.body, 0));
  EXPECT_FALSE(d.body.same_block(1, snap.body, 1));
  EXPECT_TRUE(d.body.same_block(2, snap.body, 2));
  const auto& cells = d.body[1].table()->rows[0].cells;
  const auto& old_cells = snap.body[1].table()->rows[0].cells;
  EXPECT_TRUE(cells[0].blocks.same_block(0, old_cells[0].blocks, 0));
  EXPECT_FALSE(cells[1].blocks.same_block(0, old_cells[1].blocks, 0));
}

TEST(Navigate, Sections) {
  Document d = doc({PB("a"), PB("b"), PB("c")});
  ASSERT_EQ(d.sections().size(), 1u);
  EXPECT_EQ(d.section_index_of(10), 0u);
  EXPECT_EQ(&d.section_mut(10), &*d.last_section);
  d.body.make_mut(0).para()->section = std::make_unique<section::SectionProps>(section::SectionProps::letter());
  const auto s = d.sections();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].end, 0u);
  EXPECT_EQ(s[1].end, 2u);
  EXPECT_EQ(d.section_index_of(0), 0u);
  EXPECT_EQ(d.section_index_of(1), 1u);
  EXPECT_EQ(&d.section_mut(0), d.body[0].para()->section.get());
}

TEST(Navigate, ParagraphListsAndRanges) {
  const Document d = doc({PB("a"), TB(T({{{"x"}, {"y", "z"}}, {{"w"}, {"v"}}})), PB("b"), PB("c")});
  const StoryRef B = StoryRef::body();
  const std::vector<Path> all{Path{0},          Path{1, 0, 0, 0}, Path{1, 0, 1, 0}, Path{1, 0, 1, 1},
                              Path{1, 1, 0, 0}, Path{1, 1, 1, 0}, Path{2},          Path{3}};
  EXPECT_EQ(d.para_paths(B), all);
  EXPECT_EQ(d.paths_between(Pos{B, Path{1, 0, 1, 0}, 0}, Pos{B, Path{1, 1, 0, 0}, 0}),
            (std::vector<Path>{Path{1, 0, 1, 0}, Path{1, 0, 1, 1}, Path{1, 1, 0, 0}}));
  // A bound that is a table's own path: included as start, excluded as end.
  EXPECT_EQ(d.paths_between(Pos{B, Path{1}, 0}, Pos{B, Path{2}, 0}).size(), 6u);
  EXPECT_EQ(d.paths_between(Pos{B, Path{0}, 0}, Pos{B, Path{1}, 0}), std::vector<Path>{Path{0}});
  EXPECT_TRUE(d.paths_between(Pos{B, Path{0}, 0}, Pos{StoryRef::part(1), Path{0}, 0}).empty());
  const Document flat = doc({PB("aaa"), PB("b"), PB("c"), PB("dd")});
  EXPECT_EQ(flat.para_paths_in(Pos::body(0, 2), Pos::body(3, 0)), (std::vector<Path>{Path{0}, Path{1}, Path{2}}));
  EXPECT_EQ(flat.para_paths_in(Pos::body(3, 0), Pos::body(0, 2)).size(), 3u);
  EXPECT_EQ(flat.para_paths_in(Pos::body(0, 2), Pos::body(3, 1)).size(), 4u);
}

TEST(Navigate, NeighboursCrossTablesAndMatchTheWalk) {
  const Document d =
      doc({PB("a"), TB(T({{{"x"}, {"y", "z"}}, {{}, {"v"}}})), cell_table({cell_table({PB("q")})}), PB("b")});
  const StoryRef B = StoryRef::body();
  const auto all = d.para_paths(B);
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(d.next_para(B, all[i]), i + 1 < all.size() ? std::optional(all[i + 1]) : std::nullopt) << i;
    EXPECT_EQ(d.prev_para(B, all[i]), i > 0 ? std::optional(all[i - 1]) : std::nullopt) << i;
  }
  EXPECT_EQ(d.next_para(B, Path{1}), std::nullopt);
  EXPECT_EQ(d.next_para(B, Path{9}), std::nullopt);
}

TEST(Navigate, WalksStopAtSixteenLevelsVisitorsDoNot) {
  const Document d = nested(17);
  const StoryRef B = StoryRef::body();
  const auto paths = d.para_paths(B);
  for (const Path& p : paths) EXPECT_NE(text_at(d, B, p), "deep");
  EXPECT_TRUE(edit::deeper_than_walk(d.body[0], 0));
  EXPECT_FALSE(edit::deeper_than_walk(nested(16).body[0], 0));
  int seen = 0;
  edit::each_para(d.body[0], [&](const para::Paragraph& p) { seen += p.text == "deep"; });
  EXPECT_EQ(seen, 1);
  EXPECT_NE(text_at(d, B, d.start_of(B).path), "deep");
  EXPECT_EQ(d.end_of(B).path, Path{1});
  Path deep_path;
  for (int i = 0; i < 17; ++i) deep_path.ix.insert(deep_path.ix.end(), {0, 0, 0});
  deep_path.ix.push_back(0);
  ASSERT_EQ(text_at(d, B, deep_path), "deep");
  EXPECT_EQ(d.next_para(B, deep_path), std::nullopt);
  const Document sixteen = nested(16);
  EXPECT_EQ(text_at(sixteen, B, sixteen.start_of(B).path), "deep");
}

TEST(Navigate, Clamp) {
  const Document d = doc({PB("a"), PB("bb"), PB("ccc"), PB("dddd"), PB("\xC3\xA9\xC3\xA9")});
  const StoryRef B = StoryRef::body();
  EXPECT_EQ(d.clamp(Pos{B, Path{10}, 50}), (Pos{B, Path{4}, 4}));
  EXPECT_EQ(d.clamp(Pos{B, Path{4}, 3}), (Pos{B, Path{4}, 2}));
  EXPECT_EQ(d.clamp(Pos{StoryRef::part(3), Path{0}, 2}), (Pos{B, Path{0}, 1}));
  const Document t = doc({TB(T({{{"x"}}})), PB("y")});
  EXPECT_EQ(t.clamp(Pos{B, Path{0}, 5}), (Pos{B, Path{0, 0, 0, 0}, 1}));
  const Document u = doc({PB("p"), TB(T({{{"x"}}})), PB("y")});
  EXPECT_EQ(u.clamp(Pos{B, Path{1}, 5}), (Pos{B, Path{0}, 1}));
  EXPECT_EQ(u.clamp(Pos{B, Path{1, 0, 7, 0}, 0}), (Pos{B, Path{1, 0, 0, 0}, 0}));
}

TEST(Navigate, PositionJson) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"story":"body","path":[0],"off":0})", R"({"story":"body","path":[0],"off":0})"},
      {R"({ "story": { "part": 4 }, "path": [1, 0, 0, 0], "off": 3, "x": 1 })",
       R"({"story":{"part":4},"path":[1,0,0,0],"off":3})"},
      {R"(["body",[2],1])", R"({"story":"body","path":[2],"off":1})"},
      {R"({"story":"part","path":[0],"off":0})",
       "invalid type: unit variant, expected newtype variant at line 1 column 15"},
      {R"({"story":"Body","path":[0],"off":0})",
       "unknown variant `Body`, expected one of `body`, `part` at line 1 column 15"},
      {R"({"story":"body","path":[0]})", "missing field `off` at line 1 column 27"},
      {R"({"story":"body","path":[0],"off":1,"off":2})", "duplicate field `off` at line 1 column 40"},
      {R"(7)", "invalid type: integer `7`, expected struct Pos at line 1 column 1"},
  };
  for (const auto& [in, want] : cases) {
    auto p = json_form::read_pos(in);
    EXPECT_EQ(p ? json_form::pos(*p) : p.error(), want) << in;
  }
}

TEST(Navigate, ReachableIsBreadthFirstAndFiltersKinds) {
  Document d = doc({para_block([] {
    auto p = P("");
    p.objects.push_back(object(R"({"type":"noteRef","kind":"footnote","id":2})"));
    p.objects.push_back(object(R"({"type":"noteRef","kind":"footnote","id":3})"));
    p.text = std::string(para::OBJ) + std::string(para::OBJ);
    p.normalize();
    return p;
  }())});
  auto note_with = [](std::uint32_t ref) {
    auto p = P("");
    p.objects.push_back(object(R"({"type":"noteRef","kind":"footnote","id":)" + std::to_string(ref) + "}"));
    p.text = std::string(para::OBJ);
    p.normalize();
    return BlockList{para_block(std::move(p))};
  };
  d.parts.mut()[2] = Part{PartKind::Footnote, note_with(5), {}};
  d.parts.mut()[3] = Part{PartKind::Header, note_with(2), {}};
  d.parts.mut()[5] = Part{PartKind::Footnote, note_with(2), {}};
  const auto refs = [](const para::InlineObject& o) {
    std::vector<std::pair<std::uint32_t, std::vector<PartKind>>> out;
    if (const auto* n = o.as<para::NoteRef>()) out.push_back({n->id, {PartKind::Footnote}});
    return out;
  };
  EXPECT_EQ(d.reachable({StoryRef::body()}, refs),
            (std::vector<StoryRef>{StoryRef::body(), StoryRef::part(2), StoryRef::part(5)}));
  EXPECT_EQ(d.reachable({StoryRef::part(9)}, refs), std::vector<StoryRef>{StoryRef::part(9)});
}

}  // namespace
