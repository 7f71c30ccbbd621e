// Autofilter records and criteria: every variant through its JSON form, the
// reading errors, and the row, column and Top10 sums near their limits.
#include <gtest/gtest.h>

#include "support/json/json.hpp"
#include "tabulex/model/test/json_helpers.hpp"
#include "tabulex/model/features_autofilter_json.hpp"

namespace tabulex_model::features {
namespace {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using test::compact;
using test::error_of;
using FC = FilterCriterion;

TEST(AutoFilter, EveryCriterionWritesAndReadsBack) {
  AutoFilter af;
  af.range = RangeRef(CellRef{0, 2}, CellRef{30, 6});
  af.criteria = {
      {0, {FC::Values{{"yes", "no"}, false}}},
      {1, {FC::Custom{{">", "10"}, std::nullopt, true}}},
      {2, {FC::Custom{{"beginsWith", "ro"}, FC::Condition{"<>", "x"}, false}}},
      {3, {FC::Top10{false, true, 10}}},
      {4, {FC::AboveAverage{true}}},
      {5, {FC::FillColor{style::Color::rgb(0xFFFF00)}}},
      {6, {FC::FontColor{style::Color{}}}},
      {7, {FC::Icon{"3TrafficLights1", 2}}},
      {8, {FC::Icon{"3Arrows", std::nullopt}}},
  };
  const std::string text = compact(af);
  EXPECT_EQ(text, R"({"range":{"start":{"row":0,"col":2},"end":{"row":30,"col":6}},"criteria":[)"
                  R"([0,{"Values":{"values":["yes","no"],"blanks":false}}],)"
                  R"([1,{"Custom":{"a":[">","10"],"b":null,"and":true}}],)"
                  R"([2,{"Custom":{"a":["beginsWith","ro"],"b":["<>","x"],"and":false}}],)"
                  R"([3,{"Top10":{"bottom":false,"percent":true,"count":10}}],)"
                  R"([4,{"AboveAverage":true}],[5,{"FillColor":{"Rgb":16776960}}],[6,{"FontColor":"Auto"}],)"
                  R"([7,{"Icon":{"set":"3TrafficLights1","id":2}}],[8,{"Icon":{"set":"3Arrows","id":null}}]]})");
  EXPECT_EQ(support::json::from_bytes<AutoFilter>(text).value(), af);
  EXPECT_EQ(support::json::from_text<AutoFilter>(support::json::to_string(af).value()).value(), af);
}

TEST(AutoFilter, ReadsOtherForms) {
  const struct {
    const char* json;
    FilterCriterion criterion;
  } cases[] = {
      {R"({"Values":[["yes"],true]})", {FC::Values{{"yes"}, true}}},
      {R"({"Icon":{"set":"3TrafficLights1"}})", {FC::Icon{"3TrafficLights1", std::nullopt}}},
      {R"({"Icon":["5X",4294967295]})", {FC::Icon{"5X", 4294967295u}}},
      {R"({"Custom":{"a":[">","10"],"and":false}})", {FC::Custom{{">", "10"}, std::nullopt, false}}},
      {R"({"Custom":[["=","ro*"],null,true]})", {FC::Custom{{"=", "ro*"}, std::nullopt, true}}},
      {R"({"Top10":[true,false,0]})", {FC::Top10{true, false, 0}}},
      {R"({"FillColor":{"Theme":[4,-250]}})", {FC::FillColor{style::Color::theme(4, -250)}}},
  };
  for (const auto& c : cases) {
    const auto got = support::json::from_text<FilterCriterion>(c.json);
    ASSERT_TRUE(got) << c.json << ": " << got.error().to_string();
    EXPECT_EQ(*got, c.criterion) << c.json;
  }
  EXPECT_EQ(support::json::from_text<AutoFilter>(R"([{"start":[1,2],"end":[3,4]},[]])").value().range,
            RangeRef::as_written(CellRef{1, 2}, CellRef{3, 4}));
}

TEST(AutoFilter, ReadingErrors) {
  const struct {
    const char* json;
    const char* message;
  } criteria[] = {
      {R"({"Values":[["yes"]]})", "invalid length 1, expected struct variant FilterCriterion::Values with 2 elements"},
      {R"("Values")", "invalid type: unit variant, expected struct variant"},
      {R"("AboveAverage")", "invalid type: unit variant, expected newtype variant"},
      {R"({"Custom":{"a":[">",10],"and":true}})", "invalid type: integer `10`, expected a string"},
      {R"({"Custom":{"a":[">"],"and":true}})", "invalid length 1, expected a tuple of size 2"},
      {R"({"Custom":{"b":null,"and":true}})", "missing field `a`"},
      {R"({"Values":{"blanks":true}})", "missing field `values`"},
      {R"({"Top10":{"bottom":false,"percent":false,"count":-1}})", "invalid value: integer `-1`, expected u32"},
      {R"({"Icon":{"id":1}})", "missing field `set`"},
      {R"({"Top10":[true,false,0],"Icon":["x",null]})", "expected value"},  // a second variant
      {R"({"Colour":"Auto"})",
       "unknown variant `Colour`, expected one of `Values`, `Custom`, `Top10`, `AboveAverage`, `FillColor`, "
       "`FontColor`, `Icon`"},
  };
  for (const auto& c : criteria) EXPECT_EQ(error_of<FilterCriterion>(c.json), c.message) << c.json;
  EXPECT_EQ(error_of<AutoFilter>(R"({"range":{"start":[0,0],"end":[1,1]}})"), "missing field `criteria`");
  EXPECT_EQ(error_of<AutoFilter>(R"({"criteria":[]})"), "missing field `range`");
  EXPECT_EQ(
      error_of<AutoFilter>(R"({"range":{"start":[0,0],"end":[1,1]},"criteria":[[4294967296,{"AboveAverage":true}]]})"),
      "invalid value: integer `4294967296`, expected u32");
  EXPECT_EQ(error_of<AutoFilter>(R"({"range":{"start":[0,0],"end":[1,1]},"criteria":[[0]]})"),
            "invalid length 1, expected a tuple of size 2");
}

TEST(AutoFilter, DataRangeAndColumns) {
  const struct {
    RangeRef range;
    std::optional<RangeRef> data;
  } cases[] = {
      {RangeRef(CellRef{0, 0}, CellRef{9, 2}), RangeRef(CellRef{1, 0}, CellRef{9, 2})},
      {RangeRef(CellRef{4, 0}, CellRef{4, 2}), std::nullopt},  // a header row only
      {RangeRef::as_written(CellRef{0xFFFFFFFF, 0}, CellRef{0xFFFFFFFF, 0}), std::nullopt},
      {RangeRef::as_written(CellRef{1048575, 0}, CellRef{0xFFFFFFFF, 0}), std::nullopt},
      {RangeRef::as_written(CellRef{5, 0}, CellRef{0xFFFFFFFF, 0}), RangeRef(CellRef{6, 0}, CellRef{1048575, 0})},
  };
  for (const auto& c : cases) {
    AutoFilter af;
    af.range = c.range;
    EXPECT_EQ(af.data_range(), c.data) << c.range.start.row << ".." << c.range.end.row;
  }
  AutoFilter af;
  af.range = RangeRef(CellRef{0, 2}, CellRef{9, 6});
  EXPECT_EQ(af.tested_column(1), 3u);  // column D for a range starting at C
  EXPECT_EQ(af.tested_column(16381), 16383u);
  EXPECT_EQ(af.tested_column(16382), std::nullopt);
  EXPECT_EQ(af.tested_column(0xFFFFFFFF), std::nullopt);
}

TEST(AutoFilter, Top10Position) {
  const struct {
    FC::Top10 criterion;
    std::size_t n;
    std::size_t position;
  } cases[] = {
      {{false, false, 3}, 5, 3},          {{false, false, 0}, 5, 1}, {{false, false, 9}, 5, 5},
      {{false, true, 10}, 25, 3},  // the ceiling of 2.5, where conditional formats take the floor
      {{false, true, 10}, 5, 1},          {{true, true, 50}, 5, 3},  {{false, true, 100}, 7, 7},
      {{false, true, 4294967295u}, 7, 7}, {{false, false, 3}, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(filter_top10_position(c.criterion, c.n), c.position) << c.criterion.count << " of " << c.n;
  }
}

}  // namespace
}  // namespace tabulex_model::features
