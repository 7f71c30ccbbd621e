// The paragraph-formatting record: its JSON form on the three reading paths,
// present "off" values, the combining operations, tab order and the list
// reference records.
#include <gtest/gtest.h>

#include <cmath>

#include "paginex/doc/para_props.hpp"
#include "three_paths.hpp"

namespace {

using namespace paginex_doc::props;
using testutil::read_text;

ParaProps pp(std::string_view json) {
  auto r = read_text<ParaProps>(json);
  if (!r) throw std::runtime_error(r.error());
  return *r;
}

std::string outcome(const testutil::Read<ParaProps>& v) { return v ? v->compact() : "error: " + v.error(); }

TEST(ParaProps, JsonForm) {
  const std::string aligns = "expected one of `left`, `center`, `right`, `justify`, `distribute`";
  const struct {
    std::string json;
    std::string result;
  } cases[] = {
      {"{}", "{}"},
      {R"({"keepNext": false})", R"({"keepNext":false})"},
      {R"({"tabs": []})", R"({"tabs":[]})"},
      {R"({"indentLeft": 36, "spaceAfter": 0.1})", R"({"indentLeft":36.0,"spaceAfter":0.1})"},
      {R"({"snapToGrid": true, "align": "center"})", R"({"align":"center","snapToGrid":true})"},
      {R"({"align": "left", "colour": "red", "autoSpaceDe": true, "autoSpaceDE": true})",
       R"({"align":"left","autoSpaceDE":true})"},
      {R"({"align": "middle"})", "error: unknown variant `middle`, " + aligns},
      {R"({"align": "Center"})", "error: unknown variant `Center`, " + aligns},
      {R"({"align": null})", "{}"},
      {R"({"indentLeft": "12"})", "error: invalid type: string \"12\", expected f32"},
      {R"({"indentLeft": 1e39})", "error: number out of range"},
      {R"({"outlineLevel": 200, "dropCap": 0})", R"({"outlineLevel":200,"dropCap":0})"},
      {R"({"outlineLevel": 3.0})", "error: invalid type: floating point `3.0`, expected u8"},
      {R"({"outlineLevel": 256})", "error: invalid value: integer `256`, expected u8"},
      {R"({"keepNext": 1})", "error: invalid type: integer `1`, expected a boolean"},
      {R"({"lineSpacing": {"value": 2, "rule": "multiple", "x": 1}})",
       R"({"lineSpacing":{"rule":"multiple","value":2.0}})"},
      {R"({"lineSpacing": {}})", "error: missing field `rule`"},
      {R"({"lineSpacing": {"rule": "exactly"}})", "error: missing field `value`"},
      {R"({"lineSpacing": {"rule": "exact", "value": 1}})",
       "error: unknown variant `exact`, expected one of `multiple`, `atLeast`, `exactly`"},
      {R"({"tabs": [{"pos": 72}, {"pos": 36, "align": "right", "leader": "dot"}]})",
       R"({"tabs":[{"pos":72.0,"align":"left","leader":"none"},{"pos":36.0,"align":"right","leader":"dot"}]})"},
      {R"({"tabs": [{"align": "left"}]})", "error: missing field `pos`"},
      {R"({"tabs": [{"pos": 1, "leader": null}]})", "error: invalid type: null, expected enum TabLeader"},
      {R"({"tabs": [null]})", "error: invalid type: null, expected struct TabStop"},
      {R"({"numbering": {"num": 3}})", "error: missing field `level`"},
      {R"({"numbering": {"level": 255, "num": 3, "foo": 1}})", R"({"numbering":{"num":3,"level":255}})"},
      {R"({"numChange": {}})", R"({"numChange":{"rev":0,"original":""}})"},
      {R"({"shading": "#00FF00", "borders": {"top": {"style": "single", "width": 1, "space": 0}}})",
       R"({"shading":[0,255,0],"borders":{"top":{"style":"single","width":1.0,"color":null,"space":0.0},"left":null,"bottom":null,"right":null,"between":null,"inside_v":null}})"},
      {R"({"frame": {"w": 100}})",
       R"({"frame":{"w":100.0,"h":null,"hExact":false,"x":0.0,"y":0.0,"xAlign":null,"yAlign":null,"hAnchor":"","vAnchor":"","wrap":"","hSpace":0.0,"vSpace":0.0}})"},
      {R"({"fmtChange": {"rev": 2, "old": {"fmtChange": {"rev": 1, "old": {"bidi": true}}}}})",
       R"({"fmtChange":{"rev":2,"old":{"fmtChange":{"rev":1,"old":{"bidi":true}}}}})"},
      {"null", "error: invalid type: null, expected struct ParaProps"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(read_text<ParaProps>(c.json)), c.result) << c.json;
    EXPECT_THREE_PATHS_AGREE(ParaProps, c.json);
  }
  EXPECT_EQ(outcome(read_text<ParaProps>(R"({"indentLeft": null, "indentLeft": 1})")),
            "error: duplicate field `indentLeft`");
}

TEST(ParaProps, Equality) {
  EXPECT_NE(pp(R"({"tabs": []})"), ParaProps{});
  EXPECT_EQ(pp(R"({"spaceBefore": 0})"), pp(R"({"spaceBefore": -0.0})"));
  EXPECT_NE(pp(R"({"tabs": [{"pos": 1}, {"pos": 2}]})"), pp(R"({"tabs": [{"pos": 2}, {"pos": 1}]})"));
  EXPECT_NE(pp(R"({"dropCapMargin": false})"), ParaProps{});
  EXPECT_NE(pp(R"({"dropCap": 0})"), ParaProps{});
  EXPECT_NE(pp(R"({"numbering": {"num": 0, "level": 0}})"), ParaProps{});
  EXPECT_NE(pp(R"({"style": "Heading1"})"), pp(R"({"style": "heading1"})"));
  EXPECT_NE(pp(R"({"numChange": {"original": "a"}})"), pp(R"({"numChange": {"original": "b"}})"));
  EXPECT_NE(pp(R"({"fmtChange": {"rev": 1, "old": {"bidi": true}}})"),
            pp(R"({"fmtChange": {"rev": 1, "old": {"bidi": false}}})"));
  EXPECT_EQ(display_name(Align::Distribute), "Distribute");
}

TEST(ParaProps, Overlay) {
  const struct {
    const char* base;
    const char* patch;
    const char* result;
  } cases[] = {
      {R"({"keepNext": true})", "{}", R"({"keepNext":true})"},
      {R"({"keepNext": true})", R"({"keepNext": false})", R"({"keepNext":false})"},
      {R"({"tabs": [{"pos": 1}, {"pos": 2}]})", R"({"tabs": []})", R"({"tabs":[]})"},
      {R"({"tabs": [{"pos": 1}]})", R"({"bidi": true})",
       R"({"tabs":[{"pos":1.0,"align":"left","leader":"none"}],"bidi":true})"},
      {R"({"borders": {"top": {"style": "single", "width": 1, "space": 0},
                       "left": {"style": "single", "width": 1, "space": 0}}})",
       R"({"borders": {"bottom": {"style": "double", "width": 2, "space": 0}}})",
       R"({"borders":{"top":null,"left":null,"bottom":{"style":"double","width":2.0,"color":null,"space":0.0},"right":null,"between":null,"inside_v":null}})"},
      {"{}", R"({"fmtChange": {"rev": 1, "old": {}}, "numChange": {"rev": 2}, "bidi": true})", R"({"bidi":true})"},
      {R"({"numChange": {"rev": 2}, "fmtChange": {"rev": 1, "old": {}}})", R"({"numChange": {"rev": 5}})",
       R"({"numChange":{"rev":2,"original":""},"fmtChange":{"rev":1,"old":{}}})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParaProps::overlaid(pp(c.base), pp(c.patch)).compact(), c.result) << c.base << " + " << c.patch;
  }
}

TEST(ParaProps, FormattingEmptinessAndCharIndents) {
  EXPECT_TRUE(pp(R"({"numChange": {}, "fmtChange": {"rev": 1, "old": {}}})").formatting().is_empty());
  EXPECT_EQ(pp(R"({"style": "s", "numbering": {"num": 1, "level": 0}, "numChange": {}})").formatting().compact(),
            R"({"style":"s","numbering":{"num":1,"level":0}})");
  for (const char* one : {R"({"keepNext": false})", R"({"indentLeft": 0})", R"({"style": ""})", R"({"tabs": []})",
                          R"({"numChange": {}})"}) {
    EXPECT_FALSE(pp(one).is_empty()) << one;
  }
  ParaProps p = pp(R"({"indentLeftChars": 2, "indentLeft": 10, "indentFirst": 5})");
  const ParaProps before = p;
  p.cancel_char_indents(false, false, false);
  EXPECT_EQ(p, before);
  p.cancel_char_indents(true, false, true);
  EXPECT_EQ(p.compact(), R"({"indentLeft":10.0,"indentFirst":5.0,"indentLeftChars":0.0,"indentFirstChars":0.0})");
}

TEST(ParaProps, TabOrder) {
  auto tabs = [](std::string_view json) { return *pp(json).fields().tabs; };
  auto positions = [](const std::vector<TabStop>& t) {
    std::string out;
    for (const auto& s : t) out += std::to_string(static_cast<int>(s.pos.value())) + " ";
    return out;
  };
  EXPECT_EQ(positions(effective_tabs(tabs(R"({"tabs": [{"pos": 72}, {"pos": 36}]})"))), "36 72 ");
  const auto same = effective_tabs(tabs(R"({"tabs": [{"pos": 72, "align": "left"}, {"pos": 72, "align": "right"}]})"));
  ASSERT_EQ(same.size(), 2u);
  EXPECT_EQ(same[0].align, TabAlign::Left);
  const auto zeros = effective_tabs(tabs(R"({"tabs": [{"pos": 0.0}, {"pos": -0.0}]})"));
  EXPECT_TRUE(std::signbit(zeros[0].pos.value()));
  EXPECT_TRUE(effective_tabs(tabs(R"({"tabs": [{"pos": 5, "align": "clear"}]})")).empty());
}

TEST(ParaProps, TabMergeMatchesThePairwiseRule) {
  auto stop = [](float pos, TabAlign a = TabAlign::Left) { return TabStop{*support::Finite<float>::of(pos), a}; };
  const std::vector<TabStop> below = {stop(36), stop(72), stop(72.5f), stop(108)};
  const std::vector<TabStop> layer = {stop(72.4f, TabAlign::Clear), stop(108.5f)};
  const auto merged = merge_tabs(below, layer);
  ASSERT_EQ(merged.size(), 4u);  // 72 and 72.5 go (within 0.5 of 72.4); 108 stays (exactly 0.5 away)
  EXPECT_EQ(merged[0], stop(36));
  EXPECT_EQ(merged[1], stop(108));
  EXPECT_EQ(merged[2], layer[0]);

  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 20) / 16.0f;  // 0 to 256 in sixteenths, many near ties
  };
  for (int round = 0; round < 200; ++round) {
    std::vector<TabStop> a, b;
    for (int i = 0; i < round % 13; ++i) a.push_back(stop(next()));
    for (int i = 0; i < round % 7; ++i) b.push_back(stop(next()));
    std::vector<TabStop> naive;
    for (const auto& t : a) {
      bool near = false;
      for (const auto& l : b) near = near || std::fabs(t.pos.value() - l.pos.value()) < 0.5f;
      if (!near) naive.push_back(t);
    }
    naive.insert(naive.end(), b.begin(), b.end());
    EXPECT_EQ(merge_tabs(a, b), naive) << round;
  }
}

TEST(ParaProps, CopiesAreIndependent) {
  const ParaProps a = pp(R"({"fmtChange": {"rev": 1, "old": {"fmtChange": {"rev": 0, "old": {"bidi": true}}}}})");
  ParaProps b = a;
  b.edit([](ParaFields& f) { f.fmt_change->old.edit([](ParaFields& g) { g.fmt_change->old.set_style("x"); }); });
  EXPECT_EQ(a.compact(), R"({"fmtChange":{"rev":1,"old":{"fmtChange":{"rev":0,"old":{"bidi":true}}}}})");
  EXPECT_NE(a, b);
  EXPECT_NE(to_string(a), to_string(b));
}

}  // namespace
