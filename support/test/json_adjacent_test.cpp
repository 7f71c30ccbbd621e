// Adjacently tagged values, on a cell-value-like type with and without content.
#include <gtest/gtest.h>

#include "support/json/adjacent.hpp"
#include "support/json/json.hpp"

namespace json = support::json;

namespace {

struct Val {
  enum class Kind { Empty, Number, Text, Bool } kind = Kind::Empty;
  double number = 0;
  std::string text;
  bool flag = false;
};

std::string show(const Val& v) {
  switch (v.kind) {
    case Val::Kind::Empty: return "Empty";
    case Val::Kind::Number: return "Number " + std::to_string(v.number);
    case Val::Kind::Text: return "Text " + v.text;
    case Val::Kind::Bool: return v.flag ? "Bool true" : "Bool false";
  }
  return "?";
}

constexpr std::string_view NAMES[] = {"Empty", "Number", "Text", "Bool"};

bool read_val(json::Reader& r, Val& v) {
  static constexpr json::AdjacentForm FORM{"t", "v", "adjacently tagged enum Val"};
  auto tag = [&](json::Reader& rr, bool in_array) {
    std::string_view name;
    if (in_array) {
      if (!rr.read_str(name, "variant identifier")) return false;
    } else {
      // The tag as a string, or as a one-member object holding null.
      json::Tag t;
      if (!json::read_tag(rr, t, "Val")) return false;
      name = t.name;
      std::size_t i = 0;
      while (i < std::size(NAMES) && NAMES[i] != name) ++i;
      if (i == std::size(NAMES)) return rr.unknown_variant(name, NAMES);
      v.kind = static_cast<Val::Kind>(i);
      return json::read_unit_content(rr, t) && json::end_tag(rr, t);
    }
    std::size_t i = 0;
    while (i < std::size(NAMES) && NAMES[i] != name) ++i;
    if (i == std::size(NAMES)) return rr.unknown_variant(name, NAMES);
    v.kind = static_cast<Val::Kind>(i);
    return true;
  };
  auto content = [&](json::Reader& rr) {
    switch (v.kind) {
      case Val::Kind::Empty: return rr.read_null("unit variant Val::Empty");
      case Val::Kind::Number: return rr.read_f64(v.number);
      case Val::Kind::Text: return rr.read_string(v.text);
      case Val::Kind::Bool: return rr.read_bool(v.flag);
    }
    return false;
  };
  auto no_content = [&](json::Reader& rr) { return v.kind == Val::Kind::Empty || rr.missing_field("v"); };
  return json::read_adjacent(r, FORM, tag, content, no_content);
}

std::string read_text(std::string_view text) {
  auto r = json::Reader::from_bytes(text);
  Val v;
  if (!read_val(r, v) || !r.finish()) return r.error().to_string();
  return show(v);
}

TEST(JsonAdjacent, ReadsTagAndContentInEitherOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"t":"Empty"})", "Empty"},
      {R"({"t":"Empty","v":null})", "Empty"},
      {R"({"v":null,"t":"Empty"})", "Empty"},
      {R"(["Empty",null])", "Empty"},
      {R"({"t":"Number","v":3})", "Number 3.000000"},
      {R"({"v":3,"t":"Number"})", "Number 3.000000"},
      {R"({"x":[{}],"v":3,"y":1,"t":"Number","z":null})", "Number 3.000000"},
      {R"({"v":"a\"b","t":"Text"})", "Text a\"b"},
      {R"({"t":{"Bool":null},"v":true})", "Bool true"},
      {R"(["Number",-2.5e1])", "Number -25.000000"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(read_text(text), want) << text;
}

TEST(JsonAdjacent, ReportsEachFault) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({})", "missing field `t` at line 1 column 2"},
      {R"({"T":"Number","V":1})", "missing field `t` at line 1 column 20"},
      {R"({"v":1})", "missing field `t` at line 1 column 7"},
      {R"({"t":"Number"})", "missing field `v` at line 1 column 14"},
      {R"({"t":"number","v":1})",
       "unknown variant `number`, expected one of `Empty`, `Number`, `Text`, `Bool` at line 1 column 13"},
      {R"({"t":"Number","t":"Number","v":1})", "duplicate field `t` at line 1 column 17"},
      {R"({"v":1,"v":2,"t":"Number"})", "duplicate field `v` at line 1 column 10"},
      {R"({"t":"Number","v":1,"v":2})", "duplicate field `v` at line 1 column 23"},
      {R"({"t":"Number","v":1,"t":"Text"})", "duplicate field `t` at line 1 column 23"},
      {R"({"v":null,"t":"Number"})", "invalid type: null, expected f64 at line 1 column 9"},
      {R"({"t":"Empty","v":1})", "invalid type: integer `1`, expected unit variant Val::Empty at line 1 column 18"},
      {R"({"v":[1,],"t":"Number"})", "trailing comma at line 1 column 9"},
      {R"([])", "invalid length 0, expected adjacently tagged enum Val at line 1 column 2"},
      {R"(["Empty"])", "invalid length 1, expected adjacently tagged enum Val at line 1 column 9"},
      {R"([1,2])", "invalid type: integer `1`, expected variant identifier at line 1 column 2"},
      {R"(["Bool",true,1])", "trailing characters at line 1 column 14"},
      {"null", "invalid type: null, expected adjacently tagged enum Val at line 1 column 4"},
      {"true", "invalid type: boolean `true`, expected adjacently tagged enum Val at line 1 column 4"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(read_text(text), want) << text;
}

}  // namespace
