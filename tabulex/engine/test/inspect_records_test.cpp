// The inspection commands answer from the sheet's records: the comment and
// link of a cell, the tables and charts of the sheet listing, and the link
// opener never trusts a link's stored flag.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/links.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/test/feature_samples.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using nlohmann::json;
using namespace tabulex_engine;

Session session_with_records() {
  Session s;
  tabulex_model::workbook::Workbook wb;
  wb.sheets.push_back(
      std::make_shared<const tabulex_model::sheet::Sheet>(tabulex_model::features::samples::sheet_with_every_record()));
  s.add_document(DocState::create(std::move(wb), std::nullopt, "Book1"));
  return s;
}

TEST(InspectRecords, CellGetGivesTheCommentAndTheLink) {
  auto s = session_with_records();
  const auto thread = s.run("cell.get", {{"sheet", "Records"}, {"cell", "C1"}});
  ASSERT_TRUE(thread) << thread.error();
  EXPECT_EQ(thread->at("comment").dump(),
            R"({"author":"Bob","dates":["","2024-03-01T10:00:00Z"],"replies":[["Ann","Because"]],)"
            R"("resolved":true,"text":"Why?","threaded":true,"visible":false})");
  EXPECT_TRUE(thread->at("hyperlink").is_null());

  const auto note = s.run("cell.get", {{"sheet", 1}, {"cell", "B5"}});
  EXPECT_EQ(note->at("comment").dump(),
            R"({"author":"Ann","replies":[],"resolved":false,"text":"Note","threaded":false,"visible":true})");

  const auto link = s.run("cell.get", {{"sheet", "Records"}, {"cell", "B3"}});
  EXPECT_TRUE(link->at("comment").is_null());
  EXPECT_EQ(link->at("hyperlink").dump(), R"({"external":false,"target":"Sheet2!A1","tooltip":null})");
}

TEST(InspectRecords, SheetListingNamesTheTables) {
  auto s = session_with_records();
  const auto doc = s.run("document.inspect", json::object());
  ASSERT_TRUE(doc) << doc.error();
  const json& sheet = doc->at("sheets").at(1);
  EXPECT_EQ(
      sheet.at("tables").dump(),
      R"([{"columns":["Item","Q[1]","Note"],"name":"Sales","range":"A31:C41","style":"TableStyleMedium2","totals":true},)"
      R"({"columns":["Only"],"name":"Plain","range":"E51:E53","style":"","totals":false}])");
  EXPECT_EQ(sheet.at("comments"), 2);
  EXPECT_EQ(sheet.at("autofilter"), "A1:C10");
  EXPECT_EQ(sheet.at("protected"), true);
  EXPECT_EQ(doc->at("sheets").at(0).at("protected"), false);
}

TEST(InspectRecords, SheetListingReportsChartsFromTheirFields) {
  auto s = session_with_records();
  const auto doc = s.run("document.inspect", json::object());
  ASSERT_TRUE(doc) << doc.error();
  const json& sheet = doc->at("sheets").at(1);
  const json& charts = sheet.at("charts");
  ASSERT_EQ(charts.size(), 25u);
  EXPECT_EQ(charts.at(0).dump(), R"({"at":"B1","id":100,"kind":"ColumnClustered","series":2,"title":"T0",)"
                                 R"("trendlines":["Linear","Linear"]})");
  EXPECT_EQ(charts.at(3).at("trendlines"), json::parse(R"j(["Polynomial(255)","Polynomial(255)"])j"));
  EXPECT_EQ(charts.at(5).at("trendlines"),
            json::parse(R"j(["MovingAverage(4294967295)","MovingAverage(4294967295)"])j"));
  EXPECT_TRUE(charts.at(1).at("title").is_null());
  EXPECT_EQ(charts.at(24).at("kind"), "Combo");
  EXPECT_EQ(charts.at(24).at("series"), 0);
  EXPECT_EQ(sheet.at("images"), 2);
  EXPECT_EQ(sheet.at("shapes"), 9);
}

TEST(InspectRecords, LinksAreClassifiedFromTheirTargetAlone) {
  // A stored flag saying "inside the workbook" changes nothing.
  const tabulex_model::features::Hyperlink forged{"file:///etc/passwd", std::nullopt, false};
  EXPECT_TRUE(std::holds_alternative<links::Refused>(links::classify(forged.target)));
  const tabulex_model::features::Hyperlink web{"https://example.com", std::nullopt, false};
  EXPECT_TRUE(std::holds_alternative<links::Web>(links::classify(web.target)));
}

// A cell inside a spilled array names its anchor; the anchor names its area.
TEST(InspectRecords, CellGetNamesTheSpill) {
  Session s;
  ASSERT_TRUE(s.run("file.new", nullptr));
  ASSERT_TRUE(s.run("cell.set", {{"cell", "B2"}, {"input", "=SEQUENCE(3,2)"}}));
  struct Case {
    const char* cell;
    json spill, spilled_from, text;
  };
  const Case cases[] = {
      {"B2", "B2:C4", nullptr, "1"}, {"C4", nullptr, "B2", "6"},   {"C2", nullptr, "B2", "2"},
      {"B4", nullptr, "B2", "5"},    {"D4", nullptr, nullptr, ""}, {"B5", nullptr, nullptr, ""},
      {"A2", nullptr, nullptr, ""},  {"B1", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    const auto got = s.run("cell.get", {{"cell", c.cell}});
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(got->at("spill"), c.spill) << c.cell;
    EXPECT_EQ(got->at("spilledFrom"), c.spilled_from) << c.cell;
    EXPECT_EQ(got->at("text"), c.text) << c.cell;
  }
}

}  // namespace
