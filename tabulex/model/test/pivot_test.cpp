// Pivot tables with their field, value, filter and calculated-field records,
// and slicers: JSON forms, the defaults of missing keys and the read errors.
#include <gtest/gtest.h>

#include "support/json/json.hpp"
#include "tabulex/model/features_pivot_json.hpp"
#include "tabulex/model/features_slicer_json.hpp"
#include "tabulex/model/test/feature_samples.hpp"
#include "tabulex/model/test/json_helpers.hpp"

namespace tabulex_model::features {
namespace {

using test::compact;
using test::error_of;
using test::read_ok;

TEST(Pivot, DefaultRecord) {
  const std::string text =
      R"({"id":0,"name":"PivotTable1","source":"","anchor":{"row":0,"col":0},"rows":[],"columns":[],"values":[],)"
      R"("filters":[],"layout":"Compact","grand_totals_rows":true,"grand_totals_cols":true,"subtotals":true,)"
      R"("subtotals_top":true,"style":"PivotStyleLight16","show_headers":true,"last_range":null,)"
      R"("calculated_fields":[],"values_on_rows":false,"values_position":null})";
  EXPECT_EQ(compact(PivotTable{}), text);
  EXPECT_EQ(read_ok<PivotTable>(text), PivotTable{});
  EXPECT_EQ(read_ok<PivotTable>("{}"), PivotTable{});
  EXPECT_EQ(read_ok<PivotTable>("[]"), PivotTable{});
  const PivotTable named = read_ok<PivotTable>(R"({"name":"Sales","x":{"deep":[1,{}]}})");
  EXPECT_TRUE(named.subtotals_top);
  EXPECT_TRUE(named.show_headers);
  EXPECT_EQ(named.style, "PivotStyleLight16");
  const PivotTable positional = read_ok<PivotTable>(R"([7,"P"])");
  EXPECT_EQ(positional.id, 7u);
  EXPECT_EQ(positional.name, "P");
  EXPECT_EQ(positional.layout, PivotLayout::Compact);
  EXPECT_EQ(read_ok<PivotTable>(R"({"layout":{"Tabular":null},"values_position":7,"last_range":null})").values_position,
            7u);
}

TEST(Pivot, FullRecordRoundTripsAndCopiesDeeply) {
  const PivotTable p = samples::full_pivot();
  const std::string text = support::json::to_string(p).value();
  EXPECT_EQ(support::json::from_bytes<PivotTable>(text).value(), p);
  EXPECT_EQ(support::json::from_text<PivotTable>(text).value(), p);
  PivotTable copy = p;
  EXPECT_EQ(copy, p);
  copy.rows[0].collapsed_items.push_back("South");
  copy.filters[2].selected->clear();
  EXPECT_EQ(p.rows[0].collapsed_items.size(), 2u);
  EXPECT_EQ(p.filters[2].selected->size(), 2u);
  // The source is kept as given, whatever it names.
  EXPECT_EQ(read_ok<PivotTable>(R"({"source":"NoSuchTable[#All]"})").source, "NoSuchTable[#All]");
}

TEST(Pivot, ReadErrors) {
  const struct {
    std::string json;
    std::string message;
  } cases[] = {
      {R"({"name":"a","name":"b"})", "duplicate field `name`"},
      {R"({"layout":"tabular"})", "unknown variant `tabular`, expected one of `Compact`, `Outline`, `Tabular`"},
      {R"({"layout":2})", "invalid type: integer `2`, expected enum PivotLayout"},
      {R"({"name":null})", "invalid type: null, expected a string"},
      {R"({"subtotals":null})", "invalid type: null, expected a boolean"},
      {R"({"anchor":null})", "invalid type: null, expected struct CellRef"},
      {R"({"id":-1})", "invalid value: integer `-1`, expected u32"},
      {R"({"id":4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {R"({"values_position":-1})", "invalid value: integer `-1`, expected u64"},
      {R"({"values_position":1.5})", "invalid type: floating point `1.5`, expected u64"},
      {R"({"id":1e3})", "invalid type: floating point `1000.0`, expected u32"},
      {"[0,\"\",\"\",[0,0],[],[],[],[],\"Compact\",true,true,true,true,\"\",true,null,[],false,null,1]",
       "trailing characters"},
      {"true", "invalid type: boolean `true`, expected struct PivotTable"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<PivotTable>(c.json), c.message) << c.json;
}

TEST(PivotRecords, DefaultsAndErrors) {
  const PivotField f = read_ok<PivotField>("{}");
  EXPECT_EQ(f.sort, PivotSort::Asc);
  EXPECT_EQ(compact(f), R"({"source_col":"","sort":"Asc","date_group":"None","collapsed_items":[]})");
  EXPECT_EQ(read_ok<PivotField>(R"({"sort":"None"})").sort, PivotSort::None);
  const PivotField desc = read_ok<PivotField>(R"(["Region","Desc"])");
  EXPECT_EQ(desc, (PivotField{"Region", PivotSort::Desc, PivotDateGroup::None, {}}));
  const PivotValue v = read_ok<PivotValue>("{}");
  EXPECT_EQ(compact(v), R"({"source_col":"","func":"Sum","name":"","show_as":"Normal","number_format":null})");
  EXPECT_EQ(read_ok<PivotValue>(R"({"func":{"Average":null}})").func, PivotFunc::Average);
  EXPECT_EQ(read_ok<PivotValue>(R"({"name":"x","source_col":"y"})"), (PivotValue{"y", PivotFunc::Sum, "x"}));
  EXPECT_EQ(read_ok<PivotFilter>(R"({"selected":null})"), read_ok<PivotFilter>("{}"));
  EXPECT_EQ(compact(read_ok<PivotFilter>("{}")), R"({"source_col":"","selected":null})");
  EXPECT_EQ(compact(read_ok<PivotFilter>(R"({"selected":[]})")), R"({"source_col":"","selected":[]})");
  EXPECT_EQ(compact(PivotCalcField{"M", "=A-B"}), R"({"name":"M","formula":"=A-B"})");
  for (std::size_t i = 0; i < std::size(PIVOT_FUNC_NAMES); ++i) {
    const PivotValue each{"c", static_cast<PivotFunc>(i), "n", static_cast<PivotShowAs>(i % 6), "0.0"};
    EXPECT_EQ(read_ok<PivotValue>(compact(each)), each);
  }
  for (std::size_t i = 0; i < std::size(PIVOT_DATE_GROUP_NAMES); ++i) {
    const PivotField each{"d", static_cast<PivotSort>(i % 3), static_cast<PivotDateGroup>(i), {"x"}};
    EXPECT_EQ(read_ok<PivotField>(compact(each)), each);
  }

  EXPECT_EQ(error_of<PivotValue>(R"({"func":"sum"})"),
            "unknown variant `sum`, expected one of `Sum`, `Count`, `Average`, `Max`, `Min`, `Product`, "
            "`CountNumbers`, `StdDev`, `StdDevP`, `Var`, `VarP`");
  EXPECT_EQ(error_of<PivotValue>(R"({"func":{"Average":1}})"), "invalid type: integer `1`, expected unit");
  EXPECT_EQ(error_of<PivotValue>(R"({"name":"a","name":"b"})"), "duplicate field `name`");
  EXPECT_EQ(error_of<PivotField>(R"(["a","Asc","None",[],5])"), "trailing characters");
  EXPECT_EQ(error_of<PivotField>("1"), "invalid type: integer `1`, expected struct PivotField");
  EXPECT_EQ(error_of<PivotFilter>("null"), "invalid type: null, expected struct PivotFilter");
  EXPECT_EQ(error_of<PivotCalcField>(R"({"formula":7})"), "invalid type: integer `7`, expected a string");
}

const std::string SLICER_ANCHOR = R"({"cell":[5,5],"dx":0,"dy":0,"width":150,"height":200,"mode":"MoveOnly"})";

TEST(Slicer, JsonFormDefaultsAndErrors) {
  for (const Slicer& s : samples::sheet_with_every_record().slicers) {
    const std::string text = support::json::to_string(s).value();
    EXPECT_EQ(support::json::from_bytes<Slicer>(text).value(), s);
    EXPECT_EQ(support::json::from_text<Slicer>(text).value(), s);
  }
  const std::string body =
      R"("id":1,"table":"Sales","column":"Region","caption":"Region","anchor":)" + SLICER_ANCHOR + R"(,"columns":2)";
  const Slicer s = read_ok<Slicer>("{" + body + R"(,"style":"x"})");
  EXPECT_EQ(s.selected, std::nullopt);
  EXPECT_EQ(compact(s), R"({"id":1,"table":"Sales","column":"Region","caption":"Region","anchor":)" +
                            compact(s.anchor) + R"(,"selected":null,"columns":2})");
  EXPECT_EQ(read_ok<Slicer>("{" + body + R"(,"selected":[]})").selected, std::vector<std::string>{});
  EXPECT_EQ(read_ok<Slicer>(R"([1,"T","C","C",)" + SLICER_ANCHOR + ",null,1]").selected, std::nullopt);
  const struct {
    std::string json;
    std::string message;
  } cases[] = {
      {R"({"id":1,"table":"T","column":"C","anchor":)" + SLICER_ANCHOR + R"(,"columns":1})", "missing field `caption`"},
      {R"({"id":1,"column":"C","caption":"C","anchor":)" + SLICER_ANCHOR + "}", "missing field `table`"},
      {R"({"id":1,"id":2})", "duplicate field `id`"},
      {R"({"id":4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {R"({"id":-1})", "invalid value: integer `-1`, expected u32"},
      {R"({"columns":2.5})", "invalid type: floating point `2.5`, expected u32"},
      {R"([1,"T","C","C",)" + SLICER_ANCHOR + ",null]", "invalid length 6, expected struct Slicer with 7 elements"},
      {R"("slicer")", "invalid type: string \"slicer\", expected struct Slicer"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<Slicer>(c.json), c.message) << c.json;
}

}  // namespace
}  // namespace tabulex_model::features
