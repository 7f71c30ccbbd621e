// White_Space trimming over whole UTF-8 characters and ASCII case tests.
#include <gtest/gtest.h>

#include <string>

#include "support/text.hpp"
#include "support/utf8.hpp"

namespace {

using namespace support::text;

TEST(Trim, UnicodeWhiteSpace) {
  const std::pair<std::string, std::string> cases[] = {
      {"  a b  ", "a b"},
      {"\t\n\v\f\r x \r\n", "x"},
      {"\u00A0\u0085x\u3000\u2028", "x"},
      {"\u2000\u200A\u202F\u205Fx\u1680", "x"},
      {"\u200Bx\u200B", "\u200Bx\u200B"},  // zero-width space is not White_Space
      {"\u00E9 ", "\u00E9"},               // a two-byte letter before a blank stays whole
      {"   ", ""},
      {"", ""},
      {"\xC2", "\xC2"},  // a cut-off sequence is kept, never read past
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(trim(in), out) << in;
  EXPECT_EQ(trim_start("  x  "), "x  ");
  EXPECT_EQ(trim_end("  x  "), "  x");
}

TEST(Ascii, CaseHelpers) {
  EXPECT_TRUE(iequals_ascii("TrUe", "true"));
  EXPECT_FALSE(iequals_ascii("\u00C9", "\u00E9"));  // only ASCII letters fold
  EXPECT_FALSE(iequals_ascii("a", "ab"));
  EXPECT_EQ(ascii_lower('Q'), 'q');
  EXPECT_EQ(ascii_upper('q'), 'Q');
  EXPECT_EQ(ascii_upper('1'), '1');
}

TEST(Markup, TagEndSkipsQuotedValues) {
  const struct {
    std::string_view text;
    std::size_t from;
    std::size_t end;
  } cases[] = {
      {"<a>", 1, 2},
      {"<a b='x>y'>", 1, 10},
      {"<a b=\"x>'y\">z>", 1, 11},
      {"<a b='never closed>", 1, std::string_view::npos},
      {"<a", 1, std::string_view::npos},
      {"x>y>", 2, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(tag_end(c.text, c.from), c.end) << c.text;
}

TEST(Decode, AdvancesAlways) {
  const std::string s = "a\u00E9\U0001F600\xFF";
  size_t pos = 0;
  EXPECT_EQ(support::utf8::decode(s, pos), U'a');
  EXPECT_EQ(support::utf8::decode(s, pos), U'\u00E9');
  EXPECT_EQ(support::utf8::decode(s, pos), U'\U0001F600');
  EXPECT_EQ(support::utf8::decode(s, pos), U'\uFFFD');
  EXPECT_EQ(pos, s.size());
}

}  // namespace
