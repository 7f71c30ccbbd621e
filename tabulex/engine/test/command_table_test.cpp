// The whole command table against its reference listing: identifiers in
// order, titles, ribbon places, shortcuts, flags and availability tests.
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/areas.hpp"
#include "tabulex/engine/cmd/command.hpp"
#include "tabulex/engine/session.hpp"

namespace {

using namespace tabulex_engine;

std::vector<std::vector<std::string>> listing() {
  std::ifstream in(std::string(VELMIC_TEST_DATA) + "/command_table.tsv");
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, '\t')) fields.push_back(f);
    rows.push_back(fields);
  }
  return rows;
}

std::string joined(const std::vector<std::string_view>& menu) {
  std::string out;
  for (std::size_t i = 0; i < menu.size(); ++i) out += (i ? " > " : "") + std::string(menu[i]);
  return out;
}

TEST(CommandTable, MatchesTheReferenceListing) {
  const std::map<cmd::Enabled, std::string> tests{{&cmd::always, "always"},
                                                  {&cmd::has_doc, "has_doc"},
                                                  {&cmd::can_undo, "can_undo"},
                                                  {&cmd::can_redo, "can_redo"},
                                                  {&cmd::has_clipboard, "has_clipboard"},
                                                  {&cmd::review::has_comments, "review::has_comments"}};
  const auto want = listing();
  const auto& table = cmd::command_specs();
  ASSERT_EQ(want.size(), 341u);
  ASSERT_EQ(table.size(), 341u);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& row = table[i];
    const auto& w = want[i];
    SCOPED_TRACE(w[0]);
    EXPECT_EQ(row.id, w[0]);
    EXPECT_EQ(row.title, w[1]);
    EXPECT_EQ(joined(row.menu), w[2]);
    EXPECT_EQ(row.shortcut.value_or("-"), w[3]);
    EXPECT_EQ(row.journaled, w[4] == "J");
    EXPECT_EQ(row.undoable, w[5] == "U");
    ASSERT_TRUE(tests.contains(row.enabled));
    EXPECT_EQ(tests.at(row.enabled), w[6]);
    EXPECT_EQ(cmd::find_command(row.id), &row);
  }
}

TEST(CommandTable, LookUpIsExact) {
  EXPECT_NE(cmd::find_command("cell.set"), nullptr);
  EXPECT_EQ(cmd::find_command("Cell.set"), nullptr);
  EXPECT_EQ(cmd::find_command(" cell.set"), nullptr);
  EXPECT_EQ(cmd::find_command("cell.set "), nullptr);
}

TEST(CommandTable, DescriptionsFollowAvailability) {
  Session s;
  for (const auto& info : s.commands()) {
    const bool always = cmd::find_command(info.id)->enabled == &cmd::always;
    EXPECT_EQ(info.enabled, always) << info.id;
    if (!always) {
      EXPECT_EQ(info.disabled_reason.value_or(""), "no workbook open") << info.id;
    }
  }
  ASSERT_TRUE(s.run("file.new", nullptr));
  auto undo = cmd::find_command("edit.undo")->info(s).to_json();
  EXPECT_EQ(undo["enabled"], false);
  EXPECT_EQ(undo["disabled_reason"], "nothing to undo");
  ASSERT_TRUE(s.run("cell.set", {{"input", "1"}}));
  undo = cmd::find_command("edit.undo")->info(s).to_json();
  EXPECT_EQ(undo["enabled"], true);
  EXPECT_FALSE(undo.contains("disabled_reason"));
  EXPECT_EQ(cmd::find_command("edit.find")->info(s).to_json()["shortcut"], "Cmd+F");
  EXPECT_TRUE(cmd::find_command("cell.set")->info(s).to_json()["shortcut"].is_null());
  EXPECT_EQ(cmd::find_command("home.shrinkToFit")->info(s).to_json()["menu"], nlohmann::json::array());
}

TEST(CommandTable, SearchMatchesIdOrTitle) {
  Session s;
  const auto ids = [&](const nlohmann::json& params) {
    std::vector<std::string> out;
    const auto listed = s.run("app.commands", params);
    for (const auto& d : *listed) out.push_back(d["id"]);
    return out;
  };
  EXPECT_EQ(ids({{"search", "undo"}}), (std::vector<std::string>{"edit.undo", "history.list"}));
  EXPECT_EQ(ids({{"search", "solver"}}), (std::vector<std::string>{"data.solver", "data.solverReport"}));
  EXPECT_EQ(ids({{"search", 5}}).size(), 341u);
  const auto select = ids({{"search", "SELECT"}});
  EXPECT_NE(std::find(select.begin(), select.end(), "selection.set"), select.end());
}

TEST(CommandTable, UnbuiltHandlersFailCleanly) {
  Session s;
  ASSERT_TRUE(s.run("file.new", nullptr));
  const auto before = s.docs[0].wb;
  const auto r = s.run("data.goalSeek", nullptr);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("`data.goalSeek`"), std::string::npos);
  EXPECT_EQ(s.docs[0].wb, before);
  EXPECT_TRUE(s.docs[0].undo.empty());
  EXPECT_EQ(s.journal.size(), 1u);
}

}  // namespace
