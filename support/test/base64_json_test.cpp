// Byte fields in JSON: required and optional forms, "invalid base64" and the
// reader's own type errors.
#include <gtest/gtest.h>

#include "support/base64_json.hpp"
#include "support/json/json.hpp"

namespace base64_json_test {

using support::base64::Bytes;

struct Blob {
  Bytes data;
  std::optional<Bytes> extra;
  bool operator==(const Blob&) const = default;
};

constexpr auto json_record(const Blob*) {
  using support::json::field;
  return support::json::record<Blob>("Blob", field("data", &Blob::data).with<support::base64::Field>(),
                                     field("extra", &Blob::extra).with<support::base64::opt::Field>());
}

TEST(B64Json, Writes) {
  const struct {
    Blob blob;
    const char* json;
  } cases[] = {
      {{{'a', 'b', 'c'}, std::nullopt}, R"({"data":"YWJj","extra":null})"},
      {{{}, Bytes{}}, R"({"data":"","extra":""})"},
      {{{'a'}, Bytes{'a', 'b'}}, R"({"data":"YQ==","extra":"YWI="})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(support::json::to_string(c.blob, support::json::Layout::Compact), c.json);
    EXPECT_EQ(support::json::from_text<Blob>(c.json), c.blob) << c.json;
  }
}

TEST(B64Json, ReadsLeniently) {
  const auto blob = support::json::from_text<Blob>(R"({"data":" Y W\nJj ","extra":"YR"})");
  ASSERT_TRUE(blob.has_value()) << blob.error().to_string();
  EXPECT_EQ(blob->data, (Bytes{'a', 'b', 'c'}));
  EXPECT_EQ(blob->extra, (Bytes{'a'}));
}

TEST(B64Json, Errors) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"data":"YW-j","extra":null})", "invalid base64"},
      {R"({"data":"YWJj","extra":"Y_"})", "invalid base64"},
      {R"({"data":null,"extra":null})", "invalid type: null, expected a string"},
      {R"({"data":3,"extra":null})", "invalid type: integer `3`, expected a string"},
      {R"({"data":[],"extra":null})", "invalid type: sequence, expected a string"},
      {R"({"data":"","extra":true})", "invalid type: boolean `true`, expected a string"},
  };
  for (const auto& c : cases) {
    const auto got = support::json::from_text<Blob>(c.json);
    ASSERT_FALSE(got.has_value()) << c.json;
    EXPECT_EQ(got.error().message, c.message) << c.json;
  }
}

}  // namespace base64_json_test
