// Values kept as compact text: read over, written back in the writer's layout,
// compared by content.
#include <gtest/gtest.h>

#include "support/json/json.hpp"
#include "support/json/raw.hpp"

namespace json = support::json;

namespace {

TEST(JsonRaw, CaptureKeepsOrderAndDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {R"( {"b": 1.50, "a": [true, null, "x\n\u00e9"], "c": {}} )", R"({"b":1.50,"a":[true,null,"x\né"],"c":{}})"},
      {"-0.0", "-0.0"},
      {"[[[]]]", "[[[]]]"},
      {"1e400", "number out of range at line 1 column 5"},
      {R"({"a":1,})", "trailing comma at line 1 column 8"},
  };
  for (const auto& [text, want] : cases) {
    auto r = json::Reader::from_bytes(text);
    std::string out;
    const std::string got = json::capture(r, out) && r.finish() ? out : r.error().to_string();
    EXPECT_EQ(got, want) << text;
  }
}

TEST(JsonRaw, EmitFollowsTheWritersLayout) {
  json::RawValue v{R"({"a":[1,{"b":null}],"c":[]})"};
  auto text = json::to_string(v);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "{\n  \"a\": [\n    1,\n    {\n      \"b\": null\n    }\n  ],\n  \"c\": []\n}");
}

TEST(JsonRaw, EqualityByContent) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"0", "-0.0", true},
      {"1", "1.0", true},
      {"1", "-1", false},
      {"[1,2]", "[1,2,3]", false},
      {R"({"a":1,"b":2})", R"({"b":2,"a":1})", false},
      {R"("\u0041")", R"("A")", true},
      {R"({"a":{"b":[null]}})", R"({"a":{"b":[null]}})", true},
      {"true", "1", false},
      {"[]", "{}", false},
  };
  for (const auto& [a, b, want] : cases) EXPECT_EQ(json::raw_equal(a, b), want) << a << " " << b;
}

TEST(JsonRaw, DeepInputIsRefusedNotRecursed) {
  std::string deep(200, '[');
  deep += std::string(200, ']');
  auto r = json::Reader::from_bytes(deep);
  std::string out;
  EXPECT_FALSE(json::capture(r, out));
  EXPECT_NE(r.error().message.find("recursion limit"), std::string::npos);
}

}  // namespace
