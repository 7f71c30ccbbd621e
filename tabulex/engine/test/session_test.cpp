// The session's door: error shapes, snapshots and undo limits, the journal
// and its trimming, the restore after a failing handler, documents.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/command.hpp"
#include "tabulex/engine/cmd/journal.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using namespace tabulex_engine;
using nlohmann::json;

Session with_book() {
  Session s;
  EXPECT_TRUE(s.run("file.new", nullptr));
  return s;
}

TEST(Session, ErrorTexts) {
  Session s;
  EXPECT_EQ(s.run("nope", nullptr).error(), "unknown command `nope`");
  EXPECT_EQ(s.run("cell.set", {{"input", "1"}}).error(),
            "command `cell.set` is not available right now: no workbook open");
  ASSERT_TRUE(s.run("file.new", nullptr));
  EXPECT_EQ(s.run("cell.set", json::object()).error(),
            "invalid parameters for `cell.set`: missing `input` (or `value`)");
  EXPECT_EQ(s.run("edit.undo", nullptr).error(), "command `edit.undo` is not available right now: nothing to undo");
  EXPECT_EQ(EngineError::internal("x", "boom").display(),
            "internal error in `x` (the workbook was kept as it was): boom");
  EXPECT_EQ(EngineError::no_workbook().display(), "no workbook open");
}

TEST(Session, UndoKeepsAHundredSnapshots) {
  auto s = with_book();
  for (int i = 0; i < 101; ++i) ASSERT_TRUE(s.run("cell.set", {{"cell", "A1"}, {"input", i}}));
  EXPECT_EQ(s.docs[0].undo.size(), 100u);
  EXPECT_EQ(s.docs[0].version, 102u);
  EXPECT_EQ(*s.run("edit.undo", {{"steps", 1000}}), (json{{"undone", "Enter Cell"}}));
  EXPECT_EQ(s.docs[0].wb->sheets[0]->value(0, 0).as_number(), 0.0);
  EXPECT_EQ(s.docs[0].redo.size(), 100u);
  ASSERT_TRUE(s.run("edit.redo", nullptr));
  EXPECT_EQ(s.docs[0].wb->sheets[0]->value(0, 0).as_number(), 1.0);
  ASSERT_TRUE(s.run("cell.set", {{"input", "x"}}));
  EXPECT_TRUE(s.docs[0].redo.empty());
}

TEST(Session, UndoRestoresSelectionAndCleanState) {
  auto s = with_book();
  EXPECT_FALSE(s.docs[0].dirty());
  ASSERT_TRUE(s.run("selection.set", {{"range", "C3"}}));
  ASSERT_TRUE(s.run("cell.set", {{"input", "7"}}));
  EXPECT_TRUE(s.docs[0].dirty());
  ASSERT_TRUE(s.run("selection.set", {{"range", "E5"}}));
  ASSERT_TRUE(s.run("edit.undo", nullptr));
  EXPECT_FALSE(s.docs[0].dirty());
  EXPECT_EQ(s.docs[0].sel.a1(), "C3");
  ASSERT_TRUE(s.run("edit.redo", nullptr));
  EXPECT_EQ(s.docs[0].sel.a1(), "E5");
}

TEST(Session, FailedCommandLeavesEverything) {
  auto s = with_book();
  const auto wb = s.docs[0].wb;
  const auto journal = s.journal.size();
  EXPECT_FALSE(s.run("cell.set", {{"input", "=SUM((((((((((1"}}));
  EXPECT_EQ(s.run("cell.set", {{"input", "=ROUND(1)"}}).error(),
            "ROUND has too few arguments. Use ROUND(number, num_digits)");
  EXPECT_EQ(s.docs[0].wb, wb);
  EXPECT_EQ(s.docs[0].version, 1u);
  EXPECT_EQ(s.journal.size(), journal);
}

TEST(Session, JournalDropsSecretsAtEveryDepth) {
  const json in{{"password", "a"},
                {"newPassword", "b"},
                {"passwords", 1},
                {"sheet", "S"},
                {"SHEET_PASSWORD", 2},
                {"options", {{"password", "c"}, {"x", 1}}},
                {"list", json::array({json{{"Password", "d"}}})},
                {"data", std::string(5000, 'A')}};
  const json out = cmd::journal_params(in);
  EXPECT_EQ(out, (json{{"passwords", 1},
                       {"sheet", "S"},
                       {"options", {{"x", 1}}},
                       {"list", json::array({json::object()})},
                       {"data", "<5000 bytes left out>"}}));
}

TEST(Session, JournalTrimsToFiveThousandAndOne) {
  auto s = with_book();
  s.journal.resize(10'000, {"x", json::object()});
  ASSERT_TRUE(s.run("selection.set", {{"range", "B2"}}));
  ASSERT_EQ(s.journal.size(), 5'001u);
  EXPECT_EQ(s.journal.back().first, "selection.set");
}

TEST(Session, NullParamsReachTheJournalAsAnEmptyObject) {
  auto s = with_book();
  EXPECT_EQ(s.journal.back().second, json::object());
}

TEST(Session, NewWorkbookNamesAndSheets) {
  Session s;
  s.new_workbook();
  s.new_workbook();
  s.new_workbook();
  s.docs[1].path = "/tmp/x.xlsx";
  s.new_workbook();
  EXPECT_EQ(s.docs.back().name, "Book2");
  s.prefs.new_sheets = 300;
  s.new_workbook();
  EXPECT_EQ(s.docs.back().wb->sheets.size(), 255u);
  Session one;
  one.new_workbook();
  one.close_document(0);
  EXPECT_EQ(one.active, 0u);
  EXPECT_FALSE(one.doc());
}

TEST(Session, SwitchingSheetsKeepsADocumentClean) {
  Session s;
  s.prefs.new_sheets = 2;
  s.new_workbook();
  auto& d = s.docs[0];
  ASSERT_TRUE(s.run("selection.set", {{"range", "Sheet2!C3"}}));
  EXPECT_EQ(d.wb->active_sheet, 1u);
  EXPECT_FALSE(d.dirty());
  EXPECT_TRUE(d.undo.empty());
  ASSERT_TRUE(s.run("selection.set", {{"sheet", 0}}));
  EXPECT_EQ(d.sel.a1(), "A1");
  ASSERT_TRUE(s.run("selection.set", {{"sheet", "sheet2"}}));
  EXPECT_EQ(d.sel.a1(), "C3");
}

}  // namespace

namespace {

using namespace tabulex_engine;
using nlohmann::json;

JsonResult throwing(Session& s, const json&) {
  auto& d = s.docs[s.active];
  auto copy = std::make_shared<tabulex_model::workbook::Workbook>(*d.wb);
  copy->sheet_mut(0)->name = "Changed";
  d.wb = copy;
  d.sel = selection::Selection::at(9, 9);
  throw std::runtime_error("broken invariant");
}

JsonResult out_of_memory(Session&, const json&) { throw std::bad_alloc(); }

TEST(Session, AHandlerThatThrowsLeavesTheWorkbook) {
  Session s;
  ASSERT_TRUE(s.run("file.new", nullptr));
  const auto wb = s.docs[0].wb;
  const cmd::CommandSpec row{.id = "test.throw", .title = "Throw", .handler = &throwing};
  const auto r = s.execute_row(row, json::object());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), "internal error in `test.throw` (the workbook was kept as it was): broken invariant");
  EXPECT_EQ(s.docs[0].wb, wb);
  EXPECT_EQ(s.docs[0].sel.a1(), "A1");
  EXPECT_TRUE(s.docs[0].undo.empty());
  EXPECT_EQ(s.journal.size(), 1u);
  const cmd::CommandSpec oom{.id = "test.oom", .title = "OOM", .handler = &out_of_memory};
  EXPECT_EQ(s.execute_row(oom, nullptr).error().kind, EngineError::Kind::Internal);
}

}  // namespace

namespace {

TEST(Session, EditsRecalculateAndUndoRestoresValues) {
  tabulex_engine::Session s;
  ASSERT_TRUE(s.run("file.new", nullptr));
  ASSERT_TRUE(s.run("cell.set", {{"cell", "A1"}, {"input", "5"}}));
  EXPECT_EQ(*s.run("cell.set", {{"cell", "B2"}, {"input", "=A1*2"}}),
            (nlohmann::json{{"cell", "B2"}, {"value", "10"}}));
  ASSERT_TRUE(s.run("cell.set", {{"cell", "A1"}, {"input", "7"}}));
  EXPECT_EQ(s.docs[0].wb->sheets[0]->value(1, 1).as_number(), 14.0);
  ASSERT_TRUE(s.run("edit.undo", nullptr));
  EXPECT_EQ(s.docs[0].wb->sheets[0]->value(1, 1).as_number(), 10.0);
}

}  // namespace
