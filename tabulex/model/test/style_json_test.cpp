#include "tabulex/model/style_json.hpp"

#include <gtest/gtest.h>

namespace tabulex_model::style {
namespace {

using support::json::from_bytes;
using support::json::from_text;
using support::json::to_string;

constexpr const char* DEFAULT_STYLE_TEXT = R"({
  "font": {
    "name": "Calibri",
    "size": 11.0,
    "bold": false,
    "italic": false,
    "underline": "None",
    "strike": false,
    "color": "Auto",
    "vert": "Baseline"
  },
  "fill": {
    "pattern": "None",
    "fg": "Auto",
    "bg": "Auto"
  },
  "borders": {
    "left": {
      "style": "None",
      "color": "Auto"
    },
    "right": {
      "style": "None",
      "color": "Auto"
    },
    "top": {
      "style": "None",
      "color": "Auto"
    },
    "bottom": {
      "style": "None",
      "color": "Auto"
    },
    "diag_down": {
      "style": "None",
      "color": "Auto"
    },
    "diag_up": {
      "style": "None",
      "color": "Auto"
    }
  },
  "align": {
    "h": "General",
    "v": "Bottom",
    "wrap": false,
    "shrink": false,
    "indent": 0,
    "rotation": 0
  },
  "num_fmt": "General",
  "protection": {
    "locked": true,
    "hidden": false
  }
})";

template <class T>
std::string error_of(std::string_view text) {
  auto r = from_text<T>(text);
  return r ? std::string("read") : r.error().message;
}

TEST(StyleJson, DefaultStyleWritesTheWorkedExample) {
  EXPECT_EQ(to_string(Style{}).value(), DEFAULT_STYLE_TEXT);
  EXPECT_EQ(from_text<Style>(DEFAULT_STYLE_TEXT).value(), Style{});
  EXPECT_EQ(from_bytes<Style>(DEFAULT_STYLE_TEXT).value(), Style{});
}

TEST(StyleJson, RoundTripsEveryField) {
  Style s;
  s.font =
      Font{"Arial", 10.5f, true, true, Underline::DoubleAccounting, true, Color::theme(4, -250), VertAlign::Subscript};
  s.fill = Fill{PatternType::Gray0625, Color::rgb(255), Color::rgb(4294967295u)};
  s.borders.diag_up = BorderLine{BorderStyle::DashDotDot, Color::theme(12, 2000)};
  s.align = Alignment{HAlign::CenterAcross, VAlign::Distributed, true, true, 255, -90};
  s.num_fmt = NumFmt("");
  s.protection = Protection{false, true};
  std::string text = to_string(s).value();
  EXPECT_NE(text.find("\"size\": 10.5"), std::string::npos);
  EXPECT_NE(text.find("\"rotation\": -90"), std::string::npos);
  EXPECT_NE(text.find("-250"), std::string::npos);
  EXPECT_EQ(from_text<Style>(text).value(), s);
}

TEST(StyleJson, ReadErrors) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"name": "A", "size": 1, "bold": false, "italic": false, "underline": "None", "strike": false, "color": "Auto"})",
       "missing field `vert`"},
      {R"({"name": "A", "italic": false, "underline": "None", "strike": false, "color": "Auto", "vert": "Baseline"})",
       "missing field `size`"},
      {R"({"name": "A", "size": 1, "bold": false, "italic": false, "underline": "single", "strike": false, "color": "Auto", "vert": "Baseline"})",
       "unknown variant `single`, expected one of `None`, `Single`, `Double`, `SingleAccounting`, `DoubleAccounting`"},
      {R"("x")", "invalid type: string \"x\", expected struct Font"},
      {R"(["A", 1, false, false, "None", false, "Auto"])", "invalid length 7, expected struct Font with 8 elements"},
  };
  for (auto [text, message] : cases) {
    EXPECT_EQ(error_of<Font>(text).substr(0, message.size()), message) << text;
  }
  EXPECT_EQ(error_of<Protection>("[true]"), "invalid length 1, expected struct Protection with 2 elements");
  EXPECT_NE(error_of<Protection>("[true, false, true]"), "read");
  EXPECT_EQ(from_text<Protection>("[true, false]").value(), (Protection{true, false}));
  std::string dup = DEFAULT_STYLE_TEXT;
  dup.replace(
      dup.find("\"fill\""), 0,
      R"("font": {"name": "Calibri", "size": 11, "bold": false, "italic": false, "underline": "None", "strike": false, "color": "Auto", "vert": "Baseline"}, )");
  EXPECT_EQ(error_of<Style>(dup), "duplicate field `font`");
  for (const char* bad : {"256", "-1", "1.5"}) {
    std::string text = std::string(R"({"h": "General", "v": "Top", "wrap": false, "shrink": false, "indent": )") + bad +
                       R"(, "rotation": 0})";
    EXPECT_NE(error_of<Alignment>(text), "read") << bad;
  }
}

TEST(StyleJson, UnknownKeysAreSkipped) {
  auto p = from_text<Protection>(R"({"hidden": true, "comment": {"x": [1, null]}, "locked": false})");
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, (Protection{false, true}));
}

TEST(StyleJson, FontSizeIsAlwaysFinite) {
  EXPECT_NE(
      error_of<Font>(
          R"({"name": "A", "size": 1e60, "bold": false, "italic": false, "underline": "None", "strike": false, "color": "Auto", "vert": "Baseline"})"),
      "read");
  Style s;
  s.font.size = std::nanf("");
  EXPECT_FALSE(to_string(s));  // a non-finite size never reaches a file
}

TEST(ColorJson, Forms) {
  const std::pair<std::string_view, Color> good[] = {
      {R"("Auto")", Color()},
      {R"({ "Auto" : null })", Color()},
      {R"({"Rgb": 0})", Color::rgb(0)},
      {R"({"Rgb": 4294967295})", Color::rgb(4294967295u)},
      {R"({"Theme": [12, 0]})", Color::theme(12, 0)},
      {R"({"Theme": [0, 2000]})", Color::theme(0, 2000)},
      {R"({"Theme": [4, -32768]})", Color::theme(4, -32768)},
  };
  for (auto [text, color] : good) {
    auto c = from_text<Color>(text);
    ASSERT_TRUE(c) << text << ": " << c.error().message;
    EXPECT_EQ(*c, color) << text;
    EXPECT_EQ(from_text<Color>(to_string(color).value()).value(), color);
  }
  for (std::string_view bad :
       {R"("auto")", R"("Rgb")", R"("Theme")", R"({"Auto": 0})", R"({"Rgb": -1})", R"({"Rgb": 4294967296})",
        R"({"Rgb": 1.0})", R"({"Rgb": "255"})", R"({"Theme": [256, 0]})", R"({"Theme": [0, 32768]})",
        R"({"Theme": [1]})", R"({"Theme": [1, 2, 3]})", R"({"Theme": 5})", R"({"Rgb": 1, "Theme": [1, 1]})", R"({})",
        "5"}) {
    EXPECT_FALSE(from_text<Color>(bad)) << bad;
  }
  EXPECT_EQ(error_of<Color>(R"("auto")"), "unknown variant `auto`, expected one of `Auto`, `Rgb`, `Theme`");
  EXPECT_EQ(error_of<Color>(R"({"Theme": [1]})"),
            "invalid length 1, expected tuple variant Color::Theme with 2 elements");
  EXPECT_EQ(to_string(Color::rgb(255), support::json::Layout::Compact).value(), R"({"Rgb":255})");
  EXPECT_EQ(to_string(ColorWidth(std::pair{Color(), 2.0f}), support::json::Layout::Compact).value(), R"(["Auto",2.0])");
  EXPECT_EQ(from_text<ColorWidth>(R"(["Auto", 2])").value(), ColorWidth(std::pair{Color(), 2.0f}));
  EXPECT_FALSE(from_text<ColorWidth>(R"(["Auto"])"));
  EXPECT_EQ(from_text<ColorWidth>("null").value(), std::nullopt);
}

TEST(StyleJson, EnumerationsAcceptTheObjectForm) {
  EXPECT_EQ(from_text<BorderStyle>(R"({"Thin": null})").value(), BorderStyle::Thin);
  EXPECT_FALSE(from_text<BorderStyle>(R"("thin")"));
  EXPECT_EQ(from_text<PatternType>(R"("Gray0625")").value(), PatternType::Gray0625);
  EXPECT_EQ(to_string(PatternType::Gray0625).value(), R"("Gray0625")");
}

TEST(StyleTableJson, KeepsTheListAsStored) {
  Style bold;
  bold.font.bold = true;
  StyleTable t = StyleTable::from_list({Style{}, bold, bold});
  auto back = from_text<StyleTable>(to_string(t).value()).value();
  EXPECT_EQ(back.size(), 3u);
  EXPECT_FALSE(back.index_built());
  EXPECT_TRUE(back == t);
  EXPECT_EQ(from_text<StyleTable>(R"({"styles": []})").value().size(), 0u);
  EXPECT_EQ(from_text<StyleTable>(std::string("[[") + DEFAULT_STYLE_TEXT + "]]").value().size(), 1u);
  EXPECT_EQ(error_of<StyleTable>("5").substr(0, 38), "invalid type: integer `5`, expected st");
}

TEST(ThemeJson, Colors) {
  std::string text = to_string(Theme{}, support::json::Layout::Compact).value();
  EXPECT_NE(text.find("[16777215,0,15263976,927809,1400962,15298866,1665828,1023701,10496915,5154606,4618374,9855101]"),
            std::string::npos);
  EXPECT_EQ(from_text<Theme>(text).value(), Theme{});
  for (const char* colors :
       {"[0,0,0,0,0,0,0,0,0,0,0]", "[0,0,0,0,0,0,0,0,0,0,0,0,0]", "[0,0,0,0,0,0,0,0,0,0,0,4294967296]"}) {
    std::string bad = std::string(R"({"name": "x", "major_font": "a", "minor_font": "b", "colors": )") + colors + "}";
    EXPECT_FALSE(from_text<Theme>(bad)) << colors;
  }
}

TEST(NamedStylesJson, PairsOfNameAndStyle) {
  NamedStyles named{{"Good", Style{}}, {"Good", Style{}}};
  EXPECT_EQ(from_text<NamedStyles>(to_string(named).value()).value(), named);
  EXPECT_EQ(error_of<NamedStyles>(R"([["Good"]])"), "invalid length 1, expected a tuple of size 2");
}

TEST(OptionalStyleId, NullOrNumber) {
  EXPECT_EQ(to_string(std::optional<StyleId>()).value(), "null");
  EXPECT_EQ(from_text<std::optional<StyleId>>("null").value(), std::nullopt);
  EXPECT_EQ(from_text<std::optional<StyleId>>("0").value(), StyleId{0});
}

TEST(StyleTree, SortedKeysAndExactSize) {
  Style s;
  s.font.size = 8.3f;
  nlohmann::json tree = to_tree(s);
  std::vector<std::string> keys;
  for (auto& [k, v] : tree.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"align", "borders", "fill", "font", "num_fmt", "protection"}));
  EXPECT_EQ(tree["font"]["size"].dump(), "8.300000190734863");
  EXPECT_EQ(style_from_tree(tree).value(), s);
  tree["comment"] = "x";
  EXPECT_EQ(style_from_tree(tree).value(), s);
  s.font.size = std::nanf("");
  EXPECT_TRUE(to_tree(s)["font"]["size"].is_null());
  EXPECT_FALSE(style_from_tree(to_tree(s)));
  EXPECT_EQ(color_from_tree(nlohmann::json::parse(R"({"Theme": [4, -250]})")).value(), Color::theme(4, -250));
  EXPECT_FALSE(color_from_tree(nlohmann::json::parse(R"({"Theme": []})")));
  EXPECT_FALSE(color_from_tree(5));
  EXPECT_EQ(to_tree(Color::rgb(7)).dump(), R"({"Rgb":7})");
}

}  // namespace
}  // namespace tabulex_model::style
