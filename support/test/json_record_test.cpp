#include <gtest/gtest.h>

#include "support/test/json_test_types.hpp"

namespace json = support::json;

namespace {

std::string read_error(std::string_view text) {
  auto r = json::from_bytes<jt::Sample>(text);
  return r ? std::string("ok") : r.error().to_string();
}

TEST(JsonRecord, WritesKeysInDeclaredOrderAndLeavesOutEmptyFields) {
  jt::Sample s{"a", {1, 2}, std::nullopt, jt::Mode::Manual, {}, 100};
  EXPECT_EQ(*json::to_string(s),
            "{\n  \"name\": \"a\",\n  \"at\": {\n    \"row\": 1,\n    \"col\": 2\n  },\n  \"width\": null,\n"
            "  \"mode\": \"Manual\",\n  \"zoom\": 100\n}");
  s.tags = {"x"};
  s.width = 2;
  EXPECT_EQ(*json::to_string(s, json::Layout::Compact),
            R"({"name":"a","at":{"row":1,"col":2},"width":2.0,"mode":"Manual","tags":["x"],"zoom":100})");
}

TEST(JsonRecord, ReadsWhatItWrites) {
  const jt::Sample s{"name \"quoted\"", {7, 9}, 0.75, jt::Mode::AutoNoTable, {"a", "b"}, 5};
  auto back = json::from_bytes<jt::Sample>(*json::to_string(s));
  ASSERT_TRUE(back) << back.error().to_string();
  EXPECT_EQ(*back, s);
}

struct GoodCase {
  const char* text;
  jt::Sample expected;
};

TEST(JsonRecord, AcceptsAnyOrderUnknownKeysAndTheArrayForm) {
  const GoodCase cases[] = {
      {R"({"name":"a","at":{"row":1,"col":2},"width":null,"mode":"Manual"})",
       {"a", {1, 2}, std::nullopt, jt::Mode::Manual, {}, 100}},
      {R"({"mode":{"Manual":null},"width":1.5,"at":[3,4],"name":"b","zoom":7})",
       {"b", {3, 4}, 1.5, jt::Mode::Manual, {}, 7}},
      // Unknown keys are skipped with their values, wherever they stand, repeated or not.
      {R"({"x":[1,{"y":[]}],"name":"c","x":null,"at":{"row":0,"col":0,"z":"?"},"mode":"Automatic"})",
       {"c", {0, 0}, std::nullopt, jt::Mode::Automatic, {}, 100}},
      // Keys match byte for byte: "Name" is an unknown key.
      {R"({"Name":"no","name":"d","at":[0,1],"mode":"Manual","tags":["t"]})",
       {"d", {0, 1}, std::nullopt, jt::Mode::Manual, {"t"}, 100}},
      // Array form: the optional width is required there; defaulted fields may be left off.
      {R"(["e",[1,1],null,"Manual"])", {"e", {1, 1}, std::nullopt, jt::Mode::Manual, {}, 100}},
      {R"(["f",[1,1],2,"Manual",["u"],3])", {"f", {1, 1}, 2.0, jt::Mode::Manual, {"u"}, 3}},
      {" \n\t{\"name\":\"g\",\"at\":[0,0],\"mode\":\"Manual\"}\r\n ",
       {"g", {0, 0}, std::nullopt, jt::Mode::Manual, {}, 100}},
  };
  for (const auto& c : cases) {
    auto r = json::from_bytes<jt::Sample>(c.text);
    ASSERT_TRUE(r) << c.text << ": " << r.error().to_string();
    EXPECT_EQ(*r, c.expected) << c.text;
  }
}

struct ErrorCase {
  const char* text;
  const char* error;
};

TEST(JsonRecord, ReportsEachFaultWithItsPosition) {
  const ErrorCase cases[] = {
      {R"({"name":"a","at":[1,2],"mode":"Manual","name":"b"})", "duplicate field `name` at line 1 column 45"},
      {"{\n  \"at\": [1, 2]\n}", "missing field `name` at line 3 column 1"},
      // The first missing field in declared order is named.
      {R"({"width":1})", "missing field `name` at line 1 column 11"},
      {R"({"name":"a","at":[1,2]})", "missing field `mode` at line 1 column 23"},
      {R"({"name":"a","at":{"row":1},"mode":"Manual"})", "missing field `col` at line 1 column 26"},
      {R"(["a",[1,2]])", "invalid length 2, expected struct Sample with 6 elements at line 1 column 11"},
      {R"([])", "invalid length 0, expected struct Sample with 6 elements at line 1 column 2"},
      {R"(["a",[1]])", "invalid length 1, expected struct Point with 2 elements at line 1 column 8"},
      {R"(["a",[1,2],null,"Manual",[],1,2])", "trailing characters at line 1 column 31"},
      {R"(["a",[1,2],null,"Manual",[],1,])", "trailing comma at line 1 column 31"},
      {"null", "invalid type: null, expected struct Sample at line 1 column 4"},
      {R"("text")", "invalid type: string \"text\", expected struct Sample at line 1 column 6"},
      {"12.5", "invalid type: floating point `12.5`, expected struct Sample at line 1 column 4"},
      {"", "EOF while parsing a value at line 1 column 0"},
      {R"({"name":"a","at":[1,2],"mode":"Manual",})", "trailing comma at line 1 column 40"},
      {R"({"name":"a","at":[1,2],"mode":"Manual"} x)", "trailing characters at line 1 column 41"},
      {R"({"name":1})", "invalid type: integer `1`, expected a string at line 1 column 9"},
      {R"({"name":"a","at":[1,2],"mode":"Manual","zoom":70000})",
       "invalid value: integer `70000`, expected u16 at line 1 column 51"},
      {R"({"name":"a","at":[1,2],"mode":"Manual","zoom":-1})",
       "invalid value: integer `-1`, expected u16 at line 1 column 48"},
      {R"({"name":"a","at":[1,2],"mode":"Manual","zoom":100.5})",
       "invalid type: floating point `100.5`, expected u16 at line 1 column 51"},
      {R"({"name":"a","at":[1,2],"mode":"Manual","tags":null})",
       "invalid type: null, expected a sequence at line 1 column 50"},
      // An unknown member's value must still be well-formed.
      {R"({"name":"a","x":[1,}],"at":[1,2],"mode":"Manual"})", "expected value at line 1 column 20"},
      {R"({"name":"a","x":[1,],"at":[1,2],"mode":"Manual"})", "trailing comma at line 1 column 20"},
      {R"({"name":"a","x":tru,"at":[1,2]})", "expected ident at line 1 column 20"},
      {R"({"name":"a" "at":[1,2]})", "expected `,` or `}` at line 1 column 13"},
      {R"({"name" "a"})", "expected `:` at line 1 column 9"},
      {R"({name:"a"})", "key must be a string at line 1 column 2"},
      {"{\"name\":\"a\",\n\"at\":[1,2", "EOF while parsing a list at line 2 column 9"},
      {"{\"name\":\"a\"", "EOF while parsing an object at line 1 column 11"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_error(c.text), c.error) << c.text;
}

TEST(JsonRecord, NullAndMissingOptionalAreAbsent) {
  auto r = json::from_bytes<jt::Sample>(R"({"name":"a","at":[1,2],"mode":"Manual"})");
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->width.has_value());
  r = json::from_bytes<jt::Sample>(R"({"name":"a","at":[1,2],"mode":"Manual","width":null})");
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->width.has_value());
}

TEST(JsonRecord, ReadsFromDecodedTextLikeBytes) {
  const std::string text = R"({"name":"è","at":[1,2],"mode":"Manual"})";
  auto a = json::from_text<jt::Sample>(text);
  auto b = json::from_bytes<jt::Sample>(text);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, *b);
  EXPECT_EQ(json::from_text<jt::Sample>(R"({"at":[1,2]})").error(),
            json::from_bytes<jt::Sample>(R"({"at":[1,2]})").error());
}

}  // namespace

namespace opts {

// A field with a codec of its own: a colour as "#RRGGBB" text.
struct HexColor {
  static void write(json::Writer& w, const std::uint32_t& v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", v & 0xFFFFFFu);
    w.string(buf);
  }
  static bool read(json::Reader& r, std::uint32_t& v) {
    std::string_view s;
    if (!r.read_str(s, "a colour")) return false;
    if (s.size() != 7 || s[0] != '#') return r.invalid_value("a malformed colour", "#RRGGBB");
    v = static_cast<std::uint32_t>(std::stoul(std::string(s.substr(1)), nullptr, 16));
    return true;
  }
};

struct Options {
  std::uint32_t color = 0;
  std::optional<int> password;
  std::optional<int> needed;
  friend bool operator==(const Options&, const Options&) = default;
};

constexpr auto json_record(const Options*) {
  using json::field;
  return json::record<Options>("Options", field("color", &Options::color).with<HexColor>(),
                               field("password", &Options::password).omit_if_absent().defaulted(),
                               field("needed", &Options::needed).required());
}

}  // namespace opts

TEST(JsonRecord, FieldOptions) {
  opts::Options o{0x00FF80, std::nullopt, std::nullopt};
  EXPECT_EQ(*json::to_string(o, json::Layout::Compact), R"({"color":"#00FF80","needed":null})");
  o.password = 7;
  EXPECT_EQ(*json::to_string(o, json::Layout::Compact), R"({"color":"#00FF80","password":7,"needed":null})");
  auto back = json::from_bytes<opts::Options>(R"({"needed":1,"color":"#0000FF"})");
  ASSERT_TRUE(back) << back.error().to_string();
  EXPECT_EQ(*back, (opts::Options{255, std::nullopt, 1}));
  EXPECT_EQ(json::from_bytes<opts::Options>(R"({"color":"#0000FF"})").error().to_string(),
            "missing field `needed` at line 1 column 19");
  EXPECT_EQ(json::from_bytes<opts::Options>(R"({"color":"blue","needed":1})").error().to_string(),
            "invalid value: a malformed colour, expected #RRGGBB at line 1 column 15");
  // Array form: the defaulted password may be null or given; the required one may not be left off.
  EXPECT_EQ(*json::from_bytes<opts::Options>(R"(["#000001",null,2])"), (opts::Options{1, std::nullopt, 2}));
  EXPECT_EQ(json::from_bytes<opts::Options>(R"(["#000001",3])").error().message,
            "invalid length 2, expected struct Options with 3 elements");
}
