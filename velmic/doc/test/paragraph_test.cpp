// Paragraph editing: character positions over multi-byte text, formats that
// follow their characters, and the format sync after a free edit.
#include <gtest/gtest.h>

#include "velmic/doc/paragraph.hpp"

namespace Velmic::doc {
namespace {

CharFmt bold() {
  CharFmt f;
  f.bold = true;
  return f;
}

// "ab" plain then "çd" bold.
Paragraph sample() {
  Paragraph p = Paragraph::make("ab");
  p.push("çd", bold());
  return p;
}

TEST(Paragraph, MakeGivesOneDefaultFormatPerCharacterAndFreshIds) {
  Paragraph a = Paragraph::make("èé");
  Paragraph b = Paragraph::make("");
  EXPECT_EQ(a.runs.size(), 2u);
  EXPECT_EQ(b.runs.size(), 0u);
  EXPECT_NE(a.id, b.id);
  EXPECT_EQ(a.kind, ParaKind::Normal);
  EXPECT_EQ(a.look.line, 1.0f);
}

TEST(Paragraph, ReplaceRange) {
  struct Case {
    std::size_t start, end;
    const char* with;
    const char* text;
    std::vector<bool> bolds;
  };
  const Case cases[] = {
      {0, 1, "XY", "XYbçd", {false, false, false, true, true}},
      {2, 3, "Z", "abZd", {false, false, true, true}},
      {4, 4, "!", "abçd!", {false, false, true, true, true}},  // at the end: the last format
      {1, 99, "", "a", {false}},                                 // end clamped
      {3, 2, "-", "ab-çd", {false, false, true, true, true}},    // start past end: clamped to end
  };
  for (const auto& c : cases) {
    Paragraph p = sample();
    p.replace_range(c.start, c.end, c.with);
    EXPECT_EQ(p.text, c.text) << c.start << ":" << c.end;
    ASSERT_EQ(p.runs.size(), c.bolds.size()) << c.text;
    for (std::size_t i = 0; i < c.bolds.size(); ++i) EXPECT_EQ(p.runs[i].bold, c.bolds[i]) << c.text << " @" << i;
  }
  Paragraph empty = Paragraph::make();
  empty.replace_range(0, 0, "hi");
  EXPECT_EQ(empty.runs, std::vector<CharFmt>(2));
}

TEST(Paragraph, SplitOffKeepsListKindsOnly) {
  struct Case {
    ParaKind kind, expected;
  };
  const Case cases[] = {{ParaKind::Normal, ParaKind::Normal},   {ParaKind::Heading1, ParaKind::Normal},
                        {ParaKind::Quote, ParaKind::Quote},     {ParaKind::Bullet, ParaKind::Bullet},
                        {ParaKind::Numbered, ParaKind::Numbered}, {ParaKind::Title, ParaKind::Normal}};
  for (const auto& c : cases) {
    Paragraph p = sample();
    p.kind = c.kind;
    p.align = ParaAlign::Right;
    p.indent = 2;
    Paragraph tail = p.split_off(3);
    EXPECT_EQ(p.text, "abç");
    EXPECT_EQ(tail.text, "d");
    EXPECT_EQ(tail.kind, c.expected);
    EXPECT_EQ(tail.align, ParaAlign::Right);
    EXPECT_EQ(tail.indent, 2);
    EXPECT_NE(tail.id, p.id);
    EXPECT_TRUE(tail.runs[0].bold);
  }
}

TEST(Paragraph, AppendAndNormalize) {
  Paragraph a = Paragraph::make("x");
  a.kind = ParaKind::Quote;
  const auto id = a.id;
  a.append(sample());
  EXPECT_EQ(a.text, "xabçd");
  EXPECT_EQ(a.runs.size(), 5u);
  EXPECT_EQ(a.kind, ParaKind::Quote);
  EXPECT_EQ(a.id, id);

  a.runs.resize(2);
  a.runs[1] = bold();
  a.normalize();
  EXPECT_EQ(a.runs.size(), 5u);
  EXPECT_TRUE(a.runs[4].bold);
  a.text = "x";
  a.normalize();
  EXPECT_EQ(a.runs.size(), 1u);
}

TEST(SyncFmt, KeepsPrefixAndSuffixFormats) {
  const CharFmt d{};
  const CharFmt b = bold();
  CharFmt typing;
  typing.italic = true;
  struct Case {
    const char* old_text;
    const char* new_text;
    std::vector<CharFmt> old_fmts;
    std::optional<CharFmt> typing;
    std::vector<CharFmt> expected;
  };
  const Case cases[] = {
      {"abc", "abc", {d, b, d}, std::nullopt, {d, b, d}},
      {"abc", "abXc", {d, b, d}, std::nullopt, {d, b, b, d}},     // middle takes the character before
      {"abc", "abXc", {d, b, d}, typing, {d, b, typing, d}},      // or the typing format
      {"abc", "Xabc", {b, d, d}, std::nullopt, {b, b, d, d}},     // at the start: the first character's
      {"", "xy", {}, std::nullopt, {d, d}},                        // nothing before: default
      {"aaa", "aa", {b, d, d}, std::nullopt, {b, d}},             // prefix and suffix never overlap
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sync_fmt(c.old_text, c.new_text, c.old_fmts, c.typing), c.expected) << c.old_text << "->" << c.new_text;
  }
}

}  // namespace
}  // namespace Velmic::doc
