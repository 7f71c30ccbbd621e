// The modelled feature records inside the workbook model file: every kind
// survives both readers (file bytes and decoded text) and the sheet's keys
// keep their places and rules.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tabulex/model/sheet_json.hpp"
#include "tabulex/model/test/feature_samples.hpp"
#include "tabulex/model/workbook_json.hpp"

namespace tabulex_model::workbook {
namespace {

using nlohmann::ordered_json;

Workbook book() {
  Workbook wb;
  wb.sheets.push_back(std::make_shared<const sheet::Sheet>(features::samples::sheet_with_every_record()));
  return wb;
}

TEST(SheetRecordsJson, EveryRecordRoundTripsThroughBothReaders) {
  const Workbook wb = book();
  std::string text;
  ASSERT_TRUE(write_json(wb, text));
  for (const auto& back : {read_json_bytes(text), read_json_text(text)}) {
    ASSERT_TRUE(back) << back.error().to_string();
    ASSERT_EQ(back->sheets.size(), 2u);
    EXPECT_EQ(*back->sheets[1], *wb.sheets[1]);
    std::string again;
    ASSERT_TRUE(write_json(*back, again));
    EXPECT_EQ(again, text);
  }
}

TEST(SheetRecordsJson, SheetKeys) {
  std::string text;
  ASSERT_TRUE(write_json(book(), text));
  const ordered_json j = ordered_json::parse(text)["sheets"][1];
  EXPECT_EQ(j["cond_formats"].size(), features::samples::every_rule_kind().size() + 1);
  EXPECT_EQ(j["tables"][0]["columns"][1]["name"], "Q[1]");
  EXPECT_EQ(j["autofilter"]["criteria"][2][1], ordered_json::parse(R"({"AboveAverage": false})"));
  // Comments in cell order; a note has no "dates".
  std::vector<std::string> cells;
  for (const auto& [cell, comment] : j["comments"].items()) cells.push_back(cell);
  EXPECT_EQ(cells, (std::vector<std::string>{"C1", "B5"}));
  EXPECT_FALSE(j["comments"]["B5"].contains("dates"));
  EXPECT_EQ(j["protection"]["password_hash"].get<std::uint64_t>(), 18446744073709551615u);
  EXPECT_FALSE(j["edit_ranges"][0].contains("security_descriptor"));
  EXPECT_TRUE(j["edit_ranges"][0]["password"].is_null());
  EXPECT_EQ(j["print"]["margins"][0], 0.25);

  // An unprotected sheet writes null and no "edit_ranges"; empty maps are {}.
  const ordered_json plain = ordered_json::parse(support::json::to_string(sheet::Sheet("S")).value());
  EXPECT_TRUE(plain["protection"].is_null());
  EXPECT_FALSE(plain.contains("edit_ranges"));
  EXPECT_EQ(plain["comments"], ordered_json::object());
  EXPECT_EQ(plain["hyperlinks"], ordered_json::object());
  EXPECT_TRUE(plain["autofilter"].is_null());
}

TEST(SheetRecordsJson, MissingMapsFailTheSheet) {
  ordered_json j = ordered_json::parse(support::json::to_string(sheet::Sheet("S")).value());
  for (const char* key : {"comments", "hyperlinks", "print", "cond_formats", "tables"}) {
    ordered_json without = j;
    without.erase(key);
    const auto got = support::json::from_text<sheet::Sheet>(without.dump());
    ASSERT_FALSE(got) << key;
    EXPECT_EQ(got.error().message, std::string("missing field `") + key + "`");
  }
}

// Files saved while these records were kept as plain JSON objects hold them
// with their keys sorted by name; they open and save with the same content.
TEST(SheetRecordsJson, ObjectsSavedWithSortedKeysKeepTheirContent) {
  const std::string ours = support::json::to_string(features::samples::sheet_with_every_record()).value();
  const nlohmann::json sorted = nlohmann::json::parse(ours);  // keys sorted, as the old writer left them
  const std::string old_text = sorted.dump(2);
  for (const auto& back :
       {support::json::from_bytes<sheet::Sheet>(old_text), support::json::from_text<sheet::Sheet>(old_text)}) {
    ASSERT_TRUE(back) << back.error().to_string();
    EXPECT_EQ(*back, features::samples::sheet_with_every_record());
    const nlohmann::json again = nlohmann::json::parse(support::json::to_string(*back).value());
    for (const char* key : {"charts", "images", "shapes", "sparklines", "slicers", "pivots"}) {
      EXPECT_EQ(again[key], sorted[key]) << key;
    }
  }
}

TEST(SheetRecordsJson, ObjectTheRecordCannotHoldFailsTheSheet) {
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(support::json::to_string(sheet::Sheet("S")).value());
  const struct {
    const char* key;
    const char* record;
    const char* message;
  } cases[] = {
      {"charts", R"({"id":7})", "missing field `kind`"},
      {"images", R"({"id":1,"anchor":[[0,0],0,0,1,1],"data":"%%","mime":"","alt":""})", "invalid base64"},
      {"shapes", R"({"id":1,"kind":"Ink","anchor":[[0,0],1e39,0,1,1],"fill":"Auto","line":"Auto","text":""})",
       "number out of range"},
      {"sparklines", R"({"cell":[0,0]})", "missing field `source`"},
      {"slicers", R"({"id":1,"table":"T","column":"C","caption":"","anchor":[[0,0],0,0,1,1]})",
       "missing field `columns`"},
      {"pivots", R"({"layout":"compact"})",
       "unknown variant `compact`, expected one of `Compact`, `Outline`, `Tabular`"},
  };
  for (const auto& c : cases) {
    nlohmann::ordered_json bad = j;
    bad[c.key] = nlohmann::ordered_json::array({nlohmann::ordered_json::parse(c.record)});
    const auto got = support::json::from_text<sheet::Sheet>(bad.dump());
    ASSERT_FALSE(got) << c.key;
    EXPECT_EQ(got.error().message, c.message) << c.key;
  }
}

}  // namespace
}  // namespace tabulex_model::workbook
