// Conditional-format records: every kind through its JSON form and back, the
// reading errors, and the icon-set, Top10 and data-bar computations.
#include <gtest/gtest.h>

#include "support/json/json.hpp"
#include "tabulex/model/test/json_helpers.hpp"
#include "tabulex/model/features_cond_format_json.hpp"
#include "tabulex/model/test/feature_samples.hpp"

namespace tabulex_model::features {
namespace {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using test::compact;
using test::error_of;

const std::string STYLE = compact(style::Style{});

using samples::bold;
using samples::number;
using samples::percent;

TEST(CondFormat, EveryKindRoundTrips) {
  for (const CfRule& rule : samples::every_rule_kind()) {
    CondFormat cf{
        {RangeRef(CellRef{0, 0}, CellRef{4, 2}), RangeRef::as_written(CellRef{9, 9}, CellRef{1, 1})}, rule, 0, true};
    const std::string text = support::json::to_string(cf).value();
    const auto back = support::json::from_bytes<CondFormat>(text);
    ASSERT_TRUE(back) << text << ": " << back.error().to_string();
    EXPECT_EQ(*back, cf) << text;
    EXPECT_EQ(support::json::to_string(*back).value(), text);
  }
}

TEST(CondFormat, WrittenForm) {
  const CondFormat cf{
      {RangeRef(CellRef{0, 1}, CellRef{2, 1})}, {CfRule::CellIs{CfOperator::Between, "1", "10", {}}}, 3, false};
  EXPECT_EQ(
      compact(cf),
      R"({"ranges":[{"start":{"row":0,"col":1},"end":{"row":2,"col":1}}],"rule":{"CellIs":{"op":"Between","a":"1","b":"10","style":)" +
          STYLE + R"(}},"priority":3,"stop_if_true":false})");
  EXPECT_EQ(compact(CfRule{CfRule::CellIs{CfOperator::Less, "0", std::nullopt, {}}}),
            R"({"CellIs":{"op":"Less","a":"0","b":null,"style":)" + STYLE + "}}");
  EXPECT_EQ(compact(CfRule{CfRule::ColorScale{}}), R"({"ColorScale":{"stops":[]}})");
  EXPECT_EQ(compact(CfRule{CfRule::IconSet{"3X", {}, false, true}}),
            R"({"IconSet":{"set":"3X","thresholds":[],"reverse":false,"show_value":true}})");
  EXPECT_EQ(compact(CfRule{CfRule::DataBar{}}),
            R"({"DataBar":{"min":"Min","max":"Max","color":"Auto","gradient":true,"show_value":true}})");
  EXPECT_EQ(compact(std::vector<CfValueKind>{number(5), percent(33), CfValueKind{CfValueKind::Percentile{90}},
                                             CfValueKind{CfValueKind::Formula{"A1"}}}),
            R"([{"Number":5.0},{"Percent":33.0},{"Percentile":90.0},{"Formula":"A1"}])");
}

TEST(CondFormat, ReadsEveryAcceptedForm) {
  const std::string cell_is = R"({"CellIs":{"op":"Greater","a":"5","style":)" + STYLE + "}}";
  const CfRule greater{CfRule::CellIs{CfOperator::Greater, "5", std::nullopt, {}}};
  const struct {
    std::string json;
    CfRule rule;
  } cases[] = {
      {cell_is, greater},
      {R"({"CellIs":{"op":{"Greater":null},"b":null,"a":"5","extra":[1,{"x":2}],"style":)" + STYLE + "}}", greater},
      {R"({"CellIs":["Greater","5",null,)" + STYLE + "]}", greater},
      {R"({"Blanks":{"style":)" + STYLE + "}}", {CfRule::Blanks{}}},
      {R"({"Top10":[false,true,10,)" + STYLE + "]}", {CfRule::Top10{false, true, 10, {}}}},
      {R"({"AboveAverage":{"below":true,"equal":false,"std_dev":255,"style":)" + STYLE + "}}",
       {CfRule::AboveAverage{true, false, 255, {}}}},
      {R"({"TimePeriod":{"period":"Today","style":)" + STYLE + "}}", {CfRule::TimePeriod{"Today", {}}}},
      {R"({"ColorScale":[[[{"Min":null},"Auto"],[{"Number":5},{"Rgb":255}]]]})",
       {CfRule::ColorScale{{{CfValueKind{CfValueKind::Min{}}, style::Color{}}, {number(5), style::Color::rgb(255)}}}}},
      {R"({"DataBar":{"min":{"Percent":-20},"max":"Max","color":"Auto","gradient":false,"show_value":true}})",
       {CfRule::DataBar{percent(-20), CfValueKind{CfValueKind::Max{}}, {}, false, true}}},
  };
  for (const auto& c : cases) {
    const auto got = support::json::from_text<CfRule>(c.json);
    ASSERT_TRUE(got) << c.json << ": " << got.error().to_string();
    EXPECT_EQ(*got, c.rule) << c.json;
  }
  // A key the kind does not have is dropped, and so is a record's.
  const auto rule =
      support::json::from_text<CondFormat>(R"({"other":{"deep":[]},"stop_if_true":true,"priority":0,"rule":)" +
                                           cell_is + R"(,"ranges":[]})")
          .value();
  EXPECT_EQ(compact(rule), R"({"ranges":[],"rule":)" + compact(greater) + R"(,"priority":0,"stop_if_true":true})");
  EXPECT_EQ(support::json::from_text<CondFormat>(R"({"ranges":[],"rule":)" + cell_is +
                                                 R"(,"priority":4294967295,"stop_if_true":false})")
                .value()
                .priority,
            4294967295u);
  EXPECT_EQ(support::json::from_text<CondFormat>(R"([[],)" + cell_is + R"(,7,false])").value().priority, 7u);
}

TEST(CondFormat, ReadingErrors) {
  const std::string blanks = R"({"Blanks":{"style":)" + STYLE + "}}";
  const auto record = [&](std::string_view priority) {
    return R"({"ranges":[],"rule":)" + blanks + R"(,"priority":)" + std::string(priority) + R"(,"stop_if_true":false})";
  };
  const struct {
    std::string json;
    std::string message;
  } records[] = {
      {R"({"ranges":[],"rule":)" + blanks + R"(,"priority":1})", "missing field `stop_if_true`"},
      {R"({"ranges":[],"rule":)" + blanks + R"(,"priority":1,"priority":2,"stop_if_true":false})",
       "duplicate field `priority`"},
      {record("-1"), "invalid value: integer `-1`, expected u32"},
      {record("1.5"), "invalid type: floating point `1.5`, expected u32"},
      {record("4294967296"), "invalid value: integer `4294967296`, expected u32"},
      {R"([[],)" + blanks + R"(,1])", "invalid length 3, expected struct CondFormat with 4 elements"},
      {R"([[],)" + blanks + R"(,1,false,0])", "trailing characters"},
      {R"({"ranges":{},"rule":)" + blanks + R"(,"priority":1,"stop_if_true":false})",
       "invalid type: map, expected a sequence"},
  };
  for (const auto& c : records) EXPECT_EQ(error_of<CondFormat>(c.json), c.message) << c.json;

  const struct {
    std::string json;
    std::string message;
  } rules[] = {
      {R"("Blanks")", "invalid type: unit variant, expected struct variant"},
      {R"({"Blanks":{"style":)" + STYLE + R"(},"Errors":{"style":)" + STYLE + "}}", "expected value"},
      {R"({"Top10":{"bottom":false,"percent":false,"style":)" + STYLE + "}}", "missing field `rank`"},
      {R"({"Top10":[false,true,10]})", "invalid length 3, expected struct variant CfRule::Top10 with 4 elements"},
      {R"({"Top10":{"bottom":false,"percent":false,"rank":-1,"style":)" + STYLE + "}}",
       "invalid value: integer `-1`, expected u32"},
      {R"({"AboveAverage":{"below":false,"equal":false,"std_dev":256,"style":)" + STYLE + "}}",
       "invalid value: integer `256`, expected u8"},
      {R"({"CellIs":{"op":"greaterThan","a":"1","style":)" + STYLE + "}}",
       "unknown variant `greaterThan`, expected one of `Between`, `NotBetween`, `Equal`, `NotEqual`, `Greater`, "
       "`Less`, `GreaterOrEqual`, `LessOrEqual`"},
      {R"({"CellIs":{"op":"Equal","a":1,"style":)" + STYLE + "}}", "invalid type: integer `1`, expected a string"},
      {R"({"CellIs":["Equal","1",)" + STYLE + "]}", "invalid type: map, expected a string"},
      {R"({"ColorScale":{"stops":[["Min","Auto","Auto"]]}})", "trailing characters"},
      {R"({"ColorScale":{"stops":[["Min"]]}})", "invalid length 1, expected a tuple of size 2"},
      {R"({"DataBar":{"min":"Number","max":"Max","color":"Auto","gradient":true,"show_value":true}})",
       "invalid type: unit variant, expected newtype variant"},
      {R"({"DataBar":{"min":{"Number":"5"},"max":"Max","color":"Auto","gradient":true,"show_value":true}})",
       "invalid type: string \"5\", expected f64"},
      {R"({"DataBar":{"min":{"Number":5,"Max":null},"max":"Max","color":"Auto","gradient":true,"show_value":true}})",
       "expected value"},
      {R"({"DataBar":{"min":{"Number":1e999},"max":"Max","color":"Auto","gradient":true,"show_value":true}})",
       "number out of range"},
      {R"({"IconSet":{"set":"3X","thresholds":["min"],"reverse":false,"show_value":true}})",
       "unknown variant `min`, expected one of `Min`, `Max`, `Number`, `Percent`, `Percentile`, `Formula`"},
  };
  for (const auto& c : rules) EXPECT_EQ(error_of<CfRule>(c.json), c.message) << c.json;
  EXPECT_TRUE(error_of<CfRule>(R"({"cellIs":{}})").starts_with("unknown variant `cellIs`, expected one of `CellIs`"));
}

TEST(CondFormat, IconSets) {
  const std::pair<std::string_view, std::size_t> counts[] = {
      {"", 3},   {"3Arrows", 3}, {"0X", 3},
      {"2X", 3}, {"X5", 3},      {"4X", 4},
      {"5X", 5}, {"9X", 5},      {"\xD9\xA5X", 3} /* Arabic-Indic five */,
      {"-4", 3},
  };
  for (const auto& [set, n] : counts) EXPECT_EQ(icon_count(set), n) << set;

  const std::pair<std::string_view, std::vector<double>> thresholds[] = {
      {"", {0, 33, 67}},           {"3TrafficLights1", {0, 33, 67}}, {"4X", {0, 25, 50, 75}},
      {"5X", {0, 20, 40, 60, 80}}, {"8X", {0, 20, 40, 60, 80}},
  };
  for (const auto& [set, want] : thresholds) {
    std::vector<CfValueKind> expected;
    for (double p : want) expected.push_back(percent(p));
    EXPECT_EQ(default_icon_thresholds(set), expected) << set;
  }
}

TEST(CondFormat, Top10Count) {
  const struct {
    CfRule::Top10 rule;
    std::size_t n;
    std::size_t k;
  } cases[] = {
      {{false, true, 10, {}}, 5, 1},   // floor(0.5) is 0, at least 1
      {{false, true, 10, {}}, 25, 2},  // floor, where the autofilter takes the ceiling
      {{false, true, 50, {}}, 5, 2},  {{false, true, 100, {}}, 7, 7}, {{false, true, 4294967295u, {}}, 3, 3},
      {{false, false, 0, {}}, 5, 1},  {{true, false, 3, {}}, 5, 3},   {{false, false, 9, {}}, 5, 5},
      {{false, false, 10, {}}, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(top10_count(c.rule, c.n), c.k) << c.rule.rank << " of " << c.n;
}

TEST(CondFormat, DataBarLength) {
  const struct {
    double v, low, high;
    float length;
  } cases[] = {
      {5, 5, 10, 0.55f},  // measured from 0, not from the smallest number
      {10, 5, 10, 1.0f},
      {0, 5, 10, 0.0f},
      {-1, 5, 10, 0.0f},
      {20, 5, 10, 1.0f},
      {-5, -10, 10, 0.1f + 0.9f * 0.25f},
      {3, 0, 0, 1.0f},
      {3, 5, -2, 1.0f},
      {std::nan(""), 0, 10, 0.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(data_bar_length(c.v, c.low, c.high), c.length) << c.v;
}

TEST(CondFormat, StyleOfAKind) {
  const CfRule top{CfRule::Top10{false, false, 1, bold()}};
  EXPECT_EQ(top.style()->font.bold, true);
  EXPECT_EQ(CfRule{CfRule::DataBar{}}.style(), nullptr);
  EXPECT_EQ(CfRule{CfRule::IconSet{}}.style(), nullptr);
}

TEST(CondFormat, NumbersAreAlwaysFinite) {
  EXPECT_FALSE(support::Finite<double>::of(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(support::Finite<double>::of(std::nan("")));
  EXPECT_EQ(support::Finite<double>::of(-0.5)->value(), -0.5);
}

}  // namespace
}  // namespace tabulex_model::features
