// The workbook's JSON form: members and their order, what is left out, the
// array form, reading rules and errors, and the engine's open of a model file.
#include "tabulex/model/workbook_json.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/json/json.hpp"
#include "tabulex/model/sheet.hpp"

namespace tabulex_model::workbook {
namespace {

using nlohmann::ordered_json;
using tabulex_core::value::Value;

std::string text_of(const Workbook& wb) {
  std::string out;
  const auto written = write_json(wb, out);
  EXPECT_TRUE(written.has_value()) << written.error().to_string();
  return out;
}

ordered_json tree_of(const Workbook& wb) { return ordered_json::parse(text_of(wb)); }

std::string error_of(std::string_view json) {
  const auto got = read_json_bytes(json);
  return got ? std::string("(read)") : got.error().message;
}

Workbook full_workbook() {
  Workbook wb;
  wb.sheets.push_back(std::make_shared<const sheet::Sheet>("Data"));
  sheet::Sheet* first = wb.sheet_mut(0);
  first->set_value(0, 0, Value::number(1.5));
  first->set_value(1, 2, Value::text("x\"y\n"));
  style::Style bold;
  bold.font.bold = true;
  const style::StyleId id = wb.styles.intern(bold);
  first->set_style(1, 2, id);
  wb.names = {{"Rate", std::nullopt, "Data!$A$1", "", false}, {"local", 1, "1", "c", true}};
  wb.date_system = tabulex_core::date::DateSystem::D1904;
  wb.calc.mode = CalcMode::Manual;
  wb.active_sheet = 1;
  wb.props.title = "T";
  wb.protected_structure = true;
  wb.structure_password = password::PasswordHash{password::Legacy{0xCE4B}};
  wb.custom_lists = {{"a", "b"}, {}};
  wb.cell_styles = {{"Bold", bold}};
  wb.vba_project = std::vector<std::uint8_t>{'a', 'b', 'c'};
  wb.csv_delimiter = 59;
  return wb;
}

TEST(WorkbookJson, NewWorkbookMembers) {
  const ordered_json tree = tree_of(Workbook());
  std::vector<std::string> keys;
  for (const auto& [key, value] : tree.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"sheets", "names", "styles", "theme", "date_system", "calc", "active_sheet",
                                      "props", "protected_structure", "custom_lists", "cell_styles", "vba_project"}));
  EXPECT_TRUE(tree["vba_project"].is_null());
  EXPECT_EQ(tree["date_system"], "D1900");
  EXPECT_EQ(tree["active_sheet"], 0);
  EXPECT_EQ(tree["sheets"].size(), 1u);
}

TEST(WorkbookJson, Layout) {
  const std::string text = text_of(Workbook());
  EXPECT_EQ(text.substr(0, 16), "{\n  \"sheets\": [\n");
  EXPECT_NE(text.find("\n  \"names\": [],\n"), std::string::npos);
  EXPECT_NE(text.find("\n  \"vba_project\": null\n}"), std::string::npos);
  EXPECT_EQ(text.back(), '}');
}

TEST(WorkbookJson, FullMembers) {
  const ordered_json tree = tree_of(full_workbook());
  EXPECT_EQ(tree["structure_password"], ordered_json::parse(R"({"Legacy": 52811})"));
  EXPECT_EQ(tree["vba_project"], "YWJj");
  EXPECT_EQ(tree["csv_delimiter"], 59);
  EXPECT_EQ(std::prev(tree.end()).key(), "csv_delimiter");
  EXPECT_EQ(tree["cell_styles"][0][0], "Bold");
}

TEST(WorkbookJson, RoundTrip) {
  const Workbook wb = full_workbook();
  const std::string text = text_of(wb);
  for (const bool bytes : {true, false}) {
    auto back = bytes ? read_json_bytes(text) : read_json_text(text);
    ASSERT_TRUE(back.has_value()) << back.error().to_string();
    back->styles.rebuild_index();
    EXPECT_EQ(*back, wb);
    EXPECT_EQ(back->sheets[0]->style_id(1, 2), wb.sheets[0]->style_id(1, 2));
    EXPECT_NE(back->sheets[0], wb.sheets[0]);  // read sheets are new, unshared
    EXPECT_FALSE(back->preserved);
    EXPECT_FALSE(back->source_dir);
  }
}

TEST(WorkbookJson, AbsentMembers) {
  ordered_json tree = tree_of(full_workbook());
  for (const char* key : {"structure_password", "vba_project", "csv_delimiter"}) tree.erase(key);
  auto missing = read_json_bytes(tree.dump());
  ASSERT_TRUE(missing.has_value()) << missing.error().to_string();
  EXPECT_FALSE(missing->structure_password);
  EXPECT_FALSE(missing->vba_project);
  EXPECT_FALSE(missing->csv_delimiter);

  for (const char* key : {"structure_password", "vba_project", "csv_delimiter"}) tree[key] = nullptr;
  auto null = read_json_bytes(tree.dump());
  ASSERT_TRUE(null.has_value()) << null.error().to_string();
  EXPECT_FALSE(null->structure_password);
  EXPECT_FALSE(null->vba_project);
  EXPECT_FALSE(null->csv_delimiter);
}

TEST(WorkbookJson, MembersInAnyOrderAndExtraMembers) {
  const ordered_json tree = tree_of(full_workbook());
  ordered_json reversed = ordered_json::object();
  reversed["zzz"] = ordered_json::parse(R"({"a": [1, {"b": null}]})");
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) reversed[it.key()] = it.value();
  auto back = read_json_bytes(reversed.dump());
  ASSERT_TRUE(back.has_value()) << back.error().to_string();
  back->styles.rebuild_index();
  EXPECT_EQ(*back, full_workbook());
  const std::string ill_formed = tree.dump().insert(1, "\"zzz\": [1,,2],");
  EXPECT_NE(error_of(ill_formed), "(read)");
}

TEST(WorkbookJson, Errors) {
  const ordered_json base = tree_of(Workbook());
  const auto without = [&](const char* key) {
    ordered_json t = base;
    t.erase(key);
    return t.dump();
  };
  const auto with = [&](const char* key, ordered_json value) {
    ordered_json t = base;
    t[key] = std::move(value);
    return t.dump();
  };
  const std::string names_twice = base.dump().insert(1, "\"names\": [],");
  ordered_json renamed = ordered_json::object();
  for (const auto& [key, value] : base.items()) renamed[key == "names" ? "Names" : key] = value;
  const struct {
    std::string json;
    std::string message;
  } cases[] = {
      {without("custom_lists"), "missing field `custom_lists`"},
      {without("sheets"), "missing field `sheets`"},
      {[&] {
         ordered_json t = base;
         t.erase("props");
         t.erase("theme");
         return t.dump();
       }(),
       "missing field `theme`"},
      {with("names", nullptr), "invalid type: null, expected a sequence"},
      {names_twice, "duplicate field `names`"},
      {renamed.dump(), "missing field `names`"},
      {with("csv_delimiter", 300), "invalid value: integer `300`, expected u8"},
      {with("vba_project", "YW-j"), "invalid base64"},
      {R"("workbook")", "invalid type: string \"workbook\", expected struct Workbook"},
      {"1", "invalid type: integer `1`, expected struct Workbook"},
      {"true", "invalid type: boolean `true`, expected struct Workbook"},
      {base.dump() + " x", "trailing characters"},
      {"\xEF\xBB\xBF" + base.dump(), ""},
  };
  for (const auto& c : cases) {
    const std::string got = error_of(c.json);
    if (c.message.empty()) {
      EXPECT_NE(got, "(read)");
    } else {
      EXPECT_EQ(got, c.message) << c.json.substr(0, 80);
    }
  }
  EXPECT_NE(error_of(""), "(read)");
}

TEST(WorkbookJson, ErrorCarriesPosition) {
  const auto got = read_json_bytes("{\n  \"names\": null\n}");
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error().line, 2u);
  EXPECT_EQ(got.error().to_string().rfind("invalid type: null, expected a sequence at line 2 column", 0), 0u);
}

TEST(WorkbookJson, ArrayForm) {
  const ordered_json tree = tree_of(full_workbook());
  ordered_json all = ordered_json::array();
  for (const auto& [key, value] : tree.items()) all.push_back(value);
  ASSERT_EQ(all.size(), 14u);
  const auto first = [&](std::size_t n) {
    ordered_json cut = ordered_json::array();
    for (std::size_t i = 0; i < n; ++i) cut.push_back(all[i]);
    return cut.dump();
  };

  auto whole = read_json_bytes(all.dump());
  ASSERT_TRUE(whole.has_value()) << whole.error().to_string();
  whole->styles.rebuild_index();
  EXPECT_EQ(*whole, full_workbook());

  auto twelve = read_json_bytes(first(12));
  ASSERT_TRUE(twelve.has_value()) << twelve.error().to_string();
  EXPECT_TRUE(twelve->structure_password);
  EXPECT_FALSE(twelve->vba_project);
  EXPECT_FALSE(twelve->csv_delimiter);

  auto thirteen = read_json_bytes(first(13));
  ASSERT_TRUE(thirteen.has_value());
  EXPECT_TRUE(thirteen->vba_project);
  EXPECT_FALSE(thirteen->csv_delimiter);

  EXPECT_EQ(error_of(first(11)), "invalid length 11, expected struct Workbook with 14 elements");
  EXPECT_EQ(error_of(first(9)), "invalid length 10, expected struct Workbook with 14 elements");
  EXPECT_EQ(error_of(first(0)), "invalid length 0, expected struct Workbook with 14 elements");
  ordered_json fifteen = all;
  fifteen.push_back(1);
  EXPECT_NE(error_of(fifteen.dump()), "(read)");
}

TEST(WorkbookJson, NonFiniteNumberFailsTheWrite) {
  Workbook wb;
  wb.calc.max_change = std::numeric_limits<double>::infinity();
  std::string out = "kept";
  EXPECT_FALSE(write_json(wb, out).has_value());
  EXPECT_EQ(out, "kept");
}

struct Holder {
  std::string title;
  Workbook workbook;
};

constexpr auto json_record(const Holder*) {
  using support::json::field;
  return support::json::record<Holder>("Holder", field("title", &Holder::title), field("workbook", &Holder::workbook));
}

TEST(WorkbookJson, NestedAsMember) {
  const Holder holder{"doc", full_workbook()};
  const auto text = support::json::to_string(holder);
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("\n  \"workbook\": {\n    \"sheets\": ["), std::string::npos);
  auto back = support::json::from_text<Holder>(*text);
  ASSERT_TRUE(back.has_value()) << back.error().to_string();
  EXPECT_EQ(back->workbook.sheets.size(), 2u);
  EXPECT_EQ(back->workbook.names, holder.workbook.names);
}

TEST(WorkbookJson, OpenModelFile) {
  ordered_json tree = tree_of(full_workbook());
  auto opened = open_model_json(tree.dump());
  ASSERT_TRUE(opened.has_value()) << opened.error().to_string();
  EXPECT_TRUE(opened->styles.index_built());
  EXPECT_EQ(opened->active_sheet, 1u);

  tree["active_sheet"] = 7;
  EXPECT_EQ(read_json_bytes(tree.dump())->active_sheet, 7u);  // the reader takes it as written
  opened = open_model_json(tree.dump());
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(opened->active_sheet, 0u);

  tree["sheets"] = ordered_json::array();
  opened = open_model_json(tree.dump());
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(*opened, Workbook());

  const auto failed = open_model_json("{\n  \"names\": null\n}");
  ASSERT_FALSE(failed.has_value());
  // The opener shows it after "not a Tabulex JSON workbook: ".
  EXPECT_EQ(failed.error().to_string().rfind("invalid type: null, expected a sequence at line 2", 0), 0u);
  const auto bom = open_model_json("\xEF\xBB\xBF{}");
  ASSERT_FALSE(bom.has_value());
  EXPECT_FALSE(bom.error().message.empty());
}

}  // namespace
}  // namespace tabulex_model::workbook
