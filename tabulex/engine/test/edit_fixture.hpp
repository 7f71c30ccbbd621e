// Helpers for the edit-command tests: a session around a workbook built in
// the test, and short readers of what a cell holds.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tabulex/core/addr.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace edit_test {

using nlohmann::json;
using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::Value;
using tabulex_model::sheet::Sheet;
using tabulex_model::style::Style;
using tabulex_model::style::StyleId;
using tabulex_model::workbook::Workbook;

inline CellRef at(const char* a1) { return *CellRef::parse(a1); }

// A session whose one document is `wb` after `build` changed it.
inline tabulex_engine::Session session_with(const std::function<void(Workbook&)>& build, int sheets = 1) {
  Workbook wb;
  wb.sheets.clear();
  for (int i = 0; i < sheets; ++i) {
    wb.sheets.push_back(std::make_shared<const Sheet>(Sheet("Sheet" + std::to_string(i + 1))));
  }
  build(wb);
  tabulex_engine::Session s;
  s.add_document(tabulex_engine::DocState::create(std::move(wb), std::nullopt, "Book"));
  return s;
}

inline Sheet& sheet_of(Workbook& wb, std::size_t i = 0) { return *wb.sheet_mut(i); }

inline StyleId style_with(Workbook& wb, const std::function<void(Style&)>& change) {
  return wb.styles.derive(0, change);
}

inline const Sheet& shown(const tabulex_engine::Session& s, std::size_t i = 0) { return *s.docs[0].wb->sheets[i]; }

inline const tabulex_model::cell::Cell* cell_at(const tabulex_engine::Session& s, const char* a1, std::size_t i = 0) {
  const CellRef c = at(a1);
  return shown(s, i).cell(c.row, c.col);
}

// The cell's input text ("=" and the formula for a formula), "" when none.
inline std::string input_at(const tabulex_engine::Session& s, const char* a1, std::size_t i = 0) {
  const CellRef c = at(a1);
  return shown(s, i).input_text(c.row, c.col);
}

inline std::string fmt_at(const tabulex_engine::Session& s, const char* a1, std::size_t i = 0) {
  const CellRef c = at(a1);
  const auto& wb = *s.docs[0].wb;
  return std::string(wb.styles.get(wb.sheets[i]->style_id(c.row, c.col)).num_fmt.code());
}

// Runs `id`, then undoes it, and expects the workbook and selection as before.
inline void expect_undo_restores(tabulex_engine::Session& s, const char* id, const json& params) {
  const auto wb = s.docs[0].wb;
  const Workbook before = *wb;
  const auto sel = s.docs[0].sel;
  auto done = s.run(id, params);
  ASSERT_TRUE(done) << id << ": " << done.error();
  ASSERT_NE(s.docs[0].wb, wb) << id << " changed nothing";
  ASSERT_TRUE(s.run("edit.undo", nullptr));
  EXPECT_TRUE(*s.docs[0].wb == before) << id;
  EXPECT_EQ(s.docs[0].sel, sel) << id;
}

}  // namespace edit_test
