#include <gtest/gtest.h>

#include "support/utf8.hpp"

namespace {

TEST(Utf8, ValidatesByTheStandardsRules) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0},
      {"plain ascii text longer than eight", 34},
      {"\xc3\xa8", 2},
      {"\xe2\x82\xac", 3},
      {"\xf0\x9f\x98\x80", 4},
      {"ab\xc3", 2},            // cut short
      {"ab\xc0\xaf", 2},        // overlong "/"
      {"\xe0\x80\xaf", 0},      // overlong
      {"\xed\xa0\x80", 0},      // surrogate
      {"\xf4\x90\x80\x80", 0},  // beyond U+10FFFF
      {"x\x80", 1},             // lone continuation byte
      {"\xf5\x80\x80\x80", 0},
      {"\xef\xbf\xbf", 3},      // U+FFFF is a valid scalar value
      {"\xf4\x8f\xbf\xbf", 4},  // U+10FFFF
  };
  for (const auto& [text, prefix] : cases) {
    EXPECT_EQ(support::utf8::valid_prefix(text), prefix) << text;
    EXPECT_EQ(support::utf8::is_valid(text), prefix == text.size()) << text;
  }
}

TEST(Utf8, EncodesAndDecodesEveryLength) {
  const char32_t cps[] = {U'A', 0xE8, 0x20AC, 0x1F600, 0x10FFFF};
  for (char32_t cp : cps) {
    std::string s;
    support::utf8::append(s, cp);
    std::size_t pos = 0;
    EXPECT_EQ(support::utf8::decode(s, pos), cp);
    EXPECT_EQ(pos, s.size());
  }
  std::string s;
  support::utf8::append(s, 0xD800);
  EXPECT_EQ(s, "\xef\xbf\xbd");
  std::size_t pos = 0;
  EXPECT_EQ(support::utf8::decode("\xff", pos), 0xFFFDu);
  EXPECT_EQ(pos, 1u);
}

}  // namespace
