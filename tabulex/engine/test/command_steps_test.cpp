// Commands written in steps: read, check and act run in that order and stop
// at the first error; the session names the command in invalid-parameter
// errors; Session::check answers what running would refuse, changing nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/command.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/steps.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using namespace tabulex_engine;
using nlohmann::json;

std::vector<std::string> calls;

// Fails at the step its `fail` parameter names, recording every step reached.
struct Probe {
  std::string fail;

  static Result<Probe> read(const Session&, const json& params) {
    calls.emplace_back("read");
    Probe p{cmd::str_param(params, "fail").value_or("")};
    if (p.fail == "read") return std::unexpected(EngineError::invalid("bad read"));
    return p;
  }
  Result<void> check(const Session&) const {
    calls.emplace_back("check");
    if (fail == "check") return std::unexpected(EngineError::invalid("bad check"));
    return {};
  }
  JsonResult act(Session&) const {
    calls.emplace_back("act");
    return json("done");
  }
};

TEST(CommandSteps, RunStopsAtTheFirstFailingStep) {
  const cmd::CommandSpec row{.id = "test.probe",
                             .title = "Probe",
                             .enabled = cmd::always,
                             .handler = cmd::run<Probe>,
                             .check = cmd::check<Probe>};
  struct Case {
    const char* fail;
    std::vector<std::string> steps;
    std::string error;  // empty: the command succeeds
  };
  const Case cases[] = {
      {"read", {"read"}, "invalid parameters for `test.probe`: bad read"},
      {"check", {"read", "check"}, "invalid parameters for `test.probe`: bad check"},
      {"", {"read", "check", "act"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fail);
    Session s;
    calls.clear();
    const auto r = s.execute_row(row, {{"fail", c.fail}});
    EXPECT_EQ(calls, c.steps);
    if (c.error.empty()) {
      EXPECT_EQ(r.value(), "done");
    } else {
      EXPECT_EQ(r.error().display(), c.error);
    }
  }
}

Session protected_book() {
  Session s;
  tabulex_model::workbook::Workbook wb;
  wb.sheet_mut(0)->protection = tabulex_model::features::SheetProtection{};
  s.add_document(DocState::create(std::move(wb), std::nullopt, "Book1"));
  return s;
}

TEST(CommandSteps, CheckAloneAnswersWhatRunningWouldRefuse) {
  struct Case {
    const char* id;
    json params;
    std::string error;  // empty: the command would run
  };
  const Case cases[] = {
      {"nope", nullptr, "unknown command `nope`"},
      {"data.goalSeek", nullptr, "the command `data.goalSeek` is not available in this version"},
      {"home.bold", nullptr, "The cell or chart you're trying to change is on a protected sheet."},
      {"window.activate", json::object(), "invalid parameters for `window.activate`: missing `index`"},
      {"window.activate", {{"index", 1}}, "invalid parameters for `window.activate`: no such window"},
      {"window.activate", {{"index", 0}}, ""},
      {"cell.set", {{"cell", "B2"}}, "invalid parameters for `cell.set`: missing `input` (or `value`)"},
      {"cell.set",
       {{"cell", "B2"}, {"input", "x"}},
       "The cell or chart you're trying to change is on a protected sheet."},
      {"document.inspect", nullptr, ""},
  };
  auto s = protected_book();
  const auto wb = s.docs[0].wb;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto r = s.check(c.id, c.params);
    if (c.error.empty()) {
      EXPECT_TRUE(r);
    } else {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().display(), c.error);
    }
  }
  EXPECT_EQ(s.docs[0].wb, wb);
  EXPECT_EQ(s.docs[0].version, 1u);
  EXPECT_TRUE(s.journal.empty());
  Session none;
  EXPECT_EQ(none.check("cell.set", {{"input", "1"}}).error().display(),
            "command `cell.set` is not available right now: no workbook open");
}

TEST(CommandSteps, ASelectionWithABadRangeSwitchesNoSheet) {
  Session s;
  s.prefs.new_sheets = 2;
  s.new_workbook();
  const auto wb = s.docs[0].wb;
  for (const json& params : {json{{"sheet", 1}, {"range", "A1:"}}, json{{"range", "Sheet2!B2"}, {"active", "Q"}}}) {
    SCOPED_TRACE(params.dump());
    EXPECT_FALSE(s.run("selection.set", params));
    EXPECT_EQ(s.docs[0].wb, wb);
    EXPECT_EQ(s.docs[0].wb->active_sheet, 0u);
  }
}

}  // namespace
