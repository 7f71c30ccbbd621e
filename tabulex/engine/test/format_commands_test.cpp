// The style-changing commands through the session: the deciding active
// cell, toggles, steps, limits with their messages, borders with their
// neighbours, merges, number formats, cell styles and Format Cells.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/test/format_fixture.hpp"
#include "tabulex/engine/cmd/format/format.hpp"
#include "tabulex/model/features_protection.hpp"
#include "tabulex/model/style_json.hpp"

namespace {

using namespace format_test;
using tabulex_core::addr::RangeRef;
using tabulex_model::style::BorderLine;
using tabulex_model::style::BorderStyle;
using tabulex_model::style::Color;
using tabulex_model::style::HAlign;
using tabulex_model::style::PatternType;
using tabulex_model::style::Underline;
using tabulex_model::style::VertAlign;

const std::string PROTECTED = "The cell or chart you're trying to change is on a protected sheet.";

TEST(FormatFrame, ActiveCellDecidesTheToggleForEveryTarget) {
  Book b;
  b.ok("home.bold", {{"range", "A1"}});
  b.select("A1:B2", "A1");
  EXPECT_EQ(b.ok("home.bold", json::object()), (json{{"on", false}}));
  for (const char* a1 : {"A1", "B1", "A2", "B2"}) EXPECT_FALSE(b.style(a1).font.bold) << a1;
  // A number is no flag: the active cell decides again.
  EXPECT_EQ(b.ok("home.bold", {{"on", 1}}), (json{{"on", true}}));
  EXPECT_TRUE(b.style("B2").font.bold);
  EXPECT_EQ(b.ok("home.bold", {{"on", true}, {"range", "C3"}}), (json{{"on", true}}));
  EXPECT_TRUE(b.style("C3").font.bold);
}

TEST(FormatFrame, ActiveCellIsOnTheActiveSheetNotTheTarget) {
  Book b;
  auto wb = b.wb();
  wb.sheets.push_back(std::make_shared<const tabulex_model::sheet::Sheet>("Sheet2"));
  b.s.docs[0].install(std::make_shared<const tabulex_model::workbook::Workbook>(wb));
  b.ok("home.italic", {{"range", "A1"}, {"on", true}});
  // Sheet1's A1 is italic, so the command turns italic off on Sheet2.
  EXPECT_EQ(b.ok("home.italic", {{"sheet", "Sheet2"}, {"range", "A1"}}), (json{{"on", false}}));
}

TEST(FormatFrame, TogglesAndTheirFields) {
  struct Case {
    const char* id;
    bool (*get)(const Style&);
  };
  const Case cases[] = {
      {"home.strikethrough", [](const Style& s) { return s.font.strike; }},
      {"home.superscript", [](const Style& s) { return s.font.vert == VertAlign::Superscript; }},
      {"home.subscript", [](const Style& s) { return s.font.vert == VertAlign::Subscript; }},
      {"home.wrapText", [](const Style& s) { return s.align.wrap; }},
      {"home.shrinkToFit", [](const Style& s) { return s.align.shrink; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Book b;
    EXPECT_EQ(b.ok(c.id, {{"range", "B2"}}), (json{{"on", true}}));
    EXPECT_TRUE(c.get(b.style("B2")));
  }
  Book b;
  // The default style is locked, so the first press unlocks.
  EXPECT_EQ(b.ok("home.lockCell", json::object()), (json{{"on", false}}));
  EXPECT_FALSE(b.style("A1").protection.locked);
  b.ok("home.subscript", {{"range", "A1"}, {"on", true}});
  b.ok("home.superscript", {{"range", "A1"}, {"on", false}});
  EXPECT_EQ(b.style("A1").font.vert, VertAlign::Baseline);
}

TEST(FormatFrame, Underline) {
  Book b;
  b.ok("home.underline", {{"range", "A1"}});
  EXPECT_EQ(b.style("A1").font.underline, Underline::Single);
  EXPECT_EQ(b.ok("home.underline", {{"style", "double"}}), (json{{"on", true}}));
  EXPECT_EQ(b.style("A1").font.underline, Underline::Double);
  EXPECT_EQ(b.ok("home.doubleUnderline", {{"style", "single"}}), (json{{"on", false}}));
  EXPECT_EQ(b.style("A1").font.underline, Underline::None);
  b.ok("home.underline", {{"style", "Double"}});
  EXPECT_EQ(b.style("A1").font.underline, Underline::Single);
  EXPECT_EQ(b.ok("home.underline", {{"style", "none"}, {"on", true}}), (json{{"on", true}}));
  EXPECT_EQ(b.style("A1").font.underline, Underline::None);
  b.ok("home.underline", {{"style", "singleAccounting"}});
  EXPECT_EQ(b.style("A1").font.underline, Underline::SingleAccounting);
}

TEST(FormatFrame, FontNameAndSize) {
  Book b;
  b.ok("home.fontName", {{"name", ""}});
  EXPECT_EQ(b.style("A1").font.name, "");
  EXPECT_EQ(b.fails("home.fontName", {{"name", 3}}), "invalid parameters for `home.fontName`: missing `name`");
  const std::pair<double, float> sizes[] = {{10.25, 10.5f}, {10.2, 10.0f}, {8.75, 9.0f}, {1, 1.0f}, {409, 409.0f}};
  for (const auto& [given, want] : sizes) {
    b.ok("home.fontSize", {{"size", given}});
    EXPECT_EQ(b.style("A1").font.size, want) << given;
  }
  for (double bad : {0.9, 409.5})
    EXPECT_EQ(b.fails("home.fontSize", {{"size", bad}}), "The number must be between 1 and 409.");
  EXPECT_EQ(b.fails("home.fontSize", {{"size", "12"}}), "invalid parameters for `home.fontSize`: missing `size`");
}

TEST(FormatFrame, SizeSteps) {
  struct Case {
    float from;
    bool up;
    float want;
  };
  const Case cases[] = {{11, true, 12},   {11.5f, true, 12}, {96, true, 409},  {409, true, 409}, {8, false, 1},
                        {8.5f, false, 8}, {1, false, 1},     {409, false, 96}, {72, false, 48}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.up ? " up" : " down"));
    Book b;
    b.ok("home.fontSize", {{"size", c.from}, {"range", "A1"}});
    b.ok("home.fontSize", {{"size", 30}, {"range", "B1"}});
    b.select("A1:B1", "A1");
    const auto r = b.ok(c.up ? "home.increaseFontSize" : "home.decreaseFontSize", json::object());
    EXPECT_EQ(r["size"].get<float>(), c.want);
    EXPECT_EQ(b.style("B1").font.size, c.want);
  }
}

TEST(FormatFrame, Colours) {
  Book b;
  b.ok("home.fontColor", {{"color", "#C00000"}});
  EXPECT_EQ(b.style("A1").font.color, Color::rgb(0xC00000));
  b.ok("home.fontColor", {{"color", "none"}});
  EXPECT_EQ(b.style("A1").font.color, Color::automatic());
  for (const json& bad : {json("#C0000"), json("red"), json()}) {
    EXPECT_EQ(b.fails("home.fillColor", {{"color", bad}}),
              "invalid parameters for `home.fillColor`: missing or invalid `color`");
  }
  b.ok("home.formatCells", {{"style", {{"fill", {{"pattern", "Gray125"}, {"bg", {{"Rgb", 5}}}}}}}});
  b.ok("home.fillColor", {{"color", "#FFFF00"}});
  EXPECT_EQ(b.style("A1").fill.pattern, PatternType::Solid);
  EXPECT_EQ(b.style("A1").fill.fg, Color::rgb(0xFFFF00));
  EXPECT_EQ(b.style("A1").fill.bg, Color::automatic());
  b.ok("home.fillColor", {{"color", "none"}});
  EXPECT_EQ(b.style("A1").fill, tabulex_model::style::Fill{});
}

TEST(FormatFrame, WholeSheetIsWholeColumns) {
  Book b;
  b.set("C5", "1");
  b.ok("home.bold", {{"range", "A1:XFD1048576"}, {"on", true}});
  const auto& sheet = b.sheet();
  EXPECT_EQ(sheet.cols.size(), 16'384u);
  EXPECT_TRUE(sheet.rows.empty());
  EXPECT_TRUE(b.style("C5").font.bold);
  EXPECT_TRUE(b.style("Z99").font.bold);
  EXPECT_EQ(sheet.cells.len(), 1u);
}

TEST(FormatFrame, WholeRowsAndColumnsKeepPrecedence) {
  Book b;
  b.set("B4", "x");
  b.ok("home.italic", {{"range", "3:5"}, {"on", true}});
  EXPECT_TRUE(b.sheet().rows.contains(3));
  EXPECT_FALSE(b.sheet().rows.contains(5));
  EXPECT_TRUE(b.style("B4").font.italic);
  EXPECT_FALSE(b.style("B6").font.italic);
  // A column style does not win over the row record at an empty position.
  b.ok("home.bold", {{"range", "D:D"}, {"on", true}});
  EXPECT_FALSE(b.style("D4").font.bold);
  EXPECT_TRUE(b.style("D4").font.italic);
  EXPECT_TRUE(b.style("D9").font.bold);
  // A plain range over that position gives it a cell of its own.
  b.ok("home.strikethrough", {{"range", "D4"}, {"on", true}});
  EXPECT_TRUE(b.stored("D4"));
  EXPECT_TRUE(b.style("D4").font.italic);
  EXPECT_TRUE(b.style("D4").font.strike);
}

TEST(FormatFrame, LimitsAndUnchangedPositions) {
  Book b;
  b.ok("home.bold", {{"range", "A1:BXX2000"}, {"on", false}});
  EXPECT_EQ(b.sheet().cells.len(), 0u);  // nothing changed, no cell created
  EXPECT_EQ(b.fails("home.bold", {{"range", "A1:A2,A1:BXY2000"}, {"on", true}}),
            "invalid parameters for `format`: selection too large to format cell by cell");
  EXPECT_FALSE(b.style("A1").font.bold);
  b.ok("home.bold", {{"range", "A1:BXX2000"}, {"on", true}});
  EXPECT_TRUE(b.style("BXX2000").font.bold);
}

TEST(FormatFrame, SharedStylesDeriveOnce) {
  Book b;
  b.ok("home.fillColor", {{"range", "A1:A3"}, {"color", "#00FF00"}});
  const auto before = b.wb().styles.size();
  b.ok("home.bold", {{"range", "A1:C3"}, {"on", true}});
  EXPECT_EQ(b.wb().styles.size(), before + 2);
  EXPECT_EQ(b.sheet().style_id(0, 0), b.sheet().style_id(2, 0));
}

TEST(FormatFrame, ProtectedSheets) {
  Book b;
  auto wb = b.wb();
  wb.sheet_mut(0)->protection = tabulex_model::features::SheetProtection{};
  b.s.docs[0].install(std::make_shared<const tabulex_model::workbook::Workbook>(wb));
  const bool allowed = wb.sheets[0]->protection->format_cells;
  if (!allowed) {
    EXPECT_EQ(b.fails("home.bold", {{"range", "A1"}}), PROTECTED);
    EXPECT_EQ(b.fails("home.borders", {{"range", "A1"}}), PROTECTED);
  }
  wb.sheet_mut(0)->protection->format_cells = true;
  b.s.docs[0].install(std::make_shared<const tabulex_model::workbook::Workbook>(wb));
  b.ok("home.bold", {{"range", "A1"}, {"on", true}});
  EXPECT_TRUE(b.style("A1").font.bold);
  // Row heights and hiding compare no styles: they pass on a protected sheet.
  b.ok("home.rowHeight", {{"rows", "2:2"}, {"height", 30}});
}

TEST(FormatFrame, NoWorkbook) {
  tabulex_engine::Session s;
  for (const char* id : {"home.bold", "home.rowHeight", "home.borders", "home.formatCells"}) {
    EXPECT_NE(s.run(id, json::object()).error().find("no workbook open"), std::string::npos) << id;
  }
}

TEST(Alignment, HorizontalGoesBackToGeneral) {
  Book b;
  b.ok("home.alignCenter", {{"range", "B1"}});
  b.ok("home.alignLeft", {{"range", "A1"}});
  b.select("A1:B1", "A1");
  b.ok("home.alignLeft", json::object());
  EXPECT_EQ(b.style("A1").align.h, HAlign::General);
  EXPECT_EQ(b.style("B1").align.h, HAlign::General);
  b.ok("home.alignLeft", json::object());
  EXPECT_EQ(b.style("B1").align.h, HAlign::Left);
  b.ok("home.alignLeft", {{"on", false}});
  EXPECT_EQ(b.style("B1").align.h, HAlign::Left);
  b.ok("home.alignMiddle", json::object());
  b.ok("home.alignMiddle", json::object());
  EXPECT_EQ(b.style("B1").align.v, tabulex_model::style::VAlign::Center);
}

TEST(Alignment, IndentSteps) {
  struct Case {
    HAlign h;
    int indent;
    bool up;
    HAlign want_h;
    int want;
  };
  const Case cases[] = {
      {HAlign::Center, 0, true, HAlign::Left, 1},
      {HAlign::Right, 0, true, HAlign::Right, 1},
      {HAlign::Distributed, 0, true, HAlign::Distributed, 1},
      {HAlign::Center, 250, true, HAlign::Left, 250},
      {HAlign::Center, 0, false, HAlign::Center, 0},
      {HAlign::Center, 2, false, HAlign::Left, 1},
      {HAlign::Center, 1, false, HAlign::Center, 0},
  };
  for (const auto& c : cases) {
    Book b;
    b.ok("home.formatCells", {{"style", {{"align", {{"indent", c.indent}}}}}});
    b.ok("home.formatCells", {{"style",
                               {{"align",
                                 {{"h", c.h == HAlign::Center  ? "Center"
                                        : c.h == HAlign::Right ? "Right"
                                                               : "Distributed"}}}}}});
    b.ok(c.up ? "home.increaseIndent" : "home.decreaseIndent", json::object());
    EXPECT_EQ(b.style("A1").align.h, c.want_h) << c.indent;
    EXPECT_EQ(b.style("A1").align.indent, c.want) << c.indent;
  }
}

TEST(Borders, OutsideInsideAndNeighbours) {
  Book b;
  b.ok("home.borders", {{"range", "B2:D4"}, {"preset", "outside"}});
  const auto thin = BorderLine{BorderStyle::Thin, Color::automatic()};
  const auto has = [&](const char* a1, bool t, bool bo, bool l, bool r) {
    const auto& x = b.style(a1).borders;
    EXPECT_EQ(x.top == thin, t) << a1;
    EXPECT_EQ(x.bottom == thin, bo) << a1;
    EXPECT_EQ(x.left == thin, l) << a1;
    EXPECT_EQ(x.right == thin, r) << a1;
  };
  has("B2", true, false, true, false);
  has("C2", true, false, false, false);
  has("D2", true, false, false, true);
  has("B3", false, false, true, false);
  has("C3", false, false, false, false);
  has("D4", false, true, false, true);
  b.ok("home.borders", {{"range", "B2:D4"}, {"preset", "inside"}});
  has("C3", true, true, true, true);
  has("B2", true, true, true, true);
  // "none" on C3 clears its edges and the facing edges around it only.
  b.ok("home.borders", {{"range", "C3"}, {"preset", "none"}});
  has("C3", false, false, false, false);
  has("C2", true, false, true, true);
  has("C4", false, true, true, true);
  has("B3", true, true, true, false);
  has("D3", true, true, false, true);
  has("B2", true, true, true, true);
  // A neighbour whose facing edge is already empty gets no cell.
  b.ok("home.borders", {{"range", "G7"}, {"preset", "none"}});
  EXPECT_FALSE(b.stored("G6"));
  EXPECT_FALSE(b.stored("G7"));
  b.ok("home.borders", {{"range", "A1"}, {"preset", "none"}});
}

TEST(Borders, PresetsStylesAndLimits) {
  Book b;
  b.ok("home.borders", {{"range", "A1"}, {"preset", "thickBottom"}, {"style", "dotted"}, {"color", "#FF0000"}});
  EXPECT_EQ(b.style("A1").borders.bottom, (BorderLine{BorderStyle::Thick, Color::rgb(0xFF0000)}));
  b.ok("home.borders", {{"range", "A2"}});
  EXPECT_EQ(b.style("A2").borders.bottom.style, BorderStyle::Thin);
  for (const json& st : {json("mediumDashDotDot"), json("Thin"), json(3)}) {
    b.ok("home.borders", {{"range", "A3"}, {"preset", "top"}, {"style", st}});
    EXPECT_EQ(b.style("A3").borders.top.style, BorderStyle::Thin);
  }
  b.ok("home.borders", {{"range", "A4"}, {"preset", "Bottom"}});
  EXPECT_EQ(b.style("A4").borders, tabulex_model::style::Borders{});
  b.ok("home.borders", {{"range", "A5:C5"}, {"preset", "insideHorizontal"}});
  EXPECT_EQ(b.style("B5").borders, tabulex_model::style::Borders{});
  b.ok("home.borders", {{"range", "A1:B2,D1:E2"}, {"preset", "outside"}});
  EXPECT_EQ(b.style("B1").borders.right.style, BorderStyle::Thin);
  EXPECT_EQ(b.style("D1").borders.left.style, BorderStyle::Thin);
  EXPECT_EQ(b.fails("home.borders", {{"range", "B:C"}}), "invalid parameters for `home.borders`: selection too large");
}

TEST(Merges, KeepTopLeftAndClearCovered) {
  Book b;
  b.set("A1", "1");
  b.set("B2", "2");
  b.set("C3", "3");
  b.set("E1", "=B2");
  b.ok("home.fillColor", {{"range", "B2"}, {"color", "#00FF00"}});
  EXPECT_EQ(b.ok("home.mergeCells", {{"range", "A1:C3"}}), json());
  EXPECT_EQ(b.sheet().merges, (std::vector<RangeRef>{*RangeRef::parse("A1:C3")}));
  EXPECT_EQ(b.sheet().value(0, 0), tabulex_core::value::Value::number(1));
  EXPECT_TRUE(b.sheet().value(1, 1).is_empty());
  EXPECT_EQ(b.style("B2").fill.fg, Color::rgb(0x00FF00));
  EXPECT_FALSE(b.stored("C3"));
  EXPECT_EQ(b.sheet().value(0, 4), tabulex_core::value::Value::number(0));
  // A target inside or across the area replaces it whole.
  b.ok("home.mergeCells", {{"range", "B2:D4"}});
  EXPECT_EQ(b.sheet().merges, (std::vector<RangeRef>{*RangeRef::parse("B2:D4")}));
  b.ok("home.unmergeCells", {{"range", "C3"}});
  EXPECT_TRUE(b.sheet().merges.empty());
}

TEST(Merges, AcrossCenterAndLargeAreas) {
  Book b;
  b.set("B1", "x");
  b.ok("home.mergeAcross", {{"range", "A1:C3"}});
  EXPECT_EQ(b.sheet().merges.size(), 3u);
  EXPECT_EQ(b.sheet().merges[1], *RangeRef::parse("A2:C2"));
  EXPECT_FALSE(b.stored("B1"));
  b.ok("home.mergeAcross", {{"range", "A1:A5"}});
  EXPECT_EQ(b.sheet().merges.size(), 0u);
  b.ok("home.mergeCells", {{"range", "A1:B2"}});
  b.ok("home.mergeCenter", {{"range", "A1:C3"}});
  EXPECT_EQ(b.sheet().merges, (std::vector<RangeRef>{*RangeRef::parse("A1:C3")}));
  EXPECT_EQ(b.style("C3").align.h, HAlign::Center);
  // The same area again unmerges and changes no alignment.
  b.ok("home.fontSize", {{"range", "A1"}, {"size", 12}});
  b.ok("home.mergeCenter", {{"range", "A1:C3"}});
  EXPECT_TRUE(b.sheet().merges.empty());
  // Covered content goes even under a merge of whole columns.
  b.set("B100", "hidden");
  b.ok("home.mergeCells", {{"range", "A:B"}});
  EXPECT_EQ(b.sheet().merges.size(), 1u);
  EXPECT_FALSE(b.stored("B100"));
}

TEST(Merges, OverlappingTargetsAndARefusedCentring) {
  Book b;
  b.set("A1", "a");
  b.set("B2", "b");
  b.ok("home.mergeCells", {{"range", "A1:B2,B2:C3"}});
  EXPECT_EQ(b.sheet().merges, (std::vector<RangeRef>{*RangeRef::parse("B2:C3")}));
  EXPECT_EQ(b.sheet().value(0, 0), tabulex_core::value::Value::text("a"));
  EXPECT_TRUE(b.sheet().value(1, 1).is_empty());
  // The merge commits before the centring, which a protected sheet refuses.
  auto wb = b.wb();
  wb.sheet_mut(0)->protection = tabulex_model::features::SheetProtection{};
  wb.sheet_mut(0)->protection->format_cells = false;
  b.s.docs[0].install(std::make_shared<const tabulex_model::workbook::Workbook>(wb));
  const auto r = b.s.run("home.mergeCenter", {{"range", "E1:F1"}});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), PROTECTED);
  EXPECT_EQ(b.sheet().merges.back(), *RangeRef::parse("E1:F1"));
  EXPECT_EQ(b.style("E1").align.h, HAlign::General);
}

TEST(NumberFormats, CommandsAndSteps) {
  Book b;
  b.ok("home.numberFormat", {{"format", "Comma"}});
  EXPECT_EQ(b.style("A1").num_fmt.code(), tabulex_engine::cmd::format::COMMA_CODE);
  b.ok("home.numberFormat", {{"format", "general"}});
  EXPECT_EQ(b.style("A1").num_fmt.code(), "general");
  b.ok("home.numberFormat", {{"format", "Number"}, {"code", ""}});
  EXPECT_EQ(b.style("A1").num_fmt.code(), "");
  b.ok("home.numberFormat", {{"format", "Number"}, {"code", 5}});
  EXPECT_EQ(b.style("A1").num_fmt.code(), "0.00");
  EXPECT_EQ(b.fails("home.numberFormat", json::object()),
            "invalid parameters for `home.numberFormat`: missing `format` or `code`");
  b.ok("home.accounting", {{"symbol", "\xE2\x82\xAC"}});
  EXPECT_EQ(b.style("A1").num_fmt.code(), tabulex_engine::cmd::format::ACCOUNTING_CODE);
  b.ok("home.percent", json::object());
  EXPECT_EQ(b.style("A1").num_fmt.code(), "0%");
  // The active cell's code, stepped, goes to every target.
  b.ok("home.numberFormat", {{"range", "A1"}, {"code", "0.00"}});
  b.ok("home.numberFormat", {{"range", "B1"}, {"code", "0"}});
  b.select("A1:B1", "A1");
  b.ok("home.increaseDecimal", json::object());
  EXPECT_EQ(b.style("B1").num_fmt.code(), "0.000");
  b.set("C1", "3.25");
  b.select("C1", "C1");
  b.ok("home.decreaseDecimal", json::object());
  EXPECT_EQ(b.style("C1").num_fmt.code(), "0.0");
}

TEST(CellStyles, NamesThemesAndNumberStyles) {
  Book b;
  b.ok("home.numberFormat", {{"code", "0.00"}});
  b.ok("home.cellStyle", {{"name", "Good"}});
  EXPECT_EQ(b.style("A1").fill.fg, Color::rgb(0xC6EFCE));
  EXPECT_EQ(b.style("A1").num_fmt.code(), "0.00");
  b.ok("home.bold", {{"on", true}});
  b.ok("home.cellStyle", {{"name", "Percent"}});
  EXPECT_TRUE(b.style("A1").font.bold);
  EXPECT_EQ(b.style("A1").num_fmt.code(), "0%");
  b.ok("home.cellStyle", json::object());
  EXPECT_FALSE(b.style("A1").font.bold);
  EXPECT_EQ(b.style("A1").num_fmt.code(), "0%");
  EXPECT_EQ(b.fails("home.cellStyle", {{"name", "normal"}}),
            "invalid parameters for `home.cellStyle`: unknown cell style `normal`");
  // A changed theme gives "Title" its heading font.
  auto wb = b.wb();
  wb.theme.major_font = "Cambria";
  Style own;
  own.font.italic = true;
  own.num_fmt = tabulex_model::style::NumFmt("0.0");
  wb.cell_styles = {{"good", own}, {"Currency", own}};
  b.s.docs[0].install(std::make_shared<const tabulex_model::workbook::Workbook>(wb));
  b.ok("home.cellStyle", {{"name", "Title"}});
  EXPECT_EQ(b.style("A1").font.name, "Cambria");
  EXPECT_EQ(b.style("A1").font.size, 18.0f);
  b.ok("home.cellStyle", {{"name", "Good"}});
  EXPECT_TRUE(b.style("A1").font.italic);
  b.ok("home.cellStyle", {{"name", "Normal"}});
  b.ok("home.cellStyle", {{"name", "Currency"}});
  EXPECT_FALSE(b.style("A1").font.italic);
  EXPECT_EQ(b.style("A1").num_fmt.code(), "0.0");
  b.ok("home.cellStyle", {{"name", "currency"}});
  EXPECT_TRUE(b.style("A1").font.italic);
}

TEST(FormatCells, PatchesMergeIntoEachStyle) {
  Book b;
  b.ok("home.bold", {{"range", "A1"}, {"on", true}});
  b.ok("home.numberFormat", {{"range", "B1"}, {"code", "0.0"}});
  EXPECT_EQ(b.ok("home.formatCells", json::object()), json());
  ASSERT_EQ(b.s.ui_requests.size(), 1u);
  EXPECT_EQ(b.s.ui_requests[0].detail, "formatCells");
  b.ok("home.formatCells", {{"range", "A1:B1"}, {"style", {{"font", {{"size", 14}}}}}});
  EXPECT_TRUE(b.style("A1").font.bold);
  EXPECT_EQ(b.style("B1").font.size, 14.0f);
  EXPECT_EQ(b.style("B1").num_fmt.code(), "0.0");
  b.ok("home.formatCells", {{"range", "A1"}, {"style", {{"num_fmt", "0.00"}}}});
  EXPECT_EQ(b.style("A1").num_fmt.code(), "0.00");
  b.ok("home.formatCells", {{"range", "A1"}, {"style", {{"numFmt", "0"}}}});
  EXPECT_EQ(b.style("A1").num_fmt.code(), "0.00");
  for (const json& bad : {json{{"font", {{"size", "big"}}}}, json{{"borders", 3}}, json()}) {
    const auto error = b.fails("home.formatCells", {{"style", bad}});
    EXPECT_EQ(error.rfind("invalid parameters for `home.formatCells`: ", 0), 0u) << error;
  }
  // A colour of the other form merges into an object with two variants,
  // which no style reads: the active cell refuses, another target keeps its own.
  b.ok("home.fontColor", {{"range", "C1"}, {"color", {{"theme", 4}}}});
  b.select("C1", "C1");
  const json rgb_font = {{"font", {{"color", {{"Rgb", 5}}}}}};
  EXPECT_EQ(b.fails("home.formatCells", {{"range", "C1:D1"}, {"style", rgb_font}}).rfind("invalid parameters", 0), 0u);
  b.select("D1", "D1");
  b.ok("home.formatCells", {{"range", "C1:D1"}, {"style", rgb_font}});
  EXPECT_EQ(b.style("C1").font.color, Color::theme(4, 0));
  EXPECT_EQ(b.style("D1").font.color, Color::rgb(5));
  // Sizes are brought into range before conversion.
  b.ok("home.formatCells", {{"range", "A1"}, {"style", {{"font", {{"size", 1e38}}}}}});
  EXPECT_EQ(b.style("A1").font.size, 409.0f);
  b.set("A1", "a\nb\nc");
  EXPECT_LE(*b.sheet().rows.at(0).size, 546.0f);
}

}  // namespace
