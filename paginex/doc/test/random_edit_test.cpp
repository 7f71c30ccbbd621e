// Random edit sequences: after every primitive the model's rules hold, a
// failed primitive changed nothing, an earlier snapshot is untouched, and the
// document reads back from its JSON file equal to itself.
#include <gtest/gtest.h>

#include <random>

#include "util.hpp"

namespace {

using namespace testutil;

const StoryRef B = StoryRef::body();

class Editor {
 public:
  explicit Editor(std::uint32_t seed) : rng_(seed) {}

  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  bool chance(int percent) { return static_cast<int>(pick(100)) < percent; }

  Pos random_pos(const Document& d) {
    const auto paths = d.para_paths(B);
    const Path& path = paths[pick(paths.size())];
    const std::size_t len = d.para(B, path)->text.size();
    std::size_t off = pick(len + 2);
    if (!chance(10)) off = para::floor_boundary(d.para(B, path)->text, off);
    return Pos{B, path, off};
  }

  std::string random_text() {
    static const char* PIECES[] = {"a", "b", " ", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "x y", "\n", "."};
    std::string s;
    for (std::size_t n = pick(4); n-- > 0;) s += PIECES[pick(std::size(PIECES))];
    return s;
  }

  para::InlineObject random_object() {
    static const char* OBJECTS[] = {R"({"type":"bookmarkStart","name":"b"})", R"({"type":"controlStart","control":{}})",
                                    R"({"type":"controlEnd"})", R"({"type":"field","instr":"PAGE","result":"7"})",
                                    R"({"type":"permStart","id":1})"};
    return object(OBJECTS[pick(std::size(OBJECTS))]);
  }

  props::CharProps random_props() {
    static const char* PROPS[] = {R"({})", R"({"bold":true})", R"({"italic":true,"size":9})",
                                  R"({"link":"https://x","style":"Hyperlink"})"};
    return char_props(PROPS[pick(std::size(PROPS))]);
  }

  // One random primitive; true when it reported success.
  bool step(Document& d, std::string& what) {
    switch (pick(11)) {
      case 0: {
        what = "insert_text";
        return d.insert_text(random_pos(d), random_text(), random_props()).has_value();
      }
      case 1:
        what = "insert_object";
        return d.insert_object(random_pos(d), random_object(), random_props()).has_value();
      case 2: what = "split_paragraph"; return d.split_paragraph(random_pos(d)).has_value();
      case 3:
      case 4: what = "delete_range"; return d.delete_range(random_pos(d), random_pos(d)).has_value();
      case 5: {
        what = "format_range";
        const auto p = random_props();
        return d.format_range(random_pos(d), random_pos(d), [&](props::CharProps& c) { c.overlay(p); }).has_value();
      }
      case 6:
        what = "format_paragraphs";
        return d.format_paragraphs(random_pos(d), random_pos(d), [](props::ParaProps& p) { p.set_style("Quote"); })
            .has_value();
      case 7: {
        what = "insert_block";
        const Pos at = random_pos(d);
        BlockRef b = chance(50) ? PB(random_text()) : TB(T({{{"c1"}, {"c2", ""}}}));
        return d.insert_block(B, at.path.with_last(at.path.last() + static_cast<std::uint32_t>(pick(2))), b)
            .has_value();
      }
      case 8: what = "remove_block"; return d.remove_block(B, random_pos(d).path).has_value();
      case 9: {
        what = "copy and paste";
        const edit::Fragment f = d.copy_range(random_pos(d), random_pos(d));
        return d.insert_fragment(random_pos(d), f).has_value();
      }
      default:
        if (chance(50)) {
          what = "add a section break";
          const std::size_t i = pick(d.body.size());
          if (d.body[i].is_para()) d.body.make_mut(i).para()->section = std::make_unique<section::SectionProps>();
          return true;
        }
        what = "remove_section_break";
        return d.remove_section_break(pick(d.body.size()));
    }
  }

 private:
  std::mt19937 rng_;
};

TEST(RandomEdits, RulesHoldAndSnapshotsStayIntact) {
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    Editor ed(seed);
    Document d = doc({PB("Hello w\xC3\xB6rld"), TB(T({{{"a"}, {"b", "c"}}})), PB("last line")});
    for (int i = 0; i < 80; ++i) {
      const Document before = d;
      const std::string before_text = file::write_json(before);
      std::string what;
      const bool ok = ed.step(d, what);
      const auto breaks = invariant_breaks(d);
      ASSERT_TRUE(breaks.empty()) << "seed " << seed << " step " << i << " " << what << ": " << breaks.front();
      ASSERT_EQ(file::write_json(before), before_text) << "seed " << seed << " step " << i << " " << what;
      if (!ok) ASSERT_EQ(file::write_json(d), before_text) << "seed " << seed << " step " << i << " " << what;
    }
    auto back = file::read_json(file::write_json(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->body, d.body) << seed;
  }
}

}  // namespace
