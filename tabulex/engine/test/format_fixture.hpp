// A session with one new workbook and short ways to run formatting commands
// and read back the style, value and line records of the active sheet.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tabulex/core/addr.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace format_test {

using nlohmann::json;
using tabulex_core::addr::CellRef;
using tabulex_model::style::Style;

struct Book {
  tabulex_engine::Session s;

  Book() { s.new_workbook(); }

  const tabulex_model::workbook::Workbook& wb() const { return *s.docs[0].wb; }
  const tabulex_model::sheet::Sheet& sheet(std::size_t i = 0) const { return *wb().sheets[i]; }
  const Style& style(const std::string& a1, std::size_t i = 0) const {
    const auto at = *CellRef::parse(a1);
    return wb().styles.get(sheet(i).style_id(at.row, at.col));
  }
  bool stored(const std::string& a1) const {
    const auto at = *CellRef::parse(a1);
    return sheet().cell(at.row, at.col) != nullptr;
  }
  // Runs a command that must succeed.
  json ok(std::string_view id, const json& params) {
    auto r = s.run(id, params);
    EXPECT_TRUE(r) << id << ": " << (r ? "" : r.error());
    return r ? *r : json();
  }
  // Runs a command that must fail and leave the workbook as it was.
  std::string fails(std::string_view id, const json& params) {
    const auto before = s.docs[0].wb;
    auto r = s.run(id, params);
    EXPECT_FALSE(r) << id;
    EXPECT_EQ(s.docs[0].wb, before) << id;
    return r ? std::string() : r.error();
  }
  void set(const std::string& a1, const std::string& input) { ok("cell.set", {{"cell", a1}, {"input", input}}); }
  void select(const std::string& range, const std::string& active) {
    ok("selection.set", {{"range", range}, {"active", active}});
  }
};

}  // namespace format_test
