// The small formatting values: underline, highlight and vertical-alignment
// kinds, ligature flags, East Asian layout, text frames and tracked changes,
// each read on all three paths.
#include <gtest/gtest.h>

#include <cmath>

#include "paginex/doc/char_values.hpp"
#include "paginex/doc/east_asian.hpp"
#include "paginex/doc/ligatures.hpp"
#include "paginex/doc/prop_change.hpp"
#include "paginex/doc/text_frame.hpp"
#include "three_paths.hpp"

namespace {

using namespace paginex_doc::props;
using testutil::compact;
using testutil::read_text;

template <class T>
std::string outcome(const testutil::Read<T>& v) {
  return v ? compact(*v) : "error: " + v.error();
}

TEST(CharValues, EveryVariantRoundTrips) {
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(read_text<Underline>(compact(Underline(i))), Underline(i));
  }
  for (int i = 0; i <= 16; ++i) EXPECT_EQ(read_text<Highlight>(compact(Highlight(i))), Highlight(i));
  for (int i = 0; i <= 2; ++i) EXPECT_EQ(read_text<VertAlign>(compact(VertAlign(i))), VertAlign(i));
  EXPECT_EQ(compact(Underline::DotDash), "\"dotDash\"");
  EXPECT_EQ(compact(Highlight::Gray50), "\"gray50\"");
  EXPECT_EQ(display_name(Highlight::BrightGreen), "BrightGreen");
}

TEST(CharValues, ReadingIsExact) {
  const std::string underlines =
      "expected one of `none`, `single`, `words`, `double`, `thick`, `dotted`, `dash`, `dotDash`, `dotDotDash`, "
      "`wave`, `doubleWave`";
  const struct {
    const char* json;
    std::string result;
  } cases[] = {
      {"\"single\"", "\"single\""},
      {"{\"wave\": null}", "\"wave\""},
      {"\"Single\"", "error: unknown variant `Single`, " + underlines},
      {"\"SINGLE\"", "error: unknown variant `SINGLE`, " + underlines},
      {"\" single\"", "error: unknown variant ` single`, " + underlines},
      {"\"dot-dash\"", "error: unknown variant `dot-dash`, " + underlines},
      {"{\"wave\": true}", "error: invalid type: boolean `true`, expected unit"},
      {"1", "error: invalid type: integer `1`, expected enum Underline"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(read_text<Underline>(c.json)), c.result) << c.json;
    EXPECT_THREE_PATHS_AGREE(Underline, c.json);
  }
  EXPECT_FALSE(read_text<Underline>("{\"wave\": null, \"dash\": null}"));
  EXPECT_EQ(read_text<Highlight>("\"gray25\""), Highlight::Gray25);
  for (const char* bad : {"\"grey50\"", "\"gray\""}) EXPECT_FALSE(read_text<Highlight>(bad)) << bad;
  for (const char* bad : {"\"super\"", "\"sup\"", "1"}) EXPECT_FALSE(read_text<VertAlign>(bad)) << bad;
  const auto absent = read_text<std::optional<Highlight>>("null");
  ASSERT_TRUE(absent);
  EXPECT_FALSE(*absent);
  const auto none = read_text<std::optional<Highlight>>("\"none\"");
  ASSERT_TRUE(none);
  EXPECT_EQ(*none, Highlight::None);
}

TEST(CharValues, FromOoxml) {
  EXPECT_EQ(underline_from_ooxml("wavyDouble"), Underline::DoubleWave);
  EXPECT_EQ(underline_from_ooxml("none"), Underline::None);
  EXPECT_EQ(underline_from_ooxml("bogus"), Underline::Single);
  EXPECT_EQ(highlight_from_ooxml("cyan"), Highlight::Turquoise);
  EXPECT_EQ(highlight_from_ooxml("lightGray"), Highlight::Gray25);
  EXPECT_EQ(highlight_from_ooxml("bogus"), Highlight::None);
}

TEST(Ligatures, OoxmlTexts) {
  EXPECT_EQ(Ligatures{}.ooxml(), "none");
  EXPECT_EQ((Ligatures{true, true, true, true}).ooxml(), "all");
  EXPECT_EQ((Ligatures{true, false, true, true}).ooxml(), "standardHistoricalDiscretional");
  EXPECT_EQ(Ligatures::from_ooxml("none"), Ligatures{});
  EXPECT_EQ(Ligatures::from_ooxml("contextualHistorical"), (Ligatures{false, true, true, false}));
  for (const char* bad :
       {"standardContextualHistoricalDiscretional", "contextualStandard", "Standard", "standard ", ""}) {
    EXPECT_FALSE(Ligatures::from_ooxml(bad)) << bad;
  }
  for (unsigned bits = 0; bits < 16; ++bits) {
    const Ligatures l{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    EXPECT_EQ(Ligatures::from_ooxml(l.ooxml()), l) << bits;
  }
}

TEST(Ligatures, Json) {
  const struct {
    const char* json;
    const char* result;
  } cases[] = {
      {"{}", R"({"standard":false,"contextual":false,"historical":false,"discretional":false})"},
      {"[]", R"({"standard":false,"contextual":false,"historical":false,"discretional":false})"},
      {"[true]", R"({"standard":true,"contextual":false,"historical":false,"discretional":false})"},
      {"[true, true, true, true, true]", "error: trailing characters"},
      {"{\"standard\": null}", "error: invalid type: null, expected a boolean"},
      {"{\"standard\": true, \"standard\": true}", "error: duplicate field `standard`"},
      {"\"all\"", "error: invalid type: string \"all\", expected struct Ligatures"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(read_text<Ligatures>(c.json)), c.result) << c.json;
    if (std::string_view(c.json).find("standard\": true, \"standard") == std::string_view::npos) {
      EXPECT_THREE_PATHS_AGREE(Ligatures, c.json);
    }
  }
}

TEST(EastAsianLayout, Json) {
  const struct {
    const char* json;
    const char* result;
  } cases[] = {
      {"{}", "{}"},
      {"[]", "{}"},
      {"{\"combine\": false}", "{\"combine\":false}"},
      {"{\"id\": null, \"combine\": true}", "{\"combine\":true}"},
      {"{\"id\": -2147483648}", "{\"id\":-2147483648}"},
      {"{\"id\": 2147483648}", "error: invalid value: integer `2147483648`, expected i32"},
      {"[5, true]", "{\"id\":5,\"combine\":true}"},
      {"[1, true, \"none\", true, true, 6]", "error: trailing characters"},
      {"{\"combineBrackets\": {\"curly\": null}}", "{\"combineBrackets\":\"curly\"}"},
      {"{\"combineBrackets\": \"Curly\"}",
       "error: unknown variant `Curly`, expected one of `none`, `round`, `square`, `angle`, `curly`"},
      {"{\"vertcompress\": true}", "{}"},
      {"5", "error: invalid type: integer `5`, expected struct EastAsianLayout"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(read_text<EastAsianLayout>(c.json)), c.result) << c.json;
    EXPECT_THREE_PATHS_AGREE(EastAsianLayout, c.json);
  }
  EXPECT_EQ(outcome(read_text<EastAsianLayout>("{\"vert\": null, \"vert\": true}")), "error: duplicate field `vert`");
  EXPECT_NE(EastAsianLayout{.combine = false}, EastAsianLayout{});
  EXPECT_EQ(combine_brackets_from_ooxml("curly"), CombineBrackets::Curly);
  for (const char* bad : {"Curly", "curly ", ""}) EXPECT_FALSE(combine_brackets_from_ooxml(bad)) << bad;
  EXPECT_FALSE(read_text<TextVert>("\"wordArtVert\""));
  EXPECT_EQ(read_text<TextVert>("\"stacked\""), TextVert::Stacked);
}

TEST(TextFrame, Json) {
  const std::string all_default =
      R"({"w":null,"h":null,"hExact":false,"x":0.0,"y":0.0,"xAlign":null,"yAlign":null,"hAnchor":"","vAnchor":"","wrap":"","hSpace":0.0,"vSpace":0.0})";
  const struct {
    const char* json;
    std::string result;
  } cases[] = {
      {"{}", all_default},
      {"[]", all_default},
      {"[144]",
       R"({"w":144.0,"h":null,"hExact":false,"x":0.0,"y":0.0,"xAlign":null,"yAlign":null,"hAnchor":"","vAnchor":"","wrap":"","hSpace":0.0,"vSpace":0.0})"},
      {"[null,null,false,0,0,null,null,\"\",\"\",\"\",0,0,1]", "error: trailing characters"},
      {"{\"w\": null}", all_default},
      {"{\"x\": null}", "error: invalid type: null, expected f32"},
      {"{\"wrap\": null}", "error: invalid type: null, expected a string"},
      {"{\"W\": 5, \"other\": [1, {}]}", all_default},
      {"{\"x\": 1e39}", "error: number out of range"},
      {"\"frame\"", "error: invalid type: string \"frame\", expected struct TextFrame"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(read_text<TextFrame>(c.json)), c.result) << c.json;
    EXPECT_THREE_PATHS_AGREE(TextFrame, c.json);
  }
  EXPECT_EQ(outcome(read_text<TextFrame>("{\"hExact\": true, \"hExact\": false}")), "error: duplicate field `hExact`");
  EXPECT_EQ(read_text<TextFrame>("{\"w\": 100}"), read_text<TextFrame>("{\"w\": 100.0}"));

  TextFrame f;
  f.w = Length{72.5f};
  f.x_align = "left";
  f.wrap = "tight";
  f.x = 0.0f;
  TextFrame g = f;
  g.x = -0.0f;
  EXPECT_EQ(f, g);
  EXPECT_EQ(to_string(f), to_string(g));
  g.wrap = "Tight";
  EXPECT_NE(f, g);
  EXPECT_NE(to_string(f), to_string(g));
  EXPECT_EQ(f.wrap, "tight");
  EXPECT_EQ(read_text<TextFrame>(compact(f)), f);
  EXPECT_FALSE(Length::of(std::nanf("")));
}

// A small owner record standing in for the six formatting records.
struct Owner {
  std::optional<bool> italic;
  ChangeBox<Owner> fmt_change;
  friend bool operator==(const Owner&, const Owner&) = default;
};

constexpr auto json_record(const Owner*) {
  using support::json::field;
  return support::json::record<Owner>("Owner", field("italic", &Owner::italic).defaulted().omit_if_absent(),
                                      field("fmtChange", &Owner::fmt_change).defaulted().omit_if_absent());
}

TEST(PropChange, Json) {
  using Change = PropChange<Owner>;
  const struct {
    const char* json;
    const char* result;
  } cases[] = {
      {"{\"rev\": 2, \"old\": {\"italic\": true}}", R"({"rev":2,"old":{"italic":true}})"},
      {"{\"old\": {}, \"rev\": 0}", R"({"rev":0,"old":{}})"},
      {"{\"old\": {}}", "error: missing field `rev`"},
      {"{}", "error: missing field `rev`"},
      {"{\"rev\": 1}", "error: missing field `old`"},
      {"{\"rev\": 1, \"x\": [1, {\"a\": 2}], \"old\": {}}", R"({"rev":1,"old":{}})"},
      {"{\"rev\": 4294967295, \"old\": {}}", R"({"rev":4294967295,"old":{}})"},
      {"{\"rev\": 4294967296, \"old\": {}}", "error: invalid value: integer `4294967296`, expected u32"},
      {"{\"rev\": -1, \"old\": {}}", "error: invalid value: integer `-1`, expected u32"},
      {"{\"rev\": 2.5, \"old\": {}}", "error: invalid type: floating point `2.5`, expected u32"},
      {"{\"rev\": \"2\", \"old\": {}}", "error: invalid type: string \"2\", expected u32"},
      {"[2, {}]", R"({"rev":2,"old":{}})"},
      {"[2]", "error: invalid length 1, expected struct PropChange with 2 elements"},
      {"[2, {}, 3]", "error: trailing characters"},
      {"null", "error: invalid type: null, expected struct PropChange"},
      {"{\"rev\": 3, \"old\": {\"fmtChange\": {\"rev\": 9, \"old\": {\"italic\": false}}}}",
       R"({"rev":3,"old":{"fmtChange":{"rev":9,"old":{"italic":false}}}})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(read_text<Change>(c.json)), c.result) << c.json;
    EXPECT_THREE_PATHS_AGREE(Change, c.json);
  }
  EXPECT_EQ(outcome(read_text<Change>("{\"rev\": 1, \"rev\": 1, \"old\": {}}")), "error: duplicate field `rev`");
  EXPECT_EQ(outcome(read_text<Owner>("{\"fmtChange\": null}")), "{}");
}

TEST(PropChange, CopiesAreDeepAndCompareByContent) {
  using Change = PropChange<Owner>;
  Owner a;
  Owner old;
  old.italic = true;
  a.fmt_change = Change{2, old};
  Owner b = a;
  EXPECT_EQ(a, b);
  b.fmt_change->old.italic = false;
  EXPECT_EQ(a.fmt_change->old.italic, true);
  EXPECT_NE(a, b);
  Owner c = a;
  c.fmt_change->rev = 3;
  EXPECT_NE(a, c);
}

}  // namespace
