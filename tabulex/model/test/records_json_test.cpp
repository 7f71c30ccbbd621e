// JSON forms of defined names, calculation settings and document properties.
#include <gtest/gtest.h>

#include "support/json/json.hpp"
#include "tabulex/model/records_json.hpp"

namespace tabulex_model::workbook {
namespace {

using support::json::Layout;

template <class T>
std::string error_of(std::string_view json) {
  const auto got = support::json::from_text<T>(json);
  return got ? std::string("(read)") : got.error().message;
}

TEST(RecordsJson, DefinedNameWrites) {
  EXPECT_EQ(support::json::to_string(DefinedName{"Rate", std::nullopt, "Sheet1!$A$1", "", false}, Layout::Compact),
            R"({"name":"Rate","scope":null,"formula":"Sheet1!$A$1","comment":"","hidden":false})");
  EXPECT_EQ(support::json::to_string(DefinedName{"x", 2, "1", "c", true}, Layout::Compact),
            R"({"name":"x","scope":2,"formula":"1","comment":"c","hidden":true})");
}

TEST(RecordsJson, DefinedNameReads) {
  const struct {
    const char* json;
    DefinedName name;
  } cases[] = {
      {R"({"name":"a","formula":"1","comment":"","hidden":false})", {"a", std::nullopt, "1", "", false}},
      {R"({"hidden":true,"comment":"c","formula":"f","scope":2,"name":"n","other":{"deep":[1]}})",
       {"n", 2, "f", "c", true}},
      {R"(["n", null, "f", "c", false])", {"n", std::nullopt, "f", "c", false}},
      {R"(["n", 7, "f", "c", false])", {"n", 7, "f", "c", false}},
  };
  for (const auto& c : cases) {
    const auto got = support::json::from_text<DefinedName>(c.json);
    ASSERT_TRUE(got.has_value()) << c.json << ": " << got.error().to_string();
    EXPECT_EQ(*got, c.name);
  }
}

TEST(RecordsJson, DefinedNameErrors) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"name":"a","formula":"1","hidden":false})", "missing field `comment`"},
      {R"({"name":"a","name":"b"})", "duplicate field `name`"},
      {R"(["n", "f", "c", false])", "invalid type: string \"f\", expected u64"},
      {R"(["n", null, "f"])", "invalid length 3, expected struct DefinedName with 5 elements"},
      {R"(["n", null, "f", "c", false, 1])", "trailing characters"},
      {R"({"name":"a","scope":-1,"formula":"1","comment":"","hidden":false})",
       "invalid value: integer `-1`, expected u64"},
      {R"("a")", "invalid type: string \"a\", expected struct DefinedName"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<DefinedName>(c.json), c.message) << c.json;
}

TEST(RecordsJson, CalcSettings) {
  EXPECT_EQ(
      support::json::to_string(CalcSettings{}, Layout::Compact),
      R"({"mode":"Automatic","iterative":false,"max_iterations":100,"max_change":0.001,"precision_as_displayed":false})");
  const auto got = support::json::from_text<CalcSettings>(
      R"({"mode":{"Manual":null},"iterative":true,"max_iterations":40000,"max_change":1,"precision_as_displayed":true})");
  ASSERT_TRUE(got.has_value()) << got.error().to_string();
  EXPECT_EQ(*got, (CalcSettings{CalcMode::Manual, true, 40000, 1.0, true}));
  const auto zero = support::json::from_text<CalcSettings>(R"(["AutomaticExceptTables", false, 0, -0.5, false])");
  ASSERT_TRUE(zero.has_value());
  EXPECT_EQ(zero->max_iterations, 0u);  // taken as it stands
  EXPECT_EQ(zero->max_change, -0.5);
  EXPECT_EQ(zero->mode, CalcMode::AutomaticExceptTables);
}

TEST(RecordsJson, CalcSettingsErrors) {
  const std::string tail = R"(,"iterative":false,"max_iterations":1,"max_change":1,"precision_as_displayed":false})";
  const struct {
    std::string json;
    const char* message;
  } cases[] = {
      {R"({"mode":"manual")" + tail,
       "unknown variant `manual`, expected one of `Automatic`, `AutomaticExceptTables`, `Manual`"},
      {R"({"mode":"Manual","iterative":false,"max_iterations":100.0,"max_change":1,"precision_as_displayed":false})",
       "invalid type: floating point `100.0`, expected u32"},
      {R"({"mode":"Manual","iterative":false,"max_iterations":1e2,"max_change":1,"precision_as_displayed":false})",
       "invalid type: floating point `100.0`, expected u32"},
      {R"({"mode":"Manual","iterative":false,"max_iterations":-1,"max_change":1,"precision_as_displayed":false})",
       "invalid value: integer `-1`, expected u32"},
      {R"({"mode":"Manual","iterative":false,"max_iterations":1,"max_change":null,"precision_as_displayed":false})",
       "invalid type: null, expected f64"},
      {R"({"mode":"Manual","iterative":false,"max_iterations":1,"max_change":1})",
       "missing field `precision_as_displayed`"},
      {R"(["Manual", false, 1])", "invalid length 3, expected struct CalcSettings with 5 elements"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<CalcSettings>(c.json), c.message) << c.json;
}

TEST(RecordsJson, NonFiniteMaxChangeFailsTheWrite) {
  CalcSettings calc;
  calc.max_change = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(support::json::to_string(calc).has_value());
}

TEST(RecordsJson, DocProps) {
  const DocProps props{"T", "S", "A", "C", "K", "D"};
  EXPECT_EQ(support::json::to_string(props, Layout::Compact),
            R"({"title":"T","subject":"S","author":"A","company":"C","keywords":"K","description":"D"})");
  EXPECT_EQ(support::json::from_text<DocProps>(R"(["T","S","A","C","K","D"])"), props);
  EXPECT_EQ(support::json::from_text<DocProps>(
                R"({"x":1,"description":"D","keywords":"K","company":"C","author":"A","subject":"S","title":"T"})"),
            props);
  EXPECT_EQ(error_of<DocProps>(R"(["T","S","A","C","K"])"),
            "invalid length 5, expected struct DocProps with 6 elements");
  EXPECT_EQ(error_of<DocProps>(R"({"title":"a","title":"b"})"), "duplicate field `title`");
}

}  // namespace
}  // namespace tabulex_model::workbook
