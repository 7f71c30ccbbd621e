// Story text in its three modes, paragraph counts and word counts.
#include <gtest/gtest.h>

#include "util.hpp"

namespace {

using namespace testutil;

TEST(Text, StoryText) {
  EXPECT_EQ(body_text(doc({PB("a"), PB("b")})), "a\nb");
  EXPECT_EQ(body_text(doc({PB("")})), "");
  EXPECT_EQ(body_text(doc({PB(""), PB("")})), "\n");
  EXPECT_EQ(body_text(doc({TB(T({{{"a"}, {"b"}}, {{"c"}, {"d"}}})), PB("e")})), "a\tb\nc\td\ne");
  EXPECT_EQ(body_text(doc({TB(T({{{"x", "y"}, {""}, {"z"}}})), PB("")})), "x y\t\tz\n");
  const Document d;
  EXPECT_EQ(d.plain_text(StoryRef::part(3)), "");
  EXPECT_EQ(d.story_word_count(StoryRef::part(3)), 0u);
}

TEST(Text, FinalModeLeavesOutDeletions) {
  para::Paragraph p = P("abcdef");
  ASSERT_TRUE(p.format(2, 4, [](props::CharProps& c) { c.set_del(0); }));
  const Document d = doc({para_block(p)});
  EXPECT_EQ(d.final_text(StoryRef::body()), "abef");
  EXPECT_EQ(d.plain_text(StoryRef::body()), "abcdef");
}

TEST(Text, CountWords) {
  const std::pair<std::string, std::uint64_t> cases[] = {
      {"", 0},
      {"  Hello,  world! ", 2},
      {"\xE2\x80\x94 & \xE2\x80\xA6", 0},
      {"well-known 3.5 kg", 3},
      {"a\xEF\xBF\xBC"
       "b",
       2},
      {"\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF\xE4\xB8\x96\xE7\x95\x8C\xE4\xBA\xBA", 1},
      {"don't e-mail and/or \xC2\xA7"
       "12",
       4},
      {"a\xE3\x80\x80"
       "b\xC2\xA0"
       "c",
       3},
  };
  for (const auto& [text, n] : cases) EXPECT_EQ(count_words(text), n) << text;
}

Document numbered(const char* format) {
  Document d = doc({PB("First step")});
  d.numbering = numbering::Numbering::from_members(
      raw::Object::parse(std::string(R"({"abstracts":[{"id":0,"levels":[{"start":1,"format":")") + format +
                         R"(","text":"%1."}]}],"nums":[{"id":1,"abstractId":0}]})"));
  d.body.make_mut(0).para()->props.set_num(props::NumRef{1, 0});
  return d;
}

TEST(Text, ListLabelsCountAsWords) {
  EXPECT_EQ(numbered("decimal").word_count(), 3u);
  EXPECT_EQ(numbered("bullet").word_count(), 2u);
  Document zero = numbered("decimal");
  zero.body.make_mut(0).para()->props.set_num(props::NumRef{0, 0});
  EXPECT_EQ(zero.word_count(), 2u);
}

TEST(Text, ListReferenceFromTheStyleChain) {
  Document d = numbered("decimal");
  d.body.make_mut(0).para()->props = para_props(R"({"style":"Child"})");
  d.styles = styles::StyleSheet::from_members(raw::Object::parse(
      R"({"styles":[{"id":"Child","basedOn":"Parent"},{"id":"Parent","para":{"numbering":{"num":1,"level":0}}}]})"));
  EXPECT_EQ(d.word_count(), 3u);
}

TEST(Text, ParagraphCount) {
  EXPECT_EQ(doc({TB(T({{{"a", "b"}}})), PB("c")}).paragraph_count(), 3u);
  EXPECT_EQ(Document().paragraph_count(), 1u);
}

TEST(Text, NestingBeyondSixteenIsNotCounted) {
  BlockRef inner = PB("deep words here");
  for (int i = 0; i < 17; ++i) inner = cell_table({inner});
  const Document d = doc({inner, PB("top")});
  EXPECT_EQ(d.word_count(), 1u);
  EXPECT_EQ(d.paragraph_count(), 1u);
  EXPECT_EQ(body_text(d).find("deep"), std::string::npos);
}

}  // namespace
