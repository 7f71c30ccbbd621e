// Codecs of the standard types: maps with text and integer keys, pairs,
// fixed arrays, shared pointers and optionals.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

#include "support/test/json_test_types.hpp"

namespace json = support::json;

namespace {

TEST(JsonCodec, MapsKeepTheLaterOfRepeatedKeys) {
  auto m = json::from_bytes<std::map<std::string, int>>(R"({"b":1,"a":2,"b":3})");
  ASSERT_TRUE(m);
  EXPECT_EQ(*m, (std::map<std::string, int>{{"a", 2}, {"b", 3}}));
  auto n = json::from_bytes<std::map<std::uint32_t, int>>(R"({"10":1,"2":2,"10":3})");
  ASSERT_TRUE(n);
  EXPECT_EQ(*n, (std::map<std::uint32_t, int>{{2, 2}, {10, 3}}));
  // Integer keys are written in ascending order as decimal text.
  EXPECT_EQ(*json::to_string(*n, json::Layout::Compact), R"({"2":2,"10":3})");
}

TEST(JsonCodec, IntegerKeysMustBeDecimalTextThatFits) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"4294967295":1})", "ok"},
      {R"({"0":1})", "ok"},
      {R"({"4294967296":1})", "invalid value: integer `4294967296`, expected u32 at line 1 column 13"},
      {R"({"-1":1})", "invalid value: integer `-1`, expected u32 at line 1 column 5"},
      {R"({"01":1})", "invalid value: expected key to be a number in quotes at line 1 column 5"},
      {R"({"1a":1})", "invalid value: expected key to be a number in quotes at line 1 column 5"},
      {R"({"":1})", "invalid value: expected key to be a number in quotes at line 1 column 3"},
      {R"({" 1":1})", "invalid value: expected key to be a number in quotes at line 1 column 5"},
      {R"([1])", "invalid type: sequence, expected a map at line 1 column 1"},
  };
  for (const auto& [text, want] : cases) {
    auto r = json::from_bytes<std::map<std::uint32_t, int>>(text);
    EXPECT_EQ(r ? "ok" : r.error().to_string(), want) << text;
  }
}

TEST(JsonCodec, PairsAndFixedArraysHaveExactLengths) {
  using Named = std::pair<std::string, jt::Point>;
  auto p = json::from_bytes<Named>(R"(["Good",{"row":1,"col":2}])");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->first, "Good");
  EXPECT_EQ(json::from_bytes<Named>(R"(["Good"])").error().to_string(),
            "invalid length 1, expected a tuple of size 2 at line 1 column 8");
  EXPECT_EQ(json::from_bytes<Named>(R"(["Good",[1,2],3])").error().to_string(),
            "trailing characters at line 1 column 15");
  using Colors = std::array<std::uint32_t, 3>;
  EXPECT_EQ(*json::from_bytes<Colors>("[1,2,3]"), (Colors{1, 2, 3}));
  EXPECT_EQ(json::from_bytes<Colors>("[1,2]").error().message, "invalid length 2, expected an array of length 3");
  EXPECT_EQ(json::from_bytes<Colors>("[1,2,3,4]").error().message, "trailing characters");
}

TEST(JsonCodec, SharedRecordsAreWrittenInFullAndReadUnshared) {
  auto shared = std::make_shared<const jt::Point>(jt::Point{5, 6});
  std::vector<std::shared_ptr<const jt::Point>> two{shared, shared};
  auto text = json::to_string(two, json::Layout::Compact);
  EXPECT_EQ(*text, R"([{"row":5,"col":6},{"row":5,"col":6}])");
  auto back = json::from_bytes<std::vector<std::shared_ptr<const jt::Point>>>(*text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_NE((*back)[0].get(), (*back)[1].get());
  EXPECT_EQ((*back)[0].use_count(), 1);
  EXPECT_EQ(*(*back)[1], *shared);
}

TEST(JsonCodec, OptionalsReadNullAsAbsent) {
  EXPECT_EQ(*json::from_bytes<std::optional<int>>("null"), std::nullopt);
  EXPECT_EQ(*json::from_bytes<std::optional<int>>("4"), 4);
  EXPECT_EQ(*json::to_string(std::optional<int>{}), "null");
}

}  // namespace
