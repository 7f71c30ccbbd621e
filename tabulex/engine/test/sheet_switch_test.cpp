// Switching the active sheet: by name or index, hidden sheets reachable by
// name, next/previous skipping hidden sheets and stopping at the ends, the
// selection remembered per sheet, and no undo step or unsaved change.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using namespace tabulex_engine;
using nlohmann::json;
using tabulex_model::sheet::Sheet;
using tabulex_model::sheet::Visibility;

// Sheets A (active), B hidden, C.
Session three_sheets() {
  auto wb = tabulex_model::workbook::Workbook::empty();
  wb.sheets.push_back(std::make_shared<const Sheet>("A"));
  auto hidden = std::make_shared<Sheet>("B");
  hidden->visibility = Visibility::Hidden;
  wb.sheets.push_back(hidden);
  wb.sheets.push_back(std::make_shared<const Sheet>("C"));
  Session s;
  s.add_document(DocState::create(std::move(wb), std::nullopt, "Book1"));
  return s;
}

TEST(SheetSwitch, ActivateByNameOrIndex) {
  struct Case {
    json params;
    std::size_t index;
    const char* name;
  };
  const Case cases[] = {
      {{{"sheet", "C"}}, 2, "C"},
      {{{"sheet", 0}}, 0, "A"},
      {{{"sheet", "B"}}, 1, "B"},  // hidden sheets can be activated by name
  };
  for (const auto& c : cases) {
    auto s = three_sheets();
    auto r = s.run("sheet.activate", c.params);
    ASSERT_TRUE(r) << c.params.dump() << ": " << r.error();
    EXPECT_EQ((*r)["sheet"], c.index);
    EXPECT_EQ((*r)["name"], c.name);
    EXPECT_EQ(s.docs[0].wb->active_sheet, c.index);
    EXPECT_TRUE(s.docs[0].undo.empty());
    EXPECT_FALSE(s.docs[0].dirty());
  }
}

TEST(SheetSwitch, UnknownSheetIsAParameterError) {
  auto s = three_sheets();
  EXPECT_FALSE(s.run("sheet.activate", {{"sheet", "Z"}}));
  EXPECT_FALSE(s.run("sheet.activate", {{"sheet", 7}}));
  EXPECT_EQ(s.docs[0].wb->active_sheet, 0u);
}

TEST(SheetSwitch, NextAndPreviousSkipHiddenAndStopAtTheEnds) {
  auto s = three_sheets();
  ASSERT_TRUE(s.run("sheet.next", json::object()));
  EXPECT_EQ(s.docs[0].wb->active_sheet, 2u);
  ASSERT_TRUE(s.run("sheet.next", json::object()));
  EXPECT_EQ(s.docs[0].wb->active_sheet, 2u);
  ASSERT_TRUE(s.run("sheet.previous", json::object()));
  EXPECT_EQ(s.docs[0].wb->active_sheet, 0u);
  ASSERT_TRUE(s.run("sheet.previous", json::object()));
  EXPECT_EQ(s.docs[0].wb->active_sheet, 0u);
}

TEST(SheetSwitch, SelectionIsRememberedPerSheet) {
  auto s = three_sheets();
  ASSERT_TRUE(s.run("selection.set", {{"range", "C3"}}));
  ASSERT_TRUE(s.run("sheet.activate", {{"sheet", "C"}}));
  EXPECT_EQ(s.docs[0].sel.active.a1(), "A1");
  ASSERT_TRUE(s.run("sheet.activate", {{"sheet", "A"}}));
  EXPECT_EQ(s.docs[0].sel.active.a1(), "C3");
}

}  // namespace
