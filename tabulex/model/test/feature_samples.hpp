// Sample feature records for tests: a rule of every conditional-format kind
// and a sheet holding every kind of record this module models, with fields
// away from their defaults, so that a round trip through any reader and
// writer shows what it loses.
#pragma once

#include <string>
#include <utility>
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

inline Anchor anchor(std::uint32_t row, std::uint32_t col, float dx, float w, AnchorMode mode) {
  return Anchor{{row, col}, *support::Finite<float>::of(dx), 0.0f, *support::Finite<float>::of(w), 288.0f, mode};
}

// A chart of every kind; series and trendlines of every variant spread over them.
inline std::vector<Chart> every_chart_kind() {
  const TrendlineKind kinds[] = {{TrendlineKind::Linear{}},      {TrendlineKind::Exponential{}},
                                 {TrendlineKind::Logarithmic{}}, {TrendlineKind::Polynomial{255}},
                                 {TrendlineKind::Power{}},       {TrendlineKind::MovingAverage{4294967295u}}};
  std::vector<Chart> charts;
  for (std::size_t k = 0; k < std::size(CHART_KIND_NAMES); ++k) {
    Chart c;
    c.id = static_cast<std::uint32_t>(100 + k);
    c.kind = static_cast<ChartKind>(k);
    c.anchor = anchor(static_cast<std::uint32_t>(k), 1, 12.5f, 480.0f, static_cast<AnchorMode>(k % 3));
    c.legend = static_cast<LegendPos>(k % 5);
    c.data_labels = k % 2 == 0;
    c.gridlines = k % 3 == 0;
    c.style = k == 0 ? 4294967295u : static_cast<std::uint32_t>(k);
    c.by_rows = k % 2 == 1;
    if (k % 2 == 0) {
      c.title = "T" + std::to_string(k);
      c.x_title = "";
      c.y_title = "  ";
      c.source = "'My ''Sheet'''!A1:C5";
      c.pivot = "Sheet1!PivotTable1";
    }
    Series plain;
    plain.values = "Sheet1!$B$2:$B$5";
    Series full;
    full.name = "=\"Sales\"";
    full.categories = "(Sheet1!$A$2:$A$3,Sheet1!$A$4)";
    full.values = "=Sheet1!$C$2:$C$5";
    full.bubble_sizes = "{1,2,3}";
    full.color = k % 2 ? style::Color::theme(4, -250) : style::Color::rgb(0x123456);
    full.secondary = true;
    full.kind = static_cast<ChartKind>((k + 7) % std::size(CHART_KIND_NAMES));
    full.smooth = true;
    Trendline t;
    t.kind = kinds[k % std::size(kinds)];
    t.forward = *support::Finite<double>::of(0.1 * double(k));
    t.backward = 2.0;
    t.display_r_squared = true;
    Trendline rich = t;
    rich.name = "Fit";
    rich.intercept = support::Finite<double>{-1.5};
    rich.display_equation = true;
    rich.color = style::Color::automatic();
    rich.width = support::Finite<float>{0.75f};
    rich.dash = static_cast<LineDash>(k % std::size(LINE_DASH_NAMES));
    full.trendlines = {t, rich};
    c.series = k == 24 ? std::vector<Series>{} : std::vector<Series>{plain, full};
    charts.push_back(std::move(c));
  }
  return charts;
}

inline std::vector<Shape> every_shape_kind() {
  std::vector<Shape> shapes;
  for (std::size_t k = 0; k < std::size(SHAPE_KIND_NAMES); ++k) {
    Shape s;
    s.id = static_cast<std::uint32_t>(200 + k);
    s.kind = static_cast<ShapeKind>(k);
    s.anchor = anchor(2, static_cast<std::uint32_t>(k), -3.0f, 64.0f, AnchorMode::MoveOnly);
    s.fill = k % 2 ? style::Color::rgb(0xFF0000) : style::Color::automatic();
    s.line = style::Color::theme(1, 0);
    s.text = k == 8 ? "0.0,0.0;10.5,-2.0" : "Line 1\nLine 2";
    if (k % 2 == 0) {
      s.format = ShapeFormat{true,
                             support::Finite<float>{11.5f},
                             true,
                             true,
                             "Calibri",
                             style::Color::rgb(0x0000FF),
                             std::pair{style::Color::theme(2, 100), support::Finite<float>{0.5f}},
                             static_cast<ShapeTextAlign>(k % 3),
                             static_cast<ShapeTextAnchor>((k + 1) % 3)};
    }
    shapes.push_back(std::move(s));
  }
  return shapes;
}

inline PivotTable full_pivot() {
  using tabulex_core::addr::CellRef;
  using tabulex_core::addr::RangeRef;
  PivotTable p;
  p.id = 4294967295u;
  p.name = "Sales by region";
  p.source = "Data!$A$1:$E$200";
  p.anchor = CellRef{2, 0};
  p.rows = {{"Region", PivotSort::None, PivotDateGroup::None, {"North", ""}},
            {"Date", PivotSort::Desc, PivotDateGroup::Quarters, {}}};
  p.columns = {{"Year", PivotSort::Asc, PivotDateGroup::Days, {}}};
  p.values = {{"Amount", PivotFunc::VarP, "Sum of Amount", PivotShowAs::Rank, "#,##0"},
              {"Margin", PivotFunc::CountNumbers, "", PivotShowAs::PercentOfRowTotal, std::nullopt}};
  p.filters = {{"Product", std::nullopt},
               {"Channel", std::vector<std::string>{}},
               {"Store", std::vector<std::string>{"A", "b"}}};
  p.layout = PivotLayout::Tabular;
  p.grand_totals_rows = false;
  p.subtotals_top = false;
  p.style = "PivotStyleMedium9";
  p.show_headers = false;
  p.last_range = RangeRef(CellRef{0, 0}, CellRef{20, 4});
  p.calculated_fields = {{"Margin", "=Amount-Cost"}};
  p.values_on_rows = true;
  p.values_position = 18446744073709551615u;
  return p;
}

inline sheet::Sheet sheet_with_every_record() {
  using tabulex_core::addr::CellRef;
  using tabulex_core::addr::RangeRef;
  using FC = FilterCriterion;
  sheet::Sheet s("Records");
  std::uint32_t priority = 0;
  for (const CfRule& rule : every_rule_kind()) {
    s.cond_formats.push_back(
        {{RangeRef(CellRef{0, 0}, CellRef{9, 2}), RangeRef::as_written(CellRef{5, 5}, CellRef{1, 1})},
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
  s.comments[CellRef{0, 2}] =
      Comment{"Bob", "Why?", {{"Ann", "Because"}}, true, true, false, {"", "2024-03-01T10:00:00Z"}};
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

  s.charts = every_chart_kind();
  s.images = {Image{300,
                    anchor(0, 0, 0.0f, 1.0f, AnchorMode::Absolute),
                    {0x89, 'P', 'N', 'G', 0, 255},
                    "image/png",
                    "Sheet background"},
              Image{301, anchor(4294967295u, 4294967295u, 1e30f, 0.0f, AnchorMode::MoveAndSize), {}, "", ""}};
  s.shapes = every_shape_kind();
  s.sparklines = {Sparkline{{1, 1}, "A2:F2", SparklineKind::Line, style::Color::theme(4, 0), false},
                  Sparkline{{1, 1}, " Other!A1:A9 ", SparklineKind::Column, style::Color::automatic(), true},
                  Sparkline{{2, 1}, "", SparklineKind::WinLoss, style::Color::rgb(0xFF), false}};
  s.slicers = {
      Slicer{400, "Sales", "Item", "Item", anchor(5, 5, 0.0f, 150.0f, AnchorMode::MoveOnly), std::nullopt, 1},
      Slicer{401, "Gone", "", "", anchor(6, 5, 0.0f, 150.0f, AnchorMode::MoveOnly), std::vector<std::string>{}, 0},
      Slicer{402, "Sales", "Q[1]", "Q", anchor(7, 5, 0.0f, 150.0f, AnchorMode::Absolute),
             std::vector<std::string>{"East", "west"}, 4294967295u}};
  s.pivots = {full_pivot(), PivotTable{}};
  return s;
}

}  // namespace tabulex_model::features::samples
