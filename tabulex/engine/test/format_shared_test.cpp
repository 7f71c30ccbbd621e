// The pure helpers of the formatting area: the text-width table, the colour
// grammar, the JSON patch merge, decimal steps of codes, angles and the
// built-in cell styles.
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/format/format.hpp"
#include "tabulex/model/theme.hpp"

namespace {

using namespace tabulex_engine::cmd::format;
using nlohmann::json;
using tabulex_core::value::Value;
using tabulex_model::style::BorderStyle;
using tabulex_model::style::Color;
using tabulex_model::style::PatternType;

// Weights summed by hand in 32-bit floats, then size x sum x bold x 96 / 72.
float by_hand(float sum, float size, bool bold) {
  float w = size * sum;
  w *= bold ? 1.07f : 1.0f;
  w *= 96.0f;
  return w / 72.0f;
}

TEST(ApproxTextWidth, WeightsPerCharacter) {
  struct Case {
    const char* text;
    std::vector<float> weights;  // in the text's order, as the estimate adds them
    float size;
    bool bold;
  };
  const Case cases[] = {
      {"MW", {0.85f, 0.85f}, 11, false},
      {"", {}, 11, false},
      {"il!',.:;j|", std::vector<float>(10, 0.28f), 11, false},
      {" ()-Iftr", std::vector<float>(8, 0.38f), 10, false},
      {"mw", {0.85f, 0.85f}, 12, true},
      {"AZ", {0.65f, 0.65f}, 11, false},
      {"0129", std::vector<float>(4, 0.56f), 11, false},
      {"ab?\t", std::vector<float>(4, 0.52f), 11, false},
      {"\xC3\xA9\xE2\x82\xAC", {1.0f, 1.0f}, 11, false},  // e acute and the euro sign
      {"Total 2024", {0.65f, 0.52f, 0.38f, 0.52f, 0.28f, 0.38f, 0.56f, 0.56f, 0.56f, 0.56f}, 14.5f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    float sum = 0;
    for (float w : c.weights) sum += w;
    EXPECT_EQ(approx_text_width(c.text, c.size, c.bold), by_hand(sum, c.size, c.bold));
  }
  EXPECT_NEAR(approx_text_width("MW", 11, false), 24.9333f, 1e-3);
}

TEST(ColorParam, Grammar) {
  const auto rgb = Color::rgb(0xC00000);
  struct Case {
    json value;
    std::optional<Color> want;
  };
  const Case cases[] = {
      {"#C00000", rgb},
      {"c00000", rgb},
      {"##C00000", rgb},
      {"  #C00000 ", rgb},
      {"80C00000", rgb},
      {"#C0000", std::nullopt},
      {"red", std::nullopt},
      {"AUTO", Color::automatic()},
      {"None", Color::automatic()},
      {"Automatic", Color::automatic()},
      {" none", std::nullopt},
      {{{"theme", 4}, {"tint", -0.25}}, Color::theme(4, -250)},
      {{{"theme", 4}}, Color::theme(4, 0)},
      {{{"theme", 4}, {"tint", 2}}, Color::theme(4, 1000)},
      {{{"theme", 4}, {"tint", "x"}}, Color::theme(4, 0)},
      {{{"theme", 15}}, Color::theme(11, 0)},
      {{{"theme", 260}}, Color::theme(4, 0)},
      {{{"theme", -1}}, std::nullopt},
      {{{"theme", 4.5}}, std::nullopt},
      {{{"theme", 4.0}}, std::nullopt},
      {{{"tint", 0.5}}, std::nullopt},
      {nullptr, std::nullopt},
      {true, std::nullopt},
      {7, std::nullopt},
      {json::array({1}), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    EXPECT_EQ(color_param(&c.value), c.want);
  }
  EXPECT_EQ(color_param(nullptr), std::nullopt);
}

TEST(MergeJson, MembersMergeAndEverythingElseReplaces) {
  EXPECT_EQ(merge_json(json::parse(R"({"a": 1, "b": {"c": 2, "d": 3}})"), json::parse(R"({"b": {"c": 5}, "e": null})")),
            json::parse(R"({"a": 1, "b": {"c": 5, "d": 3}, "e": null})"));
  EXPECT_EQ(merge_json(json::parse(R"({"a": 1})"), json::parse("[1, 2]")), json::parse("[1, 2]"));
  EXPECT_EQ(merge_json(7, json::parse(R"({"x": 1})")), json::parse(R"({"x": 1})"));
  EXPECT_EQ(merge_json(json::parse(R"({"a": [1, 2]})"), json::parse(R"({"a": [3]})")), json::parse(R"({"a": [3]})"));
  EXPECT_EQ(merge_json(json::parse(R"({"a": "Auto"})"), json::parse(R"({"a": {"Rgb": 5}})")),
            json::parse(R"({"a": {"Rgb": 5}})"));
}

TEST(AdjustDecimals, Codes) {
  struct Case {
    const char* code;
    int step;
    const char* want;
  };
  const Case cases[] = {
      {"0.00", 1, "0.000"},
      {"0.00", -1, "0.0"},
      {"0.0%", -1, "0%"},
      {"0%", 1, "0.0%"},
      {"0.00E+00", 1, "0.000E+00"},
      {"#,##0.00;[Red]-#,##0.00", 1, "#,##0.000;[Red]-#,##0.000"},
      {"[Red]0", 1, "[Red]0.0"},
      {"0", -1, "0"},
      {"#,##0", -1, "#,##0"},
      {"@", -1, "@"},
      {"@", 1, "@"},
      {"m/d/yyyy", 1, "m/d/yyyy"},
      {R"(0.00" kg")", 1, R"(0.000" kg")"},
      {R"("000")", 1, R"("000")"},
      {R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))", 1,
       R"(_("$"* #,##0.000_);_("$"* \(#,##0.000\);_("$"* "-"??.0_);_(@_))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(adjust_decimals(c.code, Value(), c.step), c.want);
  }
  EXPECT_EQ(adjust_decimals("General", Value::number(3.25), 1), "0.000");
  EXPECT_EQ(adjust_decimals("General", Value::number(3.25), -1), "0.0");
  EXPECT_EQ(adjust_decimals("General", Value::number(12), 1), "0.0");
  EXPECT_EQ(adjust_decimals("General", Value::number(12), -1), "0");
  EXPECT_EQ(adjust_decimals("General", Value::text("x"), 1), "0.0");
  EXPECT_EQ(adjust_decimals("General", Value(), -1), "0");
}

TEST(FormatCodeFor, NamesAreExact) {
  EXPECT_EQ(format_code_for("Comma"), COMMA_CODE);
  EXPECT_EQ(format_code_for("Accounting"), ACCOUNTING_CODE);
  EXPECT_EQ(format_code_for("general"), "general");
  EXPECT_EQ(format_code_for("0.000"), "0.000");
  EXPECT_EQ(format_code_for("Short Date"), "m/d/yyyy");
  EXPECT_EQ(ACCOUNTING_CODE.size(), 58u);
  EXPECT_EQ(COMMA_CODE.size(), 49u);
}

TEST(OrientationAngle, Parse) {
  struct Case {
    json angle;
    std::int16_t want;
  };
  const Case cases[] = {{30.7, 30}, {-30.7, -30},  {120, 90},         {-200, -90},        {"Up", 0},
                        {"up", 90}, {"down", -90}, {"vertical", 255}, {"clockwise", -45}, {"counterclockwise", 45},
                        {true, 0},  {nullptr, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle.dump());
    EXPECT_EQ(orientation_angle(&c.angle), c.want);
  }
  EXPECT_EQ(orientation_angle(nullptr), 0);
}

TEST(BuiltinCellStyle, TableAndAccents) {
  tabulex_model::style::Theme theme;
  theme.major_font = "Cambria";
  const auto title = builtin_cell_style("Title", theme);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->font.name, "Cambria");
  EXPECT_EQ(title->font.size, 18.0f);
  EXPECT_FALSE(title->font.bold);
  const auto total = builtin_cell_style("Total", theme);
  EXPECT_EQ(total->borders.top.style, BorderStyle::Thin);
  EXPECT_EQ(total->borders.bottom, (tabulex_model::style::BorderLine{BorderStyle::Double, Color::theme(4, 0)}));
  EXPECT_TRUE(total->font.bold);
  struct Accent {
    const char* name;
    std::optional<Color> fill;
    Color font;
  };
  const Accent accents[] = {
      {"20% - Accent1", Color::theme(4, 800), Color::theme(1, 0)},
      {"60% - Accent3", Color::theme(6, 400), Color::theme(0, 0)},
      {"Accent6", Color::theme(9, 0), Color::theme(0, 0)},
      {"x% - Accent2", Color::theme(5, 0), Color::theme(0, 0)},
      {"Accent+2", Color::theme(5, 0), Color::theme(0, 0)},
      {"4000% - Accent1", Color::theme(4, 0), Color::theme(0, 0)},
      {"-50% - Accent1", Color::theme(4, 1000), Color::theme(1, 0)},
      {"Accent0", std::nullopt, {}},
      {"Accent7", std::nullopt, {}},
      {"Accent", std::nullopt, {}},
      {"20% - Accent", std::nullopt, {}},
      {"Heading 5", std::nullopt, {}},
      {"normal", std::nullopt, {}},
  };
  for (const auto& a : accents) {
    SCOPED_TRACE(a.name);
    const auto s = builtin_cell_style(a.name, theme);
    ASSERT_EQ(s.has_value(), a.fill.has_value());
    if (!s) continue;
    EXPECT_EQ(s->fill.pattern, PatternType::Solid);
    EXPECT_EQ(s->fill.fg, *a.fill);
    EXPECT_EQ(s->font.color, a.font);
  }
}

}  // namespace
