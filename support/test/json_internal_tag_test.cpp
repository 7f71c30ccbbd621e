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

constexpr auto json_record(const Para*) {
  return json::record<Para>("Para", json::field("text", &Para::text));
}
constexpr auto json_record(const Rule*) {
  return json::record<Rule>("Rule", json::field("width", &Rule::width));
}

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
