// Parameter readers and target rules with their error texts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <type_traits>

#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using namespace tabulex_engine;
using namespace tabulex_engine::cmd;
using nlohmann::json;

Session two_sheets() {
  Session s;
  tabulex_model::workbook::Workbook wb;
  wb.sheets.push_back(std::make_shared<const tabulex_model::sheet::Sheet>("Data"));
  s.add_document(DocState::create(std::move(wb), std::nullopt, "Book1"));
  return s;
}

std::string err(const EngineError& e) { return e.display(); }

TEST(Params, ValueReaders) {
  const json p = json::parse(R"({"a": 4294967296, "b": 7.0, "c": -3, "d": "5", "e": true, "f": 2})");
  EXPECT_EQ(u32_param(p, "a"), 4294967295u);
  EXPECT_EQ(u32_param(p, "b"), std::nullopt);
  EXPECT_EQ(u32_param(p, "c"), std::nullopt);
  EXPECT_EQ(u32_param(p, "f"), 2u);
  EXPECT_EQ(f64_param(p, "c"), -3.0);
  EXPECT_EQ(f64_param(p, "d"), std::nullopt);
  EXPECT_EQ(bool_param(p, "e"), true);
  EXPECT_EQ(bool_param(p, "f"), std::nullopt);
  EXPECT_EQ(str_param(json::array(), "a"), std::nullopt);
}

TEST(Params, TargetSheet) {
  auto s = two_sheets();
  EXPECT_EQ(*target_sheet(s, json{{"sheet", "DATA"}}), 1u);
  EXPECT_EQ(err(target_sheet(s, json{{"sheet", 2}}).error()), "invalid parameters for `sheet`: no such sheet");
  EXPECT_EQ(*target_sheet(s, json::parse(R"({"sheet": -1})")), 0u);
  EXPECT_EQ(*target_sheet(s, json::parse(R"({"sheet": 1.0})")), 0u);
  EXPECT_EQ(*target_sheet(s, json{{"range", "Data!A1:B2"}}), 1u);
  EXPECT_EQ(err(target_sheet(s, json{{"range", "X!A1"}}).error()),
            "invalid parameters for `range`: no sheet named `X`");
  EXPECT_EQ(err(target_sheet(s, json{{"cell", "X!A1"}}).error()), "invalid parameters for `range`: no sheet named `X`");
  EXPECT_EQ(*target_sheet(s, json{{"sheet", "Data"}, {"range", "Other!A1"}}), 1u);
  EXPECT_EQ(err(target_sheet(Session(), json::object()).error()), "no workbook open");
}

TEST(Params, Cells) {
  auto s = two_sheets();
  EXPECT_EQ(err(cell_param_on(s, json{{"cell", 5}}, "cell", 0).error()),
            "invalid parameters for `cell`: invalid cell reference `5` for `cell`");
  EXPECT_EQ(*cell_param_on(s, json{{"cell", nullptr}}, "cell", 0), std::nullopt);
  EXPECT_EQ(
      err(cell_param_on(s, json{{"cell", "Data!A1"}}, "cell", 0).error()),
      "invalid parameters for `cell`: `Data!A1` for `cell` names a sheet other than the one this command works on");
  EXPECT_EQ(cell_param_on(s, json{{"cell", "Data!B3"}}, "cell", 1)->value().a1(), "B3");
  EXPECT_EQ(err(cell_param(s, json{{"cell", "ZZZZ1"}}, "cell").error()),
            "invalid parameters for `cell`: invalid cell reference `ZZZZ1` for `cell`");
}

TEST(Params, Ranges) {
  auto s = two_sheets();
  auto r = target_ranges(s, json{{"range", "A1:B2,D4"}});
  ASSERT_TRUE(r);
  ASSERT_EQ(r->size(), 2u);
  EXPECT_EQ((*r)[1].a1(), "D4");
  EXPECT_EQ(err(target_ranges(s, json{{"range", "A1:B2,"}}).error()),
            "invalid parameters for `range`: not a range: ``");
  EXPECT_EQ(err(target_ranges(s, json{{"range", "A1:"}}).error()),
            "invalid parameters for `range`: not a range: `A1:`");
  EXPECT_EQ(target_ranges(s, json::object())->front().a1(), "A1");
}

TEST(Params, AnchorMode) {
  // The reader answers in the model's own type, the one anchors hold.
  static_assert(std::is_same_v<decltype(anchor_mode_param(json{}))::value_type, tabulex_model::features::AnchorMode>);
  EXPECT_EQ(anchor_mode_param(json{{"mode", "Move and size"}}), AnchorMode::MoveAndSize);
  EXPECT_EQ(anchor_mode_param(json{{"mode", "TwoCell"}}), AnchorMode::MoveAndSize);
  EXPECT_EQ(anchor_mode_param(json{{"mode", "Don't move or size with cells"}}), AnchorMode::Absolute);
  EXPECT_EQ(anchor_mode_param(json{{"mode", 3}, {"anchorMode", "one_cell"}}), AnchorMode::MoveOnly);
  EXPECT_EQ(anchor_mode_param(json{{"mode", "sideways"}}), std::nullopt);
}

}  // namespace
