// The reader's hold and replay are enough for internally tagged variants
// (a "kind" key among the record's own keys, anywhere in the object).
#include <gtest/gtest.h>

#include <variant>

#include "support/json/json.hpp"

namespace json = support::json;

namespace itag {

struct Para {
  std::string text;
};
struct Rule {
  float width = 0;
};

constexpr auto json_record(const Para*) { return json::record<Para>("Para", json::field("text", &Para::text)); }
constexpr auto json_record(const Rule*) { return json::record<Rule>("Rule", json::field("width", &Rule::width)); }

using Block = std::variant<Para, Rule>;

bool read_block(json::Reader& r, Block& out) {
  static constexpr std::string_view NAMES[] = {"para", "rule"};
  json::Held held;
  if (r.peek() != json::Kind::Object) return r.invalid_type("internally tagged enum Block");
  if (!r.hold(held)) return false;
  std::size_t kind = std::size(NAMES);
  auto find_kind = [&](json::Reader& rr) {
    if (!rr.begin_object("")) return false;
    std::string_view key;
    while (rr.next_member(key)) {
      if (key != "kind") {
        if (!rr.skip()) return false;
        continue;
      }
      std::string_view name;
      if (!rr.read_str(name)) return false;
      kind = 0;
      while (kind < std::size(NAMES) && NAMES[kind] != name) ++kind;
      if (kind == std::size(NAMES)) return rr.unknown_variant(name, NAMES);
    }
    return !rr.failed() && (kind < std::size(NAMES) || rr.missing_field("kind"));
  };
  if (!r.replay(held, find_kind)) return false;
  if (kind == 0) return r.replay(held, [&](json::Reader& rr) { return json::read(rr, out.emplace<Para>()); });
  return r.replay(held, [&](json::Reader& rr) { return json::read(rr, out.emplace<Rule>()); });
}

}  // namespace itag

namespace {

TEST(JsonInternalTag, TagMayStandAnywhereInTheObject) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"kind":"para","text":"a"})", "para a"},
      {R"({"text":"b","kind":"para"})", "para b"},
      {R"({"width":2.5,"kind":"rule"})", "rule 2.5"},
      {R"({"text":"c"})", "missing field `kind` at line 1 column 12"},
      {R"({"kind":"Para","text":"c"})", "unknown variant `Para`, expected one of `para`, `rule` at line 1 column 14"},
      {R"({"kind":"rule","text":"c"})", "missing field `width` at line 1 column 26"},
  };
  for (const auto& [text, want] : cases) {
    auto r = json::Reader::from_bytes(text);
    itag::Block b;
    std::string got;
    if (!itag::read_block(r, b) || !r.finish()) {
      got = r.error().to_string();
    } else if (const auto* p = std::get_if<itag::Para>(&b)) {
      got = "para " + p->text;
    } else {
      got = "rule " + std::to_string(std::get<itag::Rule>(b).width).substr(0, 3);
    }
    EXPECT_EQ(got, want) << text;
  }
}

}  // namespace

// The helper of internal.hpp over the same two variants, records read by
// Record::read_rest.
namespace itag2 {

using itag::Para;
using itag::Rule;
using Block = std::variant<Para, Rule>;
constexpr std::string_view NAMES[] = {"para", "rule"};

bool read_block(json::Reader& r, Block& out) {
  static constexpr json::InternalForm FORM{"kind", "internally tagged enum Block"};
  std::size_t kind = 0;
  return json::read_internal(
      r, FORM, [&](json::Reader& rr) { return json::read_variant_tag(rr, NAMES, kind); },
      [&](json::Reader& rr, json::Rest rest) {
        if (kind == 0) {
          return json::Codec<Para>::RECORD.read_rest(rr, out.emplace<Para>(), rest, "kind", "Block::Para");
        }
        return json::Codec<Rule>::RECORD.read_rest(rr, out.emplace<Rule>(), rest, "kind", "Block::Rule");
      });
}

std::string read_text(const char* text) {
  auto r = json::Reader::from_bytes(text);
  Block b;
  if (!itag2::read_block(r, b) || !r.finish()) return r.error().to_string();
  if (const auto* p = std::get_if<Para>(&b)) return "para " + p->text;
  return "rule " + std::to_string(std::get<Rule>(b).width).substr(0, 3);
}

}  // namespace itag2

namespace {

TEST(JsonInternalTag, HelperReadsEveryForm) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"kind":"para","text":"a"})", "para a"},
      {R"({ "kind" : "para", "text": "a", "extra": [1, {"x": 2}]})", "para a"},
      {R"({"text":"b","kind":"para"})", "para b"},
      {R"({"text":"b","kind":1,"width":3})", "rule 3.0"},
      {R"({"width":2.5,"kind":"rule"})", "rule 2.5"},
      {R"(["para","z"])", "para z"},
      {R"(["rule"])", "invalid length 0, expected struct variant Block::Rule with 1 element at line 1 column 8"},
      {R"(["rule",1,2])", "invalid length 2, expected struct variant Block::Rule with 1 element at line 1 column 12"},
      {R"([])", "missing field `kind` at line 1 column 2"},
      {R"({"text":"c"})", "missing field `kind` at line 1 column 12"},
      {R"({"kind":"para","kind":"para","text":"c"})", "duplicate field `kind` at line 1 column 21"},
      {R"({"text":"c","kind":"para","kind":"para"})", "duplicate field `kind` at line 1 column 32"},
      {R"({"kind":"Para","text":"c"})", "unknown variant `Para`, expected one of `para`, `rule` at line 1 column 14"},
      {R"({"kind":2,"text":"c"})", "invalid value: integer `2`, expected variant index 0 <= i < 2 at line 1 column 9"},
      {R"({"kind":-1,"text":"c"})", "invalid type: integer `-1`, expected variant identifier at line 1 column 10"},
      {R"({"kind":1.5,"text":"c"})",
       "invalid type: floating point `1.5`, expected variant identifier at line 1 column 11"},
      {R"({"kind":null,"text":"c"})", "invalid type: null, expected variant identifier at line 1 column 12"},
      {R"({"kind":"rule","text":"c"})", "missing field `width` at line 1 column 26"},
      {R"({"kind":"rule","width":1,"width":2})", "duplicate field `width` at line 1 column 32"},
      {R"("para")", "invalid type: string \"para\", expected internally tagged enum Block at line 1 column 6"},
      {R"({"text":"c","kind":"para")", "EOF while parsing an object at line 1 column 25"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(itag2::read_text(text), want) << text;
}

}  // namespace
