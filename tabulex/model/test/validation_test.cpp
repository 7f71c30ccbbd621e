// Data-validation records: the written form, what may be missing or null on
// reading, and the reading errors.
#include <gtest/gtest.h>

#include "support/json/json.hpp"
#include "tabulex/model/test/json_helpers.hpp"
#include "tabulex/model/features_validation_json.hpp"

namespace tabulex_model::features {
namespace {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using test::compact;
using test::error_of;

const std::string WRITTEN =
    R"({"ranges":[{"start":{"row":1,"col":0},"end":{"row":9,"col":0}}],"kind":"Decimal","op":"NotBetween",)"
    R"("f1":"1","f2":null,"allow_blank":false,"in_cell_dropdown":false,"input_title":"T","input_message":"M",)"
    R"("show_input":true,"error_title":"E","error_message":"","error_style":"Warning","show_error":false})";

Validation sample() {
  Validation v;
  v.ranges = {RangeRef(CellRef{1, 0}, CellRef{9, 0})};
  v.kind = ValidationKind::Decimal;
  v.op = CfOperator::NotBetween;
  v.f1 = "1";
  v.allow_blank = false;
  v.in_cell_dropdown = false;
  v.input_title = "T";
  v.input_message = "M";
  v.error_title = "E";
  v.error_style = ErrorStyle::Warning;
  v.show_error = false;
  return v;
}

TEST(Validation, WritesEveryKeyAndReadsItBack) {
  EXPECT_EQ(compact(sample()), WRITTEN);
  EXPECT_EQ(support::json::from_bytes<Validation>(WRITTEN).value(), sample());
  Validation list = sample();
  list.kind = ValidationKind::List;
  list.f1 = "\"Yes, No ,,Maybe\"";
  list.f2 = "=$A$1";
  list.error_message = "Nope";
  list.error_style = ErrorStyle::Information;
  EXPECT_EQ(support::json::from_text<Validation>(support::json::to_string(list).value()).value(), list);
}

TEST(Validation, SecondFormulaMayBeMissingOrNull) {
  std::string without = WRITTEN;
  without.erase(without.find(R"("f2":null,)"), 10);
  EXPECT_EQ(support::json::from_text<Validation>(without).value(), sample());
  std::string extra = WRITTEN;
  extra.insert(1, R"("unknown":{"a":[1,2]},)");
  EXPECT_EQ(support::json::from_text<Validation>(extra).value(), sample());
  const std::string array = R"([[],"Whole","GreaterOrEqual","0",null,true,true,"","",true,"","",{"Stop":null},true])";
  const Validation v = support::json::from_text<Validation>(array).value();
  EXPECT_EQ(v.kind, ValidationKind::Whole);
  EXPECT_EQ(v.error_style, ErrorStyle::Stop);
}

TEST(Validation, ReadingErrors) {
  const auto with = [](std::string_view from, std::string_view to) {
    std::string s = WRITTEN;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const struct {
    std::string json;
    std::string message;
  } cases[] = {
      {with(R"(,"show_error":false)", ""), "missing field `show_error`"},
      {with(R"("kind":"Decimal")", R"("kind":"decimal")"),
       "unknown variant `decimal`, expected one of `Any`, `Whole`, `Decimal`, `List`, `Date`, `Time`, "
       "`TextLength`, `Custom`"},
      {with(R"("show_input":true)", R"("show_input":1)"), "invalid type: integer `1`, expected a boolean"},
      {with(R"("input_title":"T")", R"("input_title":null)"), "invalid type: null, expected a string"},
      {with(R"("error_style":"Warning")", R"("error_style":"Info")"),
       "unknown variant `Info`, expected one of `Stop`, `Warning`, `Information`"},
      {with(R"("f1":"1")", R"("f1":"1","f1":"2")"), "duplicate field `f1`"},
      {R"([[],"Whole","Equal","0",true,true,"","",true,"","","Stop",true])",
       "invalid type: boolean `true`, expected a string"},
      {R"([[],"Whole","Equal","0",null,true,true,"","",true,"","","Stop"])",
       "invalid length 13, expected struct Validation with 14 elements"},
      {R"([[],"Whole","Equal","0",null,true,true,"","",true,"","","Stop",true,1])", "trailing characters"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<Validation>(c.json), c.message) << c.json;
}

TEST(Validation, StandardErrorText) {
  Validation v;
  EXPECT_EQ(v.error_text(), "This value doesn't match the data validation restrictions defined for this cell.");
  EXPECT_EQ(v.error_text().size(), 80u);
  v.error_message = "Only whole numbers";
  EXPECT_EQ(v.error_text(), "Only whole numbers");
}

}  // namespace
}  // namespace tabulex_model::features
