// JSON form of password hashes: both variants, the inner array form and the
// reader's errors.
#include <gtest/gtest.h>

#include "support/json/json.hpp"
#include "tabulex/model/password_json.hpp"

namespace tabulex_model::password {
namespace {

TEST(PasswordJson, Writes) {
  EXPECT_EQ(support::json::to_string(PasswordHash{Legacy{0xCE4B}}, support::json::Layout::Compact),
            R"({"Legacy":52811})");
  const PasswordHash iterated{Iterated{"SHA-512", "aGFzaA==", "c2FsdA==", 100000}};
  EXPECT_EQ(support::json::to_string(iterated),
            "{\n  \"Iterated\": {\n    \"algorithm\": \"SHA-512\",\n    \"hash\": \"aGFzaA==\",\n"
            "    \"salt\": \"c2FsdA==\",\n    \"spin_count\": 100000\n  }\n}");
}

TEST(PasswordJson, Reads) {
  const struct {
    const char* json;
    PasswordHash hash;
  } cases[] = {
      {R"({"Legacy": 52811})", {Legacy{0xCE4B}}},
      {R"({"Legacy": 0})", {Legacy{0}}},
      {R"({"Iterated": {"algorithm": "SHA-512", "hash": "h", "salt": "s", "spin_count": 7}})",
       {Iterated{"SHA-512", "h", "s", 7}}},
      {R"({"Iterated": {"spin_count": 7, "x": [1], "salt": "s", "hash": "h", "algorithm": "a"}})",
       {Iterated{"a", "h", "s", 7}}},
      {R"({"Iterated": ["SHA-256", "h", "s", 4294967295]})", {Iterated{"SHA-256", "h", "s", 4294967295u}}},
      // Damaged values survive: Base64 is only decoded by verify.
      {R"({"Iterated": {"algorithm": "", "hash": "-", "salt": "_", "spin_count": 0}})", {Iterated{"", "-", "_", 0}}},
  };
  for (const auto& c : cases) {
    const auto got = support::json::from_text<PasswordHash>(c.json);
    ASSERT_TRUE(got.has_value()) << c.json << ": " << got.error().to_string();
    EXPECT_EQ(*got, c.hash) << c.json;
  }
}

TEST(PasswordJson, Errors) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"legacy": 1})", "unknown variant `legacy`, expected one of `Legacy`, `Iterated`"},
      {R"({"Sha": 1})", "unknown variant `Sha`, expected one of `Legacy`, `Iterated`"},
      {R"("Legacy")", "invalid type: unit variant, expected newtype variant"},
      {R"("Iterated")", "invalid type: unit variant, expected struct variant"},
      {R"({"Legacy": 65536})", "invalid value: integer `65536`, expected u16"},
      {R"({"Legacy": -1})", "invalid value: integer `-1`, expected u16"},
      {R"({"Iterated": {"algorithm": "a", "hash": "h", "salt": "s"}})", "missing field `spin_count`"},
      {R"({"Iterated": {"algorithm": "a", "algorithm": "b"}})", "duplicate field `algorithm`"},
      {R"({"Iterated": ["a", "h", "s"]})",
       "invalid length 3, expected struct variant PasswordHash::Iterated with 4 elements"},
      {R"({"Iterated": 5})", "invalid type: integer `5`, expected struct variant PasswordHash::Iterated"},
      {R"({"Iterated": {"algorithm": "a", "hash": "h", "salt": "s", "spin_count": 4294967296}})",
       "invalid value: integer `4294967296`, expected u32"},
  };
  for (const auto& c : cases) {
    const auto got = support::json::from_text<PasswordHash>(c.json);
    ASSERT_FALSE(got.has_value()) << c.json;
    EXPECT_EQ(got.error().message, c.message) << c.json;
  }
}

TEST(PasswordJson, OptionalIsNull) {
  using Opt = std::optional<PasswordHash>;
  EXPECT_EQ(support::json::to_string(Opt{}), "null");
  const auto got = support::json::from_text<Opt>("null");
  ASSERT_TRUE(got.has_value());
  EXPECT_FALSE(got->has_value());
}

}  // namespace
}  // namespace tabulex_model::password
