// Sample feature records for tests: a rule of every conditional-format kind
// and a sheet holding every kind of record this module models, with fields
// away from their defaults, so that a round trip through any reader and
// writer shows what it loses.
#pragma once

#include <vector>

#include "tabulex/model/sheet.hpp"

namespace tabulex_model::features::samples {

inline CfValueKind number(double v) { return CfValueKind{CfValueKind::Number{*support::Finite<double>::of(v)}}; }
inline CfValueKind percent(double v) { return CfValueKind{CfValueKind::Percent{*support::Finite<double>::of(v)}}; }

inline style::Style bold() {
  style::Style s;
  s.font.bold = true;
  s.fill.pattern = style::PatternType::Solid;
  s.fill.fg = style::Color::rgb(0xFFC7CE);
  return s;
}

// One rule of every kind, with and without their optional parts.
inline std::vector<CfRule> every_rule_kind() {
  const auto s = bold();
  return {
      {CfRule::CellIs{CfOperator::Between, "1", "10", s}},
      {CfRule::CellIs{CfOperator::Greater, "$A$1*2", std::nullopt, s}},
      {CfRule::Expression{"=A1>0", s}},
      {CfRule::ContainsText{"a\"b", s}},
      {CfRule::NotContainsText{"x", s}},
      {CfRule::BeginsWith{"pre", s}},
      {CfRule::EndsWith{"post", s}},
      {CfRule::Blanks{s}},
      {CfRule::NoBlanks{s}},
      {CfRule::Errors{s}},
      {CfRule::NoErrors{s}},
      {CfRule::Duplicate{s}},
      {CfRule::Unique{s}},
      {CfRule::Top10{true, true, 4294967295u, s}},
      {CfRule::AboveAverage{true, true, 255, s}},
      {CfRule::TimePeriod{"Today", s}},
      {CfRule::ColorScale{{{CfValueKind{CfValueKind::Min{}}, style::Color::rgb(0xFF0000)},
                           {CfValueKind{CfValueKind::Percentile{50.5}}, style::Color::theme(4, -250)},
                           {CfValueKind{CfValueKind::Formula{"=$B$1"}}, style::Color::automatic()}}}},
      {CfRule::ColorScale{}},
      {CfRule::DataBar{number(-2.5), percent(150), style::Color::rgb(0x638EC6), false, false}},
      {CfRule::IconSet{"5Arrows", {percent(0), CfValueKind{CfValueKind::Max{}}}, true, false}},
      {CfRule::IconSet{"3TrafficLights1", {}, false, true}},
  };
}

inline sheet::Sheet sheet_with_every_record() {
  using tabulex_core::addr::CellRef;
  using tabulex_core::addr::RangeRef;
  using FC = FilterCriterion;
  sheet::Sheet s("Records");
  std::uint32_t priority = 0;
  for (const CfRule& rule : every_rule_kind()) {
    s.cond_formats.push_back({{RangeRef(CellRef{0, 0}, CellRef{9, 2}), RangeRef::as_written(CellRef{5, 5}, CellRef{1, 1})},
                              rule,
                              priority++,
                              priority % 2 == 0});
  }
  s.cond_formats.push_back({{}, {CfRule::Blanks{}}, 4294967295u, false});

  Validation list;
  list.ranges = {RangeRef(CellRef{1, 0}, CellRef{20, 0})};
  list.kind = ValidationKind::List;
  list.f1 = "\"Yes, No ,,Maybe\"";
  list.input_title = "Pick";
  list.error_style = ErrorStyle::Information;
  Validation between;
  between.ranges = {RangeRef(CellRef{1, 1}, CellRef{20, 1}), RangeRef(CellRef{1, 3}, CellRef{1, 3})};
  between.kind = ValidationKind::Decimal;
  between.f1 = "10";
  between.f2 = "=$Z$1";
  between.allow_blank = false;
  between.show_error = false;
  between.error_message = "Too big";
  s.validations = {list, between};

  Table table;
  table.id = 3;
  table.name = "Sales";
  table.range = RangeRef(CellRef{30, 0}, CellRef{40, 2});
  table.totals_row = true;
  table.columns = {{"Item", TotalsFn::None, "Total", std::nullopt, std::nullopt, std::nullopt},
                   {"Q[1]", TotalsFn::Sum, std::nullopt, "[@Item]", "u2", XmlColumnPr{1, "/r/q", "double", true}},
                   {"Note", TotalsFn::Custom, "COUNTA(Sales[Note])", std::nullopt, std::nullopt, std::nullopt}};
  table.filter = {{1, {FC::Top10{true, true, 5}}}};
  table.table_type = "xml";
  table.connection_id = 2;
  Table plain;
  plain.id = 9;
  plain.name = "Plain";
  plain.range = RangeRef(CellRef{50, 4}, CellRef{52, 4});
  plain.columns = {{"Only"}};
  plain.header_row = false;
  plain.style = "";
  s.tables = {table, plain};

  s.autofilter = AutoFilter{RangeRef(CellRef{0, 0}, CellRef{9, 2}),
                            {{0, {FC::Values{{"Rome", ""}, true}}},
                             {1, {FC::Custom{{">", "10"}, FC::Condition{"contains", "x"}, false}}},
                             {2, {FC::AboveAverage{false}}},
                             {3, {FC::FillColor{style::Color::theme(2, 400)}}},
                             {4, {FC::FontColor{style::Color{}}}},
                             {5, {FC::Icon{"3TrafficLights1", 0}}},
                             {6, {FC::Icon{"4Rating", std::nullopt}}}}};

  s.comments[CellRef{4, 1}] = Comment{"Ann", "Note", {}, false, false, true, {}};
  s.comments[CellRef{0, 2}] = Comment{"Bob", "Why?", {{"Ann", "Because"}}, true, true, false, {"", "2024-03-01T10:00:00Z"}};
  s.hyperlinks[CellRef{2, 0}] = Hyperlink{"https://example.com/a?b=1", "Site", true};
  s.hyperlinks[CellRef{2, 1}] = Hyperlink{"Sheet2!A1", std::nullopt, false};

  SheetProtection protection;
  protection.password = password::PasswordHash{password::Iterated{"SHA-512", "aGFzaA==", "c2FsdA==", 100000}};
  protection.password_hash = 18446744073709551615u;
  protection.sort = true;
  s.protection = protection;
  s.edit_ranges = {EditRange{"Range1", {RangeRef(CellRef{0, 0}, CellRef{1, 1})}, std::nullopt, std::nullopt},
                   EditRange{"Budget", {}, password::PasswordHash{password::Legacy{52811}}, "O:WDG:WD"}};

  s.print.orientation = Orientation::Landscape;
  s.print.margins = {0.25f, 0.25f, 1.0f, 1.0f, 0.5f, 0.5f};
  s.print.title_rows = std::pair{0u, 0u};
  s.print.fit_to = std::pair<std::uint16_t, std::uint16_t>{1, 0};
  s.print.different_odd_even = true;
  s.print.even_header = "&LEven";
  s.print.hf_align_with_margins = false;
  return s;
}

}  // namespace tabulex_model::features::samples
