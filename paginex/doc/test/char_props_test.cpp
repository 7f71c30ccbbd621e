// The character-formatting record: its JSON form on the three reading paths,
// equality with present "off" values, the combining operations and the
// diagnostic text.
#include <gtest/gtest.h>

#include "paginex/doc/char_props.hpp"
#include "three_paths.hpp"

namespace {

using namespace paginex_doc::props;
using testutil::read_text;

CharProps cp(std::string_view json) {
  auto r = read_text<CharProps>(json);
  if (!r) throw std::runtime_error(r.error());
  return *r;
}

std::string outcome(const testutil::Read<CharProps>& v) { return v ? v->compact() : "error: " + v.error(); }

TEST(CharProps, JsonForm) {
  const std::string nulls43 = "[" + std::string("null,") + std::string(41 * 5, ' ') + "]";
  std::string array44 = "[";
  for (int i = 0; i < 44; ++i) array44 += i == 0 ? "null" : ",null";
  array44 += "]";
  const struct {
    std::string json;
    std::string result;
  } cases[] = {
      {"{}", "{}"},
      {"[]", "{}"},
      {R"({"bold": true, "size": 12})", R"({"size":12.0,"bold":true})"},
      {R"({"size": null})", "{}"},
      {R"({"size": 1e39})", "error: number out of range"},
      {R"({"Bold": true, "other": {"a": [1, 2]}})", "{}"},
      {R"({"ins": 4294967295})", R"({"ins":4294967295})"},
      {R"({"ins": -1})", "error: invalid value: integer `-1`, expected u32"},
      {R"({"ins": 4294967296})", "error: invalid value: integer `4294967296`, expected u32"},
      {R"({"ins": 1.5})", "error: invalid type: floating point `1.5`, expected u32"},
      {R"({"font": ""})", R"({"font":""})"},
      {R"([null, "Arial"])", R"({"font":"Arial"})"},
      {array44, "error: trailing characters"},
      {"null", "error: invalid type: null, expected struct CharProps"},
      {R"({"bold": "yes"})", "error: invalid type: string \"yes\", expected a boolean"},
      {R"({"link": "x", "bold": false, "style": "s"})", R"({"style":"s","bold":false,"link":"x"})"},
      {R"({"underline": "doubleWave", "color": "auto", "underlineColor": "#FF0000"})",
       R"({"underline":"doubleWave","underlineColor":[255,0,0],"color":"Auto"})"},
      {R"({"color": {"Rgb": [255, 0, 0]}, "border": {"style": "single", "width": 0.5, "space": 1}})",
       R"({"color":{"Rgb":[255,0,0]},"border":{"style":"single","width":0.5,"color":null,"space":1.0}})"},
      {R"({"border": {"style": "single", "space": 1}})", "error: missing field `width`"},
      {R"({"ligatures": {}, "eastAsianLayout": {}})",
       R"({"ligatures":{"standard":false,"contextual":false,"historical":false,"discretional":false},"eastAsianLayout":{}})"},
      {R"({"textEffects": {"glow": {"r": 2}, "fill": null}})", R"({"textEffects":{"fill":null,"glow":{"r":2}}})"},
      {R"({"textEffects": 5})", "error: invalid type: integer `5`, expected struct TextEffects"},
      {R"({"fmtChange": null})", "{}"},
      {R"({"fmtChange": {"rev": 5, "old": {}}})", R"({"fmtChange":{"rev":5,"old":{}}})"},
      {R"({"fmtChange": {"rev": 1, "old": {"italic": true, "fmtChange": {"rev": 0, "old": {"bold": false}}}}})",
       R"({"fmtChange":{"rev":1,"old":{"italic":true,"fmtChange":{"rev":0,"old":{"bold":false}}}}})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(read_text<CharProps>(c.json)), c.result) << c.json;
    EXPECT_THREE_PATHS_AGREE(CharProps, c.json);
  }
  EXPECT_EQ(outcome(read_text<CharProps>(R"({"bold": null, "bold": true})")), "error: duplicate field `bold`");
  EXPECT_EQ(outcome(testutil::read_value<CharProps>(R"({"bold": null, "bold": true})")), R"({"bold":true})");
}

TEST(CharProps, PrettyTextKeepsDeclarationOrder) {
  const auto text = support::json::to_string(cp(R"({"bold": true, "size": 11})"));
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "{\n  \"size\": 11.0,\n  \"bold\": true\n}");
}

TEST(CharProps, EqualityOfPresentOffValues) {
  EXPECT_EQ(CharProps{}, CharProps{});
  EXPECT_NE(cp(R"({"font": ""})"), CharProps{});
  EXPECT_NE(cp(R"({"font": "arial"})"), cp(R"({"font": "Arial"})"));
  EXPECT_NE(cp(R"({"bold": false})"), CharProps{});
  EXPECT_NE(cp(R"({"bold": false})"), cp(R"({"bold": true})"));
  EXPECT_EQ(cp(R"({"size": 0})"), cp(R"({"size": -0.0})"));
  EXPECT_EQ(to_string(cp(R"({"size": 0})")), to_string(cp(R"({"size": -0.0})")));
  EXPECT_NE(cp(R"({"ins": 0})"), CharProps{});
  EXPECT_NE(cp(R"({"fmtChange": {"rev": 1, "old": {}}})"), cp(R"({"fmtChange": {"rev": 2, "old": {}}})"));
  EXPECT_NE(cp(R"({"fmtChange": {"rev": 1, "old": {"bold": true}}})"),
            cp(R"({"fmtChange": {"rev": 1, "old": {"bold": false}}})"));
  EXPECT_FALSE(cp(R"({"bold": false})").is_empty());
  EXPECT_FALSE(cp(R"({"textEffects": {}})").is_empty());
  EXPECT_FALSE(cp(R"({"ins": 3})").is_empty());
}

TEST(CharProps, CopiesAreIndependent) {
  const CharProps a = cp(R"({"textEffects": {"fill": 1}, "fmtChange": {"rev": 1, "old": {"bold": true}}})");
  CharProps b = a;
  EXPECT_EQ(a, b);
  b.edit([](CharFields& f) {
    f.text_effects->effects.set("fill", "2");
    f.fmt_change->old.set_font("X");
  });
  EXPECT_EQ(a.compact(), R"({"textEffects":{"fill":1},"fmtChange":{"rev":1,"old":{"bold":true}}})");
  EXPECT_NE(a, b);
}

TEST(CharProps, Overlay) {
  const struct {
    const char* base;
    const char* patch;
    const char* result;
  } cases[] = {
      {R"({"bold": true})", "{}", R"({"bold":true})"},
      {"{}", R"({"bold": true, "textEffects": {"fill": 1}})", R"({"bold":true,"textEffects":{"fill":1}})"},
      {R"({"bold": true})", R"({"bold": false})", R"({"bold":false})"},
      {R"({"bold": true})", R"({"italic": true})", R"({"bold":true,"italic":true})"},
      {R"({"textEffects": {"fill": 1, "outline": 2}})", R"({"textEffects": {"shadow": 3, "fill": 4}})",
       R"({"textEffects":{"fill":4,"outline":2,"shadow":3}})"},
      {R"({"border": {"style": "single", "width": 1, "color": [1, 2, 3], "space": 0}})",
       R"({"border": {"style": "double", "width": 2, "space": 0}})",
       R"({"border":{"style":"double","width":2.0,"color":null,"space":0.0}})"},
      {R"({"link": "a", "ins": 1})", R"({"link": "b", "del": 2, "fmtChange": {"rev": 3, "old": {}}})",
       R"({"link":"b","ins":1,"del":2,"fmtChange":{"rev":3,"old":{}}})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharProps::overlaid(cp(c.base), cp(c.patch)).compact(), c.result) << c.base << " + " << c.patch;
  }
}

TEST(CharProps, Minus) {
  const struct {
    const char* r;
    const char* base;
    const char* result;
  } cases[] = {
      {R"({"bold": false})", "{}", R"({"bold":false})"},
      {R"({"bold": false})", R"({"bold": false})", "{}"},
      {R"({"font": "arial"})", R"({"font": "Arial"})", R"({"font":"arial"})"},
      {R"({"size": 0})", R"({"size": -0.0})", "{}"},
      {"{}", R"({"size": 5})", "{}"},
      {R"({"size": 5, "italic": true, "link": "x"})", R"({"size": 5, "italic": true, "link": "x"})", "{}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharProps::minus(cp(c.r), cp(c.base)).compact(), c.result) << c.r << " - " << c.base;
  }
  // Overlaying the difference on the base gives what overlaying the record does.
  const CharProps base = cp(R"({"size": 5, "bold": true, "color": "Auto"})");
  const CharProps r = cp(R"({"size": 5, "bold": false, "font": "A"})");
  EXPECT_EQ(CharProps::overlaid(base, CharProps::minus(r, base)), CharProps::overlaid(base, r));
}

TEST(CharProps, FormattingClearedAndLinks) {
  const CharProps full = cp(
      R"({"style": "Hyperlink", "symFont": "S", "bold": true, "textEffects": {}, "link": "x", "ins": 1, "del": 2,
          "fmtChange": {"rev": 3, "old": {"bold": false}}})");
  EXPECT_EQ(full.formatting().compact(), R"({"style":"Hyperlink","symFont":"S","bold":true,"textEffects":{}})");
  EXPECT_EQ(full.cleared().compact(),
            R"({"symFont":"S","link":"x","ins":1,"del":2,"fmtChange":{"rev":3,"old":{"bold":false}}})");
  EXPECT_TRUE(cp(R"({"bold": true, "style": "s"})").cleared().is_empty());
  EXPECT_EQ(CharProps::without_symbol(full).fields().sym_font, std::nullopt);
  EXPECT_EQ(cp(R"({"link": "x", "style": "Hyperlink", "bold": true})").unlinked().compact(), R"({"bold":true})");
  EXPECT_EQ(cp(R"({"link": "x", "style": "hyperlink"})").unlinked().compact(), R"({"style":"hyperlink"})");
  EXPECT_EQ(cp(R"({"style": "Hyperlink"})").unlinked().compact(), R"({"style":"Hyperlink"})");
}

TEST(CharProps, ShownFont) {
  EXPECT_EQ(cp(R"({"symFont": "   ", "font": "Arial"})").shown_font(), "Arial");
  EXPECT_EQ(cp(R"({"symFont": " Wingdings ", "font": "Arial"})").shown_font(), " Wingdings ");
  EXPECT_EQ(cp("{}").shown_font(), std::nullopt);
  EXPECT_EQ(cp(R"({"font": ""})").shown_font(), "");
}

TEST(CharProps, DiagnosticText) {
  const std::string empty = to_string(CharProps{});
  EXPECT_EQ(empty.rfind("CharProps { style: None, font: None, sym_font: None, size: None", 0), 0u) << empty;
  EXPECT_NE(empty.find("fmt_change: None }"), std::string::npos);
  // Texts are escaped, so a font holding what looks like another field does
  // not print like a record that has that field.
  EXPECT_NE(to_string(cp(R"({"font": "A\"), sym_font: Some(\"B"})")),
            to_string(cp(R"({"font": "A", "symFont": "B"})")));
  EXPECT_NE(to_string(cp(R"({"underline": "doubleWave"})")).find("underline: Some(DoubleWave)"), std::string::npos);
}

TEST(CharProps, CostsOnePointer) {
  EXPECT_EQ(sizeof(CharProps), sizeof(std::shared_ptr<const CharFields>));
  CharProps a = cp(R"({"bold": true})");
  CharProps b = a;
  EXPECT_EQ(a.shared(), b.shared());
  b.set_style("X");
  EXPECT_NE(a.shared(), b.shared());
  b.set_style(std::nullopt);
  EXPECT_EQ(a, b);
  b.edit([](CharFields& f) { f.bold.reset(); });
  EXPECT_TRUE(b.is_empty());
  EXPECT_EQ(b.shared(), nullptr);
}

}  // namespace
