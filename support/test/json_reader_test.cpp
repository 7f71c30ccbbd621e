// The tokenizer on its own: syntax errors with their positions, strings and
// escapes, UTF-8 checking of byte input, numbers and the nesting limit.
#include <gtest/gtest.h>

#include <cmath>

#include "support/json/generic.hpp"
#include "support/json/json.hpp"

namespace json = support::json;

namespace {

std::string generic_error(std::string_view text) {
  auto r = json::from_bytes<nlohmann::json>(text);
  return r ? "ok" : r.error().to_string();
}

TEST(JsonReader, ReportsSyntaxErrorsWithLineAndColumn) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"   \n  ", "EOF while parsing a value at line 2 column 2"},
      {"[1, 2", "EOF while parsing a list at line 1 column 5"},
      {"[1, 2,", "EOF while parsing a value at line 1 column 6"},
      {"{\"a\": 1", "EOF while parsing an object at line 1 column 7"},
      {"{\"a\"", "EOF while parsing an object at line 1 column 4"},
      {"\"abc", "EOF while parsing a string at line 1 column 4"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{\"a\":1,}", "trailing comma at line 1 column 8"},
      {"[1] [", "trailing characters at line 1 column 5"},
      {"1 2", "trailing characters at line 1 column 3"},
      {"nul", "EOF while parsing a value at line 1 column 3"},
      {"nulL", "expected ident at line 1 column 4"},
      {"[True]", "expected value at line 1 column 2"},
      {"\xef\xbb\xbf{}", "expected value at line 1 column 1"},  // a byte-order mark is no white space
      {"01", "invalid number at line 1 column 2"},
      {"-", "EOF while parsing a value at line 1 column 1"},
      {"-a", "invalid number at line 1 column 2"},
      {"1.", "EOF while parsing a value at line 1 column 2"},
      {"1.e5", "invalid number at line 1 column 3"},
      {"1e+", "EOF while parsing a value at line 1 column 3"},
      {"+1", "expected value at line 1 column 1"},
      {"1e400", "number out of range at line 1 column 5"},
      {"\"a\\x\"", "invalid escape at line 1 column 4"},
      {"\"\\u12G4\"", "invalid escape at line 1 column 6"},
      {"\"\\uDC00\"", "lone leading surrogate in hex escape at line 1 column 7"},
      {"\"\\uD800x\"", "unexpected end of hex escape at line 1 column 8"},
      {"\"\\uD800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
      {"\"a\tb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"[\n  1,\n  \"x\"\n  2\n]", "expected `,` or `]` at line 4 column 3"},
      {"{\r\n\"a\":\r\n}", "expected value at line 3 column 1"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(generic_error(text), want) << text;
}

TEST(JsonReader, DecodesEscapes) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("a\"b\\c\/d")", "a\"b\\c/d"}, {R"("\n\r\t\b\f")", "\n\r\t\b\f"}, {R"("\u0041\u00e8\u20AC")", "Aè€"},
      {R"("\ud83d\ude00!")", "😀!"},     {R"("x\u0000y")", nullptr},
  };
  for (const auto& [text, want] : cases) {
    auto r = json::from_bytes<std::string>(text);
    ASSERT_TRUE(r) << text << ": " << r.error().to_string();
    if (want != nullptr) EXPECT_EQ(*r, want);
  }
  EXPECT_EQ(*json::from_bytes<std::string>(R"("x\u0000y")"), std::string("x\0y", 3));
}

TEST(JsonReader, ChecksUtf8OfBytesButTrustsDecodedText) {
  const std::pair<std::string, std::string> bad[] = {
      {"\"a\xff\"", "invalid unicode code point at line 1 column 3"},
      {"\"\xc3\"", "invalid unicode code point at line 1 column 2"},
      {"\"\xc0\xaf\"", "invalid unicode code point at line 1 column 2"},          // overlong
      {"\"\xed\xa0\x80\"", "invalid unicode code point at line 1 column 2"},      // surrogate
      {"\"\xf4\x90\x80\x80\"", "invalid unicode code point at line 1 column 2"},  // beyond U+10FFFF
      {"{\"k\xfe\":1}", "invalid unicode code point at line 1 column 4"},
  };
  for (const auto& [text, want] : bad) {
    auto r = json::from_bytes<nlohmann::json>(text);
    ASSERT_FALSE(r) << text;
    EXPECT_EQ(r.error().to_string(), want);
  }
  auto ok = json::from_bytes<std::string>("\"\xc3\xa8\xe2\x82\xac\xf0\x9f\x98\x80 long enough to take the fast path\"");
  ASSERT_TRUE(ok);
  EXPECT_EQ(*json::from_text<std::string>("\"\xc3\xa8\""), "è");
}

TEST(JsonReader, ReadsNumbersIntoEachType) {
  EXPECT_EQ(*json::from_bytes<double>("-0.0"), 0.0);
  EXPECT_TRUE(std::signbit(*json::from_bytes<double>("-0")));
  EXPECT_EQ(*json::from_bytes<double>("1e-400"), 0.0);
  EXPECT_EQ(*json::from_bytes<double>("12345678901234567890123"), 1.2345678901234568e22);
  EXPECT_EQ(*json::from_bytes<double>("0.1"), 0.1);
  EXPECT_EQ(*json::from_bytes<double>("3"), 3.0);
  EXPECT_EQ(*json::from_bytes<float>("8.43"), 8.43f);
  EXPECT_EQ(*json::from_bytes<float>("2"), 2.0f);
  EXPECT_EQ(json::from_bytes<float>("1e39").error().to_string(), "number out of range at line 1 column 4");
  EXPECT_EQ(*json::from_bytes<std::uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(*json::from_bytes<std::int64_t>("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(*json::from_bytes<std::uint8_t>("255"), 255);
  const std::pair<const char*, const char*> bad_u8[] = {
      {"256", "invalid value: integer `256`, expected u8 at line 1 column 3"},
      {"-1", "invalid value: integer `-1`, expected u8 at line 1 column 2"},
      {"1.0", "invalid type: floating point `1.0`, expected u8 at line 1 column 3"},
      {"1e2", "invalid type: floating point `100.0`, expected u8 at line 1 column 3"},
      {"18446744073709551616",
       "invalid type: floating point `1.8446744073709552e+19`, expected u8 at line 1 column 20"},
      {"\"5\"", "invalid type: string \"5\", expected u8 at line 1 column 3"},
  };
  for (const auto& [text, want] : bad_u8) EXPECT_EQ(json::from_bytes<std::uint8_t>(text).error().to_string(), want);
  EXPECT_EQ(json::from_bytes<std::int32_t>("-2147483649").error().message,
            "invalid value: integer `-2147483649`, expected i32");
  EXPECT_EQ(json::from_bytes<bool>("1").error().message, "invalid type: integer `1`, expected a boolean");
}

TEST(JsonReader, BoundsNesting) {
  const int limit = json::Reader::MAX_DEPTH;
  const std::string ok = std::string(limit, '[') + std::string(limit, ']');
  EXPECT_EQ(generic_error(ok), "ok");
  const std::string deep = std::string(limit + 1, '[') + std::string(limit + 1, ']');
  EXPECT_EQ(generic_error(deep), "recursion limit exceeded at line 1 column " + std::to_string(limit + 1));
  // Far deeper input fails the same way, without deep native recursion.
  const std::string very_deep(1'000'000, '[');
  EXPECT_EQ(generic_error(very_deep), "recursion limit exceeded at line 1 column " + std::to_string(limit + 1));
  std::string objects;
  for (int i = 0; i < 100'000; ++i) objects += "{\"a\":";
  EXPECT_EQ(generic_error(objects), "recursion limit exceeded at line 1 column " + std::to_string(5 * limit + 1));
}

TEST(JsonReader, SkipsUnknownValuesOfAnyDepthWithinTheLimit) {
  const std::string nested = "[" + std::string(100, '[') + std::string(100, ']') + "]";
  const std::string text = "{\"x\": " + nested + ", \"y\": {\"z\": [1, \"\\u0041\", null]}}";
  auto r = json::Reader::from_bytes(text);
  ASSERT_TRUE(r.begin_object("a map"));
  std::string_view key;
  int seen = 0;
  while (r.next_member(key)) {
    ASSERT_TRUE(r.skip()) << r.error().to_string();
    ++seen;
  }
  EXPECT_FALSE(r.failed());
  EXPECT_EQ(seen, 2);
  EXPECT_TRUE(r.finish());
  const std::string deep_text = "{\"x\": " + std::string(200, '[') + std::string(200, ']') + "}";
  auto deep = json::Reader::from_bytes(deep_text);
  ASSERT_TRUE(deep.begin_object("a map"));
  ASSERT_TRUE(deep.next_member(key));
  EXPECT_FALSE(deep.skip());
  EXPECT_EQ(deep.error().message, "recursion limit exceeded");
}

TEST(JsonReader, HeldValueReadsBackInPlace) {
  auto r = json::Reader::from_bytes("[{\"a\": [1, 2]}, 3]");
  ASSERT_TRUE(r.begin_array("a sequence"));
  ASSERT_TRUE(r.next_element());
  json::Held held;
  ASSERT_TRUE(r.hold(held));
  ASSERT_TRUE(r.next_element());
  int three = 0;
  ASSERT_TRUE(r.read_int(three));
  EXPECT_EQ(three, 3);
  nlohmann::json value;
  ASSERT_TRUE(r.replay(held, [&](json::Reader& rr) { return json::read_generic(rr, value); }));
  EXPECT_EQ(value.dump(), "{\"a\":[1,2]}");
  EXPECT_FALSE(r.next_element());
  EXPECT_TRUE(r.finish());
}

}  // namespace
