// Table records: the JSON form with its defaults and errors, the data range,
// the column look-up and the totals formula.
#include <gtest/gtest.h>

#include "support/json/json.hpp"
#include "tabulex/model/test/json_helpers.hpp"
#include "tabulex/formula/parser.hpp"
#include "tabulex/formula/struct_ref.hpp"
#include "tabulex/model/features_table_json.hpp"

namespace tabulex_model::features {
namespace {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using test::compact;
using test::error_of;

const std::string REQUIRED =
    R"("id":7,"name":"Sales","range":{"start":{"row":0,"col":0},"end":{"row":5,"col":1}},"header_row":true,)"
    R"("totals_row":false,"columns":[],"style":"","banded_rows":true,"banded_cols":false,"first_col":false,)"
    R"("last_col":false,"filter_button":true)";

TEST(Table, WritesEveryField) {
  Table t;
  t.id = 7;
  t.name = "Sales";
  t.range = RangeRef(CellRef{0, 0}, CellRef{5, 1});
  t.style = "";
  EXPECT_EQ(compact(t), "{" + REQUIRED + R"(,"filter":[],"table_type":null,"connection_id":null})");
  TableColumn c;
  c.name = "Amount";
  EXPECT_EQ(compact(c),
            R"({"name":"Amount","totals":"None","totals_label":null,"formula":null,"unique_name":null,"xml":null})");
}

TEST(Table, RoundTripWithEveryField) {
  Table t;
  t.id = 4294967295u;
  t.name = "T\xC3\xA0";
  t.range = RangeRef(CellRef{2, 3}, CellRef{9, 5});
  t.totals_row = true;
  t.columns = {{"A", TotalsFn::Sum, std::nullopt, "[@B]*2", "u1", XmlColumnPr{3, "/r/a", "string", true}},
               {"B", TotalsFn::Custom, "SUM(T[B])", std::nullopt, std::nullopt, std::nullopt},
               {"C", TotalsFn::None, "Total", std::nullopt, std::nullopt, std::nullopt}};
  t.style = "TableStyleLight9";
  t.banded_rows = false;
  t.banded_cols = true;
  t.first_col = true;
  t.last_col = true;
  t.filter_button = false;
  t.filter = {{1, {FilterCriterion::AboveAverage{false}}}};
  t.table_type = "xml";
  t.connection_id = 12;
  const std::string text = support::json::to_string(t).value();
  EXPECT_EQ(support::json::from_bytes<Table>(text).value(), t);
  EXPECT_EQ(support::json::from_text<Table>(text).value(), t);
}

TEST(Table, ReadDefaultsAndErrors) {
  const Table bare = support::json::from_text<Table>("{" + REQUIRED + "}").value();
  EXPECT_TRUE(bare.filter.empty());
  EXPECT_EQ(bare.table_type, std::nullopt);
  EXPECT_EQ(support::json::from_text<Table>("{" + REQUIRED + R"(,"table_type":null,"x":[{}]})").value(), bare);
  const auto without = [&](std::string_view key) {
    std::string s = "{" + REQUIRED + "}";
    const auto at = s.find("\"" + std::string(key) + "\"");
    s.erase(at, s.find(',', at) + 1 - at);
    return s;
  };
  const struct {
    std::string json;
    std::string message;
  } cases[] = {
      {without("banded_cols"), "missing field `banded_cols`"},
      {without("id"), "missing field `id`"},
      {"{" + REQUIRED + R"(,"name":"again"})", "duplicate field `name`"},
      {"{" + REQUIRED + R"(,"connection_id":-1})", "invalid value: integer `-1`, expected u32"},
      {"{" + REQUIRED + R"(,"connection_id":1.5})", "invalid type: floating point `1.5`, expected u32"},
      {R"({"id":null,)" + REQUIRED.substr(REQUIRED.find("\"name\"")) + "}", "invalid type: null, expected u32"},
      {"{" + REQUIRED + R"(,"filter":{}})", "invalid type: map, expected a sequence"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<Table>(c.json), c.message) << c.json;

  const struct {
    const char* json;
    const char* message;
  } columns[] = {
      {R"({"name":"A","totals":"sum"})",
       "unknown variant `sum`, expected one of `None`, `Average`, `Count`, `CountNums`, `Max`, `Min`, `Sum`, "
       "`StdDev`, `Var`, `Custom`"},
      {R"({"name":"A"})", "missing field `totals`"},
      {R"({"name":"A","totals":"Sum","xml":{"map_id":1,"xpath":"/a","data_type":"string"}})",
       "missing field `denormalized`"},
  };
  for (const auto& c : columns) EXPECT_EQ(error_of<TableColumn>(c.json), c.message) << c.json;
  EXPECT_EQ(support::json::from_text<TableColumn>(R"({"name":"A","totals":"Sum"})").value().totals, TotalsFn::Sum);
  EXPECT_EQ(support::json::from_text<TableColumn>(R"({"name":"A","totals":{"Sum":null}})").value().totals,
            TotalsFn::Sum);
}

Table shaped(std::uint32_t r1, std::uint32_t r2, bool header, bool totals) {
  Table t;
  t.range = RangeRef::as_written(CellRef{r1, 1}, CellRef{r2, 3});
  t.header_row = header;
  t.totals_row = totals;
  return t;
}

TEST(Table, DataRange) {
  const auto rows = [](std::uint32_t a, std::uint32_t b) { return RangeRef(CellRef{a, 1}, CellRef{b, 3}); };
  const struct {
    Table table;
    std::optional<RangeRef> data;
  } cases[] = {
      {shaped(0, 5, true, false), rows(1, 5)},
      {shaped(0, 5, true, true), rows(1, 4)},
      {shaped(0, 5, false, false), rows(0, 5)},
      {shaped(3, 4, true, true), std::nullopt},   // header and totals only
      {shaped(3, 3, true, false), std::nullopt},  // a header row only
      {shaped(0, 0, false, true), std::nullopt},  // never below row 0
      {shaped(0, 0, false, false), rows(0, 0)},
      {shaped(0xFFFFFFFF, 0xFFFFFFFF, true, false), std::nullopt},  // never wraps past the last row
      {shaped(1048575, 0xFFFFFFFF, true, true), std::nullopt},
      {shaped(10, 0xFFFFFFFF, true, false), rows(11, 1048575)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.table.data_range(), c.data) << c.table.range.start.row << ".." << c.table.range.end.row << " header "
                                            << c.table.header_row << " totals " << c.table.totals_row;
  }
}

TEST(Table, ColumnIndex) {
  Table t;
  for (const char* name : {"Amount", "Citt\xC3\x80", " Lead", "twin", "TWIN", ""}) t.columns.push_back({name});
  const std::pair<std::string_view, std::optional<std::size_t>> cases[] = {
      {"amount", 0},
      {"AMOUNT", 0},
      {"Amount ", std::nullopt},
      {"citt\xC3\x80", 1},
      {"Citt\xC3\xA0", std::nullopt},  // only A to Z fold
      {"Lead", std::nullopt},
      {" lead", 2},
      {"Twin", 3},  // the left one of two names that differ in case
      {"", 5},
  };
  for (const auto& [name, index] : cases) EXPECT_EQ(t.column_index(name), index) << name;
  EXPECT_EQ(Table{}.column_index(""), std::nullopt);
}

TEST(Table, TotalsFormula) {
  const struct {
    TotalsFn fn;
    const char* column;
    std::optional<std::string> formula;
  } cases[] = {
      {TotalsFn::Average, "Amount", "=SUBTOTAL(101,Sales[Amount])"},
      {TotalsFn::CountNums, "Amount", "=SUBTOTAL(102,Sales[Amount])"},
      {TotalsFn::Count, "Amount", "=SUBTOTAL(103,Sales[Amount])"},
      {TotalsFn::Max, "Amount", "=SUBTOTAL(104,Sales[Amount])"},
      {TotalsFn::Min, "Amount", "=SUBTOTAL(105,Sales[Amount])"},
      {TotalsFn::StdDev, "Amount", "=SUBTOTAL(107,Sales[Amount])"},
      {TotalsFn::Sum, "Amount", "=SUBTOTAL(109,Sales[Amount])"},
      {TotalsFn::Var, "Amount", "=SUBTOTAL(110,Sales[Amount])"},
      {TotalsFn::None, "Amount", std::nullopt},
      {TotalsFn::Custom, "Amount", std::nullopt},
      // The characters structured references reserve are escaped.
      {TotalsFn::Sum, "Q[1]", "=SUBTOTAL(109,Sales[Q'[1']])"},
      {TotalsFn::Sum, "#Items", "=SUBTOTAL(109,Sales['#Items])"},
      {TotalsFn::Sum, "Bob's", "=SUBTOTAL(109,Sales[Bob''s])"},
  };
  for (const auto& c : cases) {
    Table t;
    t.name = "Sales";
    t.columns = {{c.column, c.fn}};
    const auto got = totals_formula(t, 0);
    EXPECT_EQ(got, c.formula) << c.column;
    if (!got) continue;
    // What is written reads back as a reference to the same column.
    EXPECT_TRUE(tabulex_formula::parser::parse(got->substr(1))) << *got;
    const std::size_t open = got->find('[');
    const auto ref = tabulex_formula::parser::parse_struct("Sales", got->substr(open + 1, got->size() - open - 3));
    ASSERT_TRUE(ref) << *got;
    EXPECT_EQ(ref->first_column, c.column) << *got;
  }
  Table t;
  EXPECT_EQ(totals_formula(t, 0), std::nullopt);
}

}  // namespace
}  // namespace tabulex_model::features
