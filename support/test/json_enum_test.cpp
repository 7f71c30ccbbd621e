#include <gtest/gtest.h>

#include "support/test/json_test_types.hpp"

namespace json = support::json;

namespace {

TEST(JsonEnum, WritesTheVariantName) {
  EXPECT_EQ(*json::to_string(jt::Mode::AutoNoTable), "\"AutoNoTable\"");
  EXPECT_EQ(*json::to_string(std::vector<jt::Mode>{}), "[]");
}

TEST(JsonEnum, ReadsTheNameOrAOneMemberObjectHoldingNull) {
  const std::pair<const char*, jt::Mode> cases[] = {
      {R"("Automatic")", jt::Mode::Automatic},
      {R"("AutoNoTable")", jt::Mode::AutoNoTable},
      {R"({"Manual":null})", jt::Mode::Manual},
      {" { \"Manual\" :\n null } ", jt::Mode::Manual},
  };
  for (const auto& [text, mode] : cases) {
    auto r = json::from_bytes<jt::Mode>(text);
    ASSERT_TRUE(r) << text << ": " << r.error().to_string();
    EXPECT_EQ(*r, mode) << text;
  }
}

TEST(JsonEnum, RefusesOtherForms) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("manual")",
       "unknown variant `manual`, expected one of `Automatic`, `Manual`, `AutoNoTable` at line 1 column 8"},
      {R"({"Manual2":null})",
       "unknown variant `Manual2`, expected one of `Automatic`, `Manual`, `AutoNoTable` at line 1 column 11"},
      {R"({"Manual":0})", "invalid type: integer `0`, expected unit at line 1 column 11"},
      {R"({"Manual":null,"Automatic":null})", "expected value at line 1 column 14"},
      {R"({})", "expected value at line 1 column 2"},
      {"3", "invalid type: integer `3`, expected enum Mode at line 1 column 1"},
      {"null", "invalid type: null, expected enum Mode at line 1 column 4"},
      {"[]", "invalid type: sequence, expected enum Mode at line 1 column 1"},
  };
  for (const auto& [text, error] : cases) {
    auto r = json::from_bytes<jt::Mode>(text);
    ASSERT_FALSE(r) << text;
    EXPECT_EQ(r.error().to_string(), error) << text;
  }
}

TEST(JsonEnum, WritingAValueWithoutANameFails) {
  auto r = json::to_string(static_cast<jt::Mode>(7));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "enum Mode has no variant with index 7");
}

}  // namespace
