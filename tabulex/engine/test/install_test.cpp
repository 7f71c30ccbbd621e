// Replacing a document's workbook wholesale outside a command: the values and
// the calculation state come out in step with the new workbook, the change is
// counted, and no undo step is recorded.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using namespace tabulex_engine;
using tabulex_core::value::Value;
using tabulex_model::workbook::Workbook;

double b2(const Session& s) { return s.docs[0].wb->sheets[0]->value(1, 1).as_number(); }

TEST(Install, RecalculatesAndKeepsTheGraphInStep) {
  Session s;
  ASSERT_TRUE(s.run("file.new", nullptr));
  ASSERT_TRUE(s.run("cell.set", {{"cell", "A1"}, {"input", "5"}}));
  ASSERT_TRUE(s.run("cell.set", {{"cell", "B2"}, {"input", "=A1*2"}}));
  DocState& doc = s.docs[0];
  const WorkbookRef before = doc.wb;
  const auto version = doc.version;
  const auto undo = doc.undo.size();

  // A cell written directly, as a host does outside any command.
  auto changed = std::make_shared<Workbook>(*doc.wb);
  changed->sheet_mut(0)->set_value(0, 0, Value::number(7));
  doc.install(changed);
  EXPECT_EQ(b2(s), 14.0);
  EXPECT_EQ(doc.version, version + 1);
  EXPECT_EQ(doc.undo.size(), undo);
  EXPECT_TRUE(doc.dirty());
  // The calculation state follows the installed workbook: a later edit
  // recalculates its dependents.
  ASSERT_TRUE(s.run("cell.set", {{"cell", "A1"}, {"input", "8"}}));
  EXPECT_EQ(b2(s), 16.0);

  // An earlier workbook goes back as it was, with its own graph.
  doc.install(before, DocState::Values::Current);
  EXPECT_EQ(doc.wb, before);
  EXPECT_EQ(b2(s), 10.0);
  ASSERT_TRUE(s.run("cell.set", {{"cell", "A1"}, {"input", "1"}}));
  EXPECT_EQ(b2(s), 2.0);
}

}  // namespace
