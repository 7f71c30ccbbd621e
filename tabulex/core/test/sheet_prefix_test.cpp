// Sheet prefixes: quoting with doubled quotes, names holding "!", and texts
// whose quoting is broken.
#include <gtest/gtest.h>

#include "tabulex/core/sheet_prefix.hpp"

namespace {

using tabulex_core::addr::split_sheet_prefix;

TEST(SheetPrefix, Splits) {
  struct Case {
    std::string_view text;
    std::optional<std::string> sheet;
    std::string_view rest;
  };
  const Case cases[] = {
      {"B3", std::nullopt, "B3"},
      {"'My Sheet'!A1", "My Sheet", "A1"},
      {"'Q1 ''24'!B2", "Q1 '24", "B2"},
      {"A!B!C3", "A!B", "C3"},
      {"!A1", "", "A1"},
      {"''!A1", "", "A1"},
      {"'a!b'!A1:B2", "a!b", "A1:B2"},
      {"'It'''!A1", "It'", "A1"},           // a doubled quote just before the closing one
      {"'''x'!A1", "'x", "A1"},             // and just after the opening one
      {"it's!A1", "it's", "A1"},            // quotes inside an unquoted name are its own
      {"Sheet1!Total", "Sheet1", "Total"},  // a defined name after the prefix
      {"'abc!A1", "'abc", "A1"},            // never closed: taken as written
      {"'a'b!A1", "'a'b", "A1"},            // closed before something other than "!"
      {"'x'", std::nullopt, "'x'"},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const auto got = split_sheet_prefix(c.text);
    EXPECT_EQ(got.sheet, c.sheet) << c.text;
    EXPECT_EQ(got.rest, c.rest) << c.text;
  }
}

TEST(SheetPrefix, RestPointsIntoTheText) {
  const std::string text = "'Data'!C7";
  const auto got = split_sheet_prefix(text);
  EXPECT_EQ(got.rest.data(), text.data() + 7);
}

}  // namespace
