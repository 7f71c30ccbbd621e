// The paragraph: insertion, deletion, formatting, normalising, splitting and
// joining, the queries and the object texts.
#include <gtest/gtest.h>

#include "util.hpp"

namespace {

using namespace testutil;

const props::CharProps BOLD = char_props(R"({"bold":true})");
const props::CharProps ITALIC = char_props(R"({"italic":true})");

// Runs as "len:props" with props compact, e.g. "2:{"bold":true} 3:{}".
std::string runs(const para::Paragraph& p) {
  std::string out;
  for (const auto& r : p.runs) {
    if (!out.empty()) out += ' ';
    out += std::to_string(r.len) + ":" + r.props.compact();
  }
  return out;
}

para::Paragraph with_objects(std::string_view text_with_marks, std::vector<std::string> objects) {
  para::Paragraph p;
  p.text = text_with_marks;
  for (const auto& o : objects) p.objects.push_back(object(o));
  p.normalize();
  return p;
}

const std::string O(para::OBJ);

TEST(Para, InsertTextRefusesOffsetsInsideCharacters) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z
  for (std::size_t off : {2u, 4u, 5u, 7u, 8u, 9u, 12u}) {
    para::Paragraph p = P(text);
    const auto rev = p.rev;
    auto r = p.insert_text(off, "x", {});
    ASSERT_FALSE(r.has_value()) << off;
    EXPECT_EQ(err(r.error()), "offset " + std::to_string(off) + " is not a character boundary in the paragraph");
    EXPECT_EQ(p.text, text);
    EXPECT_EQ(p.rev, rev);
  }
}

TEST(Para, InsertTextDropsObjectCharacters) {
  para::Paragraph p = P("ab");
  const auto rev = p.rev;
  EXPECT_EQ(p.insert_text(1, "", {}), 0u);
  EXPECT_EQ(p.insert_text(1, O + O, {}), 0u);
  EXPECT_EQ(p.rev, rev);
  EXPECT_EQ(p.insert_text(1, "x" + O + "y", {}), 2u);
  EXPECT_EQ(p.text, "axyb");
  EXPECT_NE(p.rev, rev);
}

TEST(Para, InsertedTextJoinsOrSplitsRuns) {
  struct Case {
    std::size_t off;
    const props::CharProps* props;
    std::string want;
  };
  // "ab" bold then "cd" plain.
  const Case cases[] = {
      {2, &BOLD, R"(3:{"bold":true} 2:{})"},
      {2, &ITALIC, R"(2:{"bold":true} 1:{"italic":true} 2:{})"},
      {1, &ITALIC, R"(1:{"bold":true} 1:{"italic":true} 1:{"bold":true} 2:{})"},
      {4, &BOLD, R"(2:{"bold":true} 2:{} 1:{"bold":true})"},
  };
  for (const auto& c : cases) {
    para::Paragraph p = P("abcd");
    ASSERT_TRUE(p.format(0, 2, [](props::CharProps& cp) { cp = BOLD; }));
    ASSERT_TRUE(p.insert_text(c.off, "x", *c.props));
    EXPECT_EQ(runs(p), c.want) << c.off;
  }
}

TEST(Para, DeleteOrdersAndChecksItsOffsets) {
  para::Paragraph p =
      P("ab\xC3\xA9"
        "defg");
  ASSERT_TRUE(p.remove(7, 2));
  EXPECT_EQ(p.text, "abg");
  para::Paragraph q =
      P("ab\xC3\xA9"
        "defg");
  auto r = q.remove(3, 1);
  ASSERT_FALSE(r);
  EXPECT_EQ(err(r.error()), "offset 3 is not a character boundary in the paragraph");
  r = q.remove(20, 2);
  EXPECT_EQ(err(r.error()), "offset 20 is not a character boundary in the paragraph");
  EXPECT_EQ(q.text,
            "ab\xC3\xA9"
            "defg");
}

TEST(Para, DeletingEverythingKeepsTheFirstFormattingInTheMark) {
  para::Paragraph p = P("abcde");
  p.mark = char_props(R"({"del":4,"ins":3,"size":9})");
  ASSERT_TRUE(p.format(0, 2, [](props::CharProps& cp) { cp = char_props(R"({"bold":true,"ins":1})"); }));
  ASSERT_TRUE(p.remove(0, 5));
  EXPECT_TRUE(p.runs.empty());
  EXPECT_EQ(p.mark.compact(), R"({"bold":true,"ins":3,"del":4})");
}

TEST(Para, DeleteRemovesExactlyTheObjectsInRange) {
  para::Paragraph p =
      with_objects("a" + O + "b" + O + O + "c" + O,
                   {R"({"type":"bookmarkStart","name":"1"})", R"({"type":"bookmarkStart","name":"2"})",
                    R"({"type":"bookmarkStart","name":"3"})", R"({"type":"bookmarkStart","name":"4"})"});
  ASSERT_TRUE(p.remove(4, 11));  // "b", objects 2 and 3
  ASSERT_EQ(p.objects.size(), 2u);
  EXPECT_EQ(p.objects[0].as<para::BookmarkStart>()->name, "1");
  EXPECT_EQ(p.objects[1].as<para::BookmarkStart>()->name, "4");
  EXPECT_EQ(p.text, "a" + O + "c" + O);
}

TEST(Para, DeleteExceptSparesTheKeptMarkers) {
  para::Paragraph p = with_objects("ab" + O + "cd" + O + "ef",
                                   {R"({"type":"commentStart","id":1})", R"({"type":"bookmarkEnd","name":"x"})"});
  ASSERT_TRUE(p.delete_except(1, 11, {2, 7, 7, 100}));
  EXPECT_EQ(p.text, "a" + O + O + "f");
  EXPECT_EQ(p.objects.size(), 2u);
  auto bad = p.delete_except(0, 2, {0});
  EXPECT_FALSE(bad);
  EXPECT_EQ(p.text, "a" + O + O + "f");
}

TEST(Para, FormatSplitsAndMerges) {
  para::Paragraph p = P("abcdef");
  ASSERT_TRUE(p.format(2, 2, [](props::CharProps& cp) { cp = BOLD; }));
  EXPECT_EQ(runs(p), "6:{}");
  ASSERT_TRUE(p.format(4, 2, [](props::CharProps& cp) { cp = BOLD; }));
  EXPECT_EQ(runs(p), R"(2:{} 2:{"bold":true} 2:{})");
  ASSERT_TRUE(p.format(2, 4, [](props::CharProps& cp) { cp = {}; }));
  EXPECT_EQ(runs(p), "6:{}");
}

TEST(Para, NormalizeRestoresTheRunRules) {
  para::Paragraph p;
  p.text = "abc";
  p.mark = BOLD;
  p.normalize();
  EXPECT_EQ(runs(p), R"(3:{"bold":true})");
  para::Paragraph q;
  q.text = "abc";
  q.runs = {para::Run{2, BOLD}, para::Run{5, ITALIC}};
  q.normalize();
  EXPECT_EQ(runs(q), R"(2:{"bold":true} 1:{"italic":true})");
  para::Paragraph r;
  r.text =
      "a\xE2\x82\xAC"
      "b";
  r.runs = {para::Run{2, BOLD}, para::Run{0, {}}, para::Run{1, ITALIC}, para::Run{9, BOLD}};
  r.normalize();
  EXPECT_EQ(runs(r), R"(4:{"bold":true} 1:{"italic":true})");
  para::Paragraph e;
  e.runs = {para::Run{3, BOLD}};
  e.normalize();
  EXPECT_TRUE(e.runs.empty());
}

TEST(Para, SplitOffAtTheStartMovesEverything) {
  para::Paragraph p = with_objects("ab" + O, {R"({"type":"bookmarkStart","name":"b"})"});
  p.props = para_props(R"({"style":"Quote"})");
  p.mark = ITALIC;
  auto tail = p.split_off(0);
  ASSERT_TRUE(tail);
  EXPECT_EQ(p.text, "");
  EXPECT_TRUE(p.runs.empty());
  EXPECT_TRUE(p.objects.empty());
  EXPECT_EQ(p.props, para_props(R"({"style":"Quote"})"));
  EXPECT_EQ(tail->text, "ab" + O);
  EXPECT_EQ(tail->objects.size(), 1u);
  EXPECT_EQ(tail->mark, ITALIC);
}

TEST(Para, SplitOffAtTheEndOfALinkLeavesTheLink) {
  para::Paragraph p = P("see ");
  ASSERT_TRUE(p.insert_text(4, "here", char_props(R"({"link":"https://x","style":"Hyperlink","bold":true})")));
  p.section = std::make_unique<section::SectionProps>(section::SectionProps::letter());
  auto tail = p.split_off(8);
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->text, "");
  EXPECT_TRUE(tail->runs.empty());
  EXPECT_EQ(tail->mark, BOLD);
  EXPECT_TRUE(tail->section);
  EXPECT_FALSE(p.section);
  EXPECT_FALSE(p.split_off(3).has_value() == false);
}

TEST(Para, AppendTakesTheOthersSectionOnlyWhenItHasOne) {
  para::Paragraph a = P("a");
  para::Paragraph b = P("b");
  b.section = std::make_unique<section::SectionProps>(section::SectionProps::letter());
  a.append(std::move(b));
  EXPECT_TRUE(a.section);
  para::Paragraph c = P("c");
  c.section = std::make_unique<section::SectionProps>();
  c.append(P("d"));
  ASSERT_TRUE(c.section);
  EXPECT_TRUE(c.section->members.empty());
  EXPECT_EQ(c.text, "cd");
}

TEST(Para, PropsAtAndObjectAt) {
  para::Paragraph p = P("abcd");
  ASSERT_TRUE(p.format(0, 2, [](props::CharProps& cp) { cp = BOLD; }));
  EXPECT_EQ(p.props_at(2), BOLD);
  EXPECT_EQ(p.props_at(0), BOLD);
  EXPECT_EQ(p.props_at(3), props::CharProps{});
  EXPECT_EQ(P("").props_at(0), props::CharProps{});
  para::Paragraph q = with_objects("x" + O + "y", {R"({"type":"permEnd","id":2})"});
  EXPECT_NE(q.object_at(1), nullptr);
  EXPECT_EQ(q.object_at(0), nullptr);
  EXPECT_EQ(q.object_at(2), nullptr);
  EXPECT_EQ(q.object_at(4), nullptr);
}

TEST(Para, ObjectLookupsStayFastOnLongParagraphs) {
  // Many objects: walking them all by offset must not count from the start
  // each time (the index is reused while the paragraph is unchanged).
  para::Paragraph p;
  for (int i = 0; i < 20000; ++i) {
    p.text += O;
    p.objects.push_back(object(R"({"type":"fieldEnd"})"));
  }
  p.normalize();
  std::size_t found = 0;
  for (std::size_t off = 0; off < p.text.size(); off += 3) found += p.object_at(off) != nullptr;
  EXPECT_EQ(found, 20000u);
}

TEST(Para, TextWithoutLeavesOutTheUnionOfRanges) {
  para::Paragraph p = with_objects("ab" + O + "cd" + O + "ef", {R"({"type":"field","instr":"PAGE","result":"1"})",
                                                                R"({"type":"field","instr":"PAGE","result":"2"})"});
  EXPECT_EQ(p.plain_text(), "ab1cd2ef");
  EXPECT_EQ(p.text_without({{4, 6}, {1, 3}, {2, 5}}), "ad2ef");
  EXPECT_EQ(p.text_without({{9, 100}}), "ab1cd2");
}

TEST(Para, ObjectTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type":"field","instr":"DATE","result":"today"})", "today"},
      {R"({"type":"equation","linear":"x^2"})", "x^2"},
      {R"({"type":"ruby","base":"kan","ruby":"k","size":5,"raise":1})", "kan"},
      {R"({"type":"positionalTab"})", "\t"},
      {R"({"type":"opaque","format":"docx","xml":"<x/>","text":"kept"})", "kept"},
      {R"({"type":"noteRef","kind":"footnote","id":1})", ""},
      {R"({"type":"fieldStart","instr":"TOC"})", ""},
      {R"({"type":"image","media":"a.png","w":1,"h":1})", ""},
  };
  for (const auto& [json, want] : cases) EXPECT_EQ(object(json).plain_text(), want) << json;
}

TEST(Para, CopiesKeepTheStampAndEqualityIgnoresIt) {
  para::Paragraph p = P("abc");
  const para::Paragraph copy = p;
  EXPECT_EQ(copy.rev, p.rev);
  EXPECT_EQ(copy, p);
  ASSERT_TRUE(p.insert_text(0, "x", {}));
  ASSERT_TRUE(p.remove(0, 1));
  EXPECT_EQ(copy, p);
  EXPECT_NE(copy.rev, p.rev);
}

}  // namespace
