// Generic values (nlohmann::json) through the layer's reader and writer.
#include <gtest/gtest.h>

#include "support/json/generic.hpp"
#include "support/json/json.hpp"
#include "support/test/json_test_types.hpp"

namespace json = support::json;

namespace {

TEST(JsonGeneric, KeepsKeysSortedAndTheLaterOfRepeatedKeys) {
  auto v = json::from_bytes<nlohmann::json>(R"({"b":1,"a":{"z":[],"y":{}},"b":[true,null,-1,2.5,"s"]})");
  ASSERT_TRUE(v) << v.error().to_string();
  EXPECT_EQ(*json::to_string(*v, json::Layout::Compact), R"({"a":{"y":{},"z":[]},"b":[true,null,-1,2.5,"s"]})");
  EXPECT_EQ(*json::to_string(*v),
            "{\n  \"a\": {\n    \"y\": {},\n    \"z\": []\n  },\n  \"b\": [\n    true,\n    null,\n    -1,\n    2.5,\n"
            "    \"s\"\n  ]\n}");
}

TEST(JsonGeneric, KeepsIntegersExact) {
  auto v = json::from_bytes<nlohmann::json>("[18446744073709551615,-9223372036854775808,1.0,1e2]");
  ASSERT_TRUE(v);
  EXPECT_TRUE((*v)[0].is_number_unsigned());
  EXPECT_EQ((*v)[0].get<std::uint64_t>(), UINT64_MAX);
  EXPECT_EQ((*v)[1].get<std::int64_t>(), INT64_MIN);
  EXPECT_TRUE((*v)[2].is_number_float());
  EXPECT_EQ(*json::to_string(*v, json::Layout::Compact), "[18446744073709551615,-9223372036854775808,1.0,100.0]");
}

TEST(JsonGeneric, WritesScalarsAndRefusesNonFinite) {
  EXPECT_EQ(*json::to_string(nlohmann::json("x")), "\"x\"");
  EXPECT_FALSE(json::to_string(nlohmann::json(std::nan(""))));
}

TEST(JsonGeneric, ReportsErrorsLikeRecords) {
  EXPECT_EQ(json::from_bytes<nlohmann::json>("[1,{\"a\":}]").error().to_string(), "expected value at line 1 column 9");
  EXPECT_EQ(json::from_bytes<nlohmann::json>("{\"a\":1}}").error().to_string(),
            "trailing characters at line 1 column 8");
}

TEST(JsonGeneric, ConvertsRecordsToAndFromGenericValues) {
  const jt::Sample s{"n", {1, 2}, 0.5, jt::Mode::Manual, {"t"}, 9};
  auto tree = json::to_generic(s);
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->dump(), R"({"at":{"col":2,"row":1},"mode":"Manual","name":"n","tags":["t"],"width":0.5,"zoom":9})");
  auto back = json::from_generic<jt::Sample>(*tree);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, s);
  (*tree)["zoom"] = -1;
  EXPECT_EQ(json::from_generic<jt::Sample>(*tree).error().message, "invalid value: integer `-1`, expected u16");
}

}  // namespace
