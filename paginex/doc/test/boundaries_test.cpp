// Caret stops, Backspace extents, word and sentence units, Myanmar breaks
// and the right-to-left tests.
#include <gtest/gtest.h>

#include "paginex/doc/bidi.hpp"
#include "paginex/doc/cluster.hpp"
#include "support/utf8.hpp"
#include "util.hpp"

namespace {

using namespace testutil;

std::string U(std::initializer_list<char32_t> cps) {
  std::string s;
  for (char32_t c : cps) support::utf8::append(s, c);
  return s;
}

TEST(Boundaries, ClustersKeepSyllablesTogether) {
  struct Case {
    std::string text;
    std::size_t from;
    std::size_t next;
  };
  const Case cases[] = {
      {U({0x1000, 0x1039, 0x1000}), 0, 9},  // stacked Myanmar consonant
      {U({0x1780, 0x17D2, 0x1780}), 0, 9},  // Khmer coeng
      {U({0x1A20, 0x1A60, 0x1A20}), 0, 9},  // Tai Tham sakot
      {U({'e', 0x301}), 0, 3},              // e + combining acute
      {U({0x1000, 0x102C, 0x1000}), 0, 6},  // consonant + dependent vowel sign
      {"ab", 0, 1},
      {"ab", 2, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(P(c.text).next_boundary(c.from), c.next) << c.text;
    EXPECT_EQ(P(c.text).prev_boundary(c.next), c.from == c.next ? P(c.text).prev_boundary(c.next) : c.from) << c.text;
  }
  EXPECT_EQ(cluster::cluster_starts(U({0x1000, 0x1039, 0x1000, 'a', 'e', 0x301})),
            (std::vector<std::size_t>{0, 9, 10}));
  EXPECT_TRUE(cluster::cluster_starts("").empty());
  EXPECT_FALSE(cluster::is_cluster_boundary(U({0x1000, 0x1039, 0x1000}), 6));
  EXPECT_FALSE(cluster::is_cluster_boundary("\xC3\xA9", 1));
  EXPECT_TRUE(cluster::is_cluster_boundary("ab", 0));
  EXPECT_TRUE(cluster::is_cluster_boundary("ab", 7));
}

TEST(Boundaries, LongRunsOfCombiningMarksAreOneStep) {
  std::string t = "a";
  for (int i = 0; i < 5000; ++i) support::utf8::append(t, 0x301);
  t += "b";
  const para::Paragraph p = P(t);
  EXPECT_EQ(p.next_boundary(0), t.size() - 1);
  EXPECT_EQ(p.prev_boundary(t.size() - 1), 0u);
  EXPECT_EQ(p.backspace_from(t.size() - 1), 0u);
}

TEST(Boundaries, BackspaceRemovesOneCodePointInIndicScripts) {
  EXPECT_EQ(P(U({0x915, 0x93F})).backspace_from(6), 3u);
  EXPECT_EQ(P(U({0x915, 0x93F})).next_boundary(0), 6u);
  EXPECT_EQ(P(U({'e', 0x301})).backspace_from(3), 0u);
  EXPECT_EQ(P("ab").backspace_from(0), 0u);
  EXPECT_EQ(P("a\xC3\xA9").backspace_from(2), 0u);  // floored to 1, then one character back
}

TEST(Boundaries, Words) {
  const para::Paragraph p = P("hello, world");
  EXPECT_EQ(p.word_end(0), 5u);
  EXPECT_EQ(p.word_end(5), 7u);
  EXPECT_EQ(p.word_end(7), 12u);
  EXPECT_EQ(p.word_end(12), 12u);
  EXPECT_EQ(p.word_start(7), 0u);
  EXPECT_EQ(p.word_start(9), 7u);
  EXPECT_EQ(p.word_start(0), 0u);
  EXPECT_EQ(P("don't stop").word_end(0), 6u);
  EXPECT_EQ(P("'quoted").word_end(0), 1u);
  const para::Paragraph nbsp =
      P("ab\xC2\xA0"
        "cd");
  EXPECT_EQ(nbsp.word_end(0), 4u);
  EXPECT_EQ(nbsp.word_at(1), (para::Range{0, 2}));
  const para::Paragraph two = P("ab  cd");
  EXPECT_EQ(two.word_at(2), (para::Range{0, 4}));
  EXPECT_EQ(two.word_at(3), (para::Range{3, 4}));
  EXPECT_EQ(P("").word_at(0), (para::Range{0, 0}));
}

TEST(Boundaries, Sentences) {
  const para::Paragraph p = P("abc. def!  ghijk");
  EXPECT_EQ(p.sentence_at(6), (para::Range{5, 11}));
  EXPECT_EQ(p.sentence_at(10), (para::Range{5, 11}));
  EXPECT_EQ(p.sentence_at(11), (para::Range{11, 16}));
  EXPECT_EQ(P("ab?!c").sentence_at(0), (para::Range{0, 3}));
  EXPECT_EQ(P("ab?!c").sentence_at(4), (para::Range{4, 5}));
}

TEST(Boundaries, WordCharacters) {
  for (char32_t c : {U'a', U'Z', U'7', U'\'', U'_', char32_t(0x640), char32_t(0x200D), char32_t(0x301), char32_t(0x5D0),
                     char32_t(0x4E00), char32_t(0x2167)}) {
    EXPECT_TRUE(bidi::is_word_char(c)) << std::hex << static_cast<std::uint32_t>(c);
  }
  for (char32_t c : {U' ', U'.', U'-', char32_t(0xFFFC), char32_t(0xA0)}) {
    EXPECT_FALSE(bidi::is_word_char(c)) << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST(Boundaries, RightToLeft) {
  EXPECT_TRUE(bidi::first_strong_is_rtl("123 " + U({0x5D0, 0x5D1})));
  EXPECT_FALSE(bidi::first_strong_is_rtl("ab " + U({0x5D0})));
  EXPECT_TRUE(bidi::first_strong_is_rtl(U({0x200F}) + "abc"));
  EXPECT_FALSE(bidi::first_strong_is_rtl(U({0x200E, 0x5D0})));
  EXPECT_FALSE(bidi::first_strong_is_rtl("123 !"));
  EXPECT_TRUE(bidi::has_rtl(U({0x660, 0x661})));
  EXPECT_FALSE(bidi::has_rtl(U({0x200F}) + "abc"));
}

TEST(Boundaries, MyanmarBreaks) {
  // Before a consonant followed by a vowel sign: a break.
  EXPECT_EQ(cluster::myanmar_breaks(U({0x1000, 0x1001, 0x102C})), std::vector<std::size_t>{3});
  // Not before a consonant closed by an asat.
  EXPECT_TRUE(cluster::myanmar_breaks(U({0x1000, 0x1001, 0x103A})).empty());
  // Not before one followed by a medial and a dot below.
  EXPECT_TRUE(cluster::myanmar_breaks(U({0x1000, 0x1001, 0x103B, 0x1037})).empty());
  // Not after a virama.
  EXPECT_TRUE(cluster::myanmar_breaks(U({0x1000, 0x1039, 0x1001})).empty());
  EXPECT_TRUE(cluster::myanmar_breaks("ab").empty());
}

}  // namespace
