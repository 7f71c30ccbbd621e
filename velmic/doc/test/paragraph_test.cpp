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
  EXPECT_EQ(a.char_count(), 2u);
  EXPECT_EQ(b.char_count(), 0u);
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
      {1, 99, "", "a", {false}},                               // end clamped
      {3, 2, "-", "ab-çd", {false, false, true, true, true}},  // start past end: clamped to end
  };
  for (const auto& c : cases) {
    Paragraph p = sample();
    p.replace_range(c.start, c.end, c.with);
    EXPECT_EQ(p.text, c.text) << c.start << ":" << c.end;
    ASSERT_EQ(p.char_count(), c.bolds.size()) << c.text;
    for (std::size_t i = 0; i < c.bolds.size(); ++i) EXPECT_EQ(p.fmt_at(i).bold, c.bolds[i]) << c.text << " @" << i;
  }
  Paragraph empty = Paragraph::make();
  empty.replace_range(0, 0, "hi");
  EXPECT_EQ(empty.char_fmts(), std::vector<CharFmt>(2));
}

TEST(Paragraph, SplitOffKeepsListKindsOnly) {
  struct Case {
    ParaKind kind, expected;
  };
  const Case cases[] = {{ParaKind::Normal, ParaKind::Normal},     {ParaKind::Heading1, ParaKind::Normal},
                        {ParaKind::Quote, ParaKind::Quote},       {ParaKind::Bullet, ParaKind::Bullet},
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
    EXPECT_TRUE(tail.fmt_at(0).bold);
  }
}

TEST(Paragraph, AppendAndNormalize) {
  Paragraph a = Paragraph::make("x");
  a.kind = ParaKind::Quote;
  const auto id = a.id;
  a.append(sample());
  EXPECT_EQ(a.text, "xabçd");
  EXPECT_EQ(a.char_count(), 5u);
  EXPECT_EQ(a.kind, ParaKind::Quote);
  EXPECT_EQ(a.id, id);

  // Formats for two of the five characters: the missing ones copy the last.
  a.runs = {FmtRun{1, CharFmt{}}, FmtRun{1, bold()}};
  a.normalize();
  EXPECT_EQ(a.char_count(), 5u);
  EXPECT_TRUE(a.fmt_at(4).bold);
  a.text = "x";
  a.normalize();
  EXPECT_EQ(a.char_count(), 1u);
}

// The runs stay the shortest form of the formats: equal neighbours merge, no
// run is empty, whatever the edit.
TEST(Paragraph, RunsStayMergedAcrossEdits) {
  const CharFmt d{};
  const CharFmt b = bold();
  Paragraph p = Paragraph::make("ab");
  p.push("cd", d);
  EXPECT_EQ(p.runs, (std::vector<FmtRun>{{4, d}}));
  p.set_fmt(1, 3, b);
  EXPECT_EQ(p.runs, (std::vector<FmtRun>{{1, d}, {2, b}, {1, d}}));
  p.replace_range(1, 3, "");
  EXPECT_EQ(p.runs, (std::vector<FmtRun>{{2, d}}));
  p.set_fmt(0, 99, b);
  EXPECT_EQ(p.runs, (std::vector<FmtRun>{{2, b}}));
  p.runs = {{0, d}, {1, b}, {0, d}, {1, b}, {3, d}};
  p.normalize();
  EXPECT_EQ(p.runs, (std::vector<FmtRun>{{2, b}}));
  p.set_char_fmts(std::vector<CharFmt>{d, d});
  EXPECT_EQ(p.runs, (std::vector<FmtRun>{{2, d}}));
}

// Every edit agrees with the same edit on one format per character, over
// multi-byte text and a few hundred mixed steps.
TEST(Paragraph, EditsAgreeWithOneFormatPerCharacter) {
  CharFmt fmts[3];
  fmts[1].bold = true;
  fmts[2].color = 0x123456;
  Paragraph p = Paragraph::make("àb");
  std::u32string chars = U"àb";
  std::vector<CharFmt> model(2);
  std::uint32_t seed = 7;
  const auto next = [&](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  const auto utf8 = [](const std::u32string& s) {
    std::string out;
    for (char32_t c : s) out += c == U'à' ? "à" : c == U'€' ? "€" : std::string(1, static_cast<char>(c));
    return out;
  };
  for (int step = 0; step < 400; ++step) {
    const std::size_t n = chars.size();
    std::size_t start = next(static_cast<std::uint32_t>(n + 2));
    std::size_t end = start + next(4);
    const CharFmt& f = fmts[next(3)];
    switch (next(3)) {
      case 0: {
        const std::u32string with = next(2) ? U"x€" : U"";
        p.replace_range(start, end, utf8(with));
        end = std::min(end, n);
        start = std::min(start, end);
        const CharFmt taken = start < n ? model[start] : n > 0 ? model.back() : CharFmt{};
        chars.replace(start, end - start, with);
        const auto at = [&](std::size_t i) { return model.begin() + static_cast<std::ptrdiff_t>(i); };
        model.erase(at(start), at(end));
        model.insert(at(start), with.size(), taken);
        break;
      }
      case 1:
        p.set_fmt(start, end, f);
        for (std::size_t i = std::min(start, n); i < std::min(end, n); ++i) model[i] = f;
        break;
      default: {
        Paragraph tail = p.split_off(start);
        p.append(tail);
        break;
      }
    }
    ASSERT_EQ(p.text, utf8(chars)) << step;
    ASSERT_EQ(p.char_fmts(), model) << step;
    for (std::size_t i = 0; i + 1 < p.runs.size(); ++i) ASSERT_NE(p.runs[i].fmt, p.runs[i + 1].fmt) << step;
    for (const FmtRun& r : p.runs) ASSERT_GT(r.len, 0u) << step;
  }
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
      {"abc", "abXc", {d, b, d}, std::nullopt, {d, b, b, d}},  // middle takes the character before
      {"abc", "abXc", {d, b, d}, typing, {d, b, typing, d}},   // or the typing format
      {"abc", "Xabc", {b, d, d}, std::nullopt, {b, b, d, d}},  // at the start: the first character's
      {"", "xy", {}, std::nullopt, {d, d}},                    // nothing before: default
      {"aaa", "aa", {b, d, d}, std::nullopt, {b, d}},          // prefix and suffix never overlap
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sync_fmt(c.old_text, c.new_text, c.old_fmts, c.typing), c.expected) << c.old_text << "->" << c.new_text;
  }
}

}  // namespace
}  // namespace Velmic::doc
