// Whole packages: a workbook written and read back keeps its cells, styles,
// names, print settings and theme; a second write gives the same bytes; the
// reader's fatal conditions and the zip entry order.
#include <gtest/gtest.h>

#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"
#include "tabulex/xlsx/package/package.hpp"
#include "tabulex/xlsx/read.hpp"
#include "tabulex/xlsx/test/zip_fixture.hpp"

namespace tabulex_xlsx {
namespace {

using tabulex_core::value::Value;
using tabulex_model::cell::Cell;
using tabulex_model::cell::Formula;
using tabulex_model::workbook::Workbook;

Workbook sample() {
  Workbook wb;
  auto* s = wb.sheet_mut(0);
  s->name = "Data";
  tabulex_model::style::Style bold;
  bold.font.bold = true;
  bold.fill.pattern = tabulex_model::style::PatternType::Solid;
  bold.fill.fg = tabulex_model::style::Color::rgb(0xFFC7CE);
  bold.num_fmt = tabulex_model::style::NumFmt("0.000");
  tabulex_model::style::Style check;
  check.num_fmt = tabulex_model::style::NumFmt("checkbox");
  const auto bold_id = wb.styles.intern(bold);
  const auto check_id = wb.styles.intern(check);
  s->set_cell(0, 0, Cell::of(Value::number(1.5), bold_id));
  s->set_cell(0, 1, Cell::of(Value::text(" lead & <tag>\x01")));
  s->set_cell(1, 0, Cell::of(Value::boolean(true), check_id));
  Cell f = Cell::with_formula(Formula("=XLOOKUP(1,A1:A2,B1:B2)"));
  f.value = Value::number(7);
  s->set_cell(1, 1, std::move(f));
  s->print.print_area = tabulex_core::addr::RangeRef::parse("A1:B2");
  s->print.title_rows = std::pair{0u, 1u};
  s->rows[5].hidden = true;
  wb.names.push_back({"Total", std::nullopt, "Data!$A$1", "", false});
  wb.theme.name = "Custom";
  wb.theme.colors[4] = 0x123456;
  wb.props.title = "T";
  return wb;
}

TEST(Workbook, RoundTripAndStableBytes) {
  const Workbook wb = sample();
  const auto bytes = write_xlsx_as(wb, XlsxKind::Xlsx);
  ASSERT_TRUE(bytes) << bytes.error().display();
  const auto read = read_xlsx(*bytes);
  ASSERT_TRUE(read) << read.error().display();
  const Workbook& back = read->first;
  EXPECT_TRUE(read->second.warnings.empty());
  ASSERT_EQ(back.sheets.size(), 1u);
  const auto& s = *back.sheets[0];
  EXPECT_EQ(s.name, "Data");
  EXPECT_EQ(s.cell(0, 0)->value, Value::number(1.5));
  EXPECT_EQ(back.styles.get(s.cell(0, 0)->style), wb.styles.get(wb.sheets[0]->cell(0, 0)->style));
  EXPECT_EQ(s.cell(0, 1)->value, Value::text(" lead & <tag>\x01"));
  EXPECT_EQ(back.styles.get(s.cell(1, 0)->style).num_fmt.code(), "checkbox");
  ASSERT_TRUE(s.cell(1, 1)->formula);
  EXPECT_EQ(s.cell(1, 1)->formula->text, "XLOOKUP(1,A1:A2,B1:B2)");
  EXPECT_EQ(s.cell(1, 1)->value, Value::number(7));
  EXPECT_EQ(s.print.print_area, wb.sheets[0]->print.print_area);
  EXPECT_EQ(s.print.title_rows, wb.sheets[0]->print.title_rows);
  EXPECT_TRUE(s.rows.at(5).hidden);
  EXPECT_EQ(back.names, wb.names);
  EXPECT_EQ(back.theme, wb.theme);
  EXPECT_EQ(back.props.title, "T");
  const auto again = write_xlsx_as(back, XlsxKind::Xlsx);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *bytes);
}

TEST(Workbook, EntryOrderOfAMinimalWorkbook) {
  const auto bytes = write_xlsx_as(Workbook(), XlsxKind::Xlsx);
  ASSERT_TRUE(bytes);
  auto pkg = package::Package::open(*bytes);
  ASSERT_TRUE(pkg);
  const std::vector<std::string> want = {"[Content_Types].xml",      "_rels/.rels",     "docProps/core.xml",
                                         "docProps/app.xml",         "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                         "xl/worksheets/sheet1.xml", "xl/styles.xml",   "xl/theme/theme1.xml",
                                         "xl/sharedStrings.xml"};
  EXPECT_EQ(pkg->names(), want);
}

TEST(Workbook, MacrosTravelOnlyInMacroKinds) {
  Workbook wb;
  wb.vba_project = std::vector<std::uint8_t>{1, 2, 3};
  const auto xlsx = write_xlsx_as(wb, XlsxKind::Xlsx);
  const auto xlsm = write_xlsx_as(wb, XlsxKind::Xlsm);
  EXPECT_FALSE(package::Package::open(*xlsx)->has("xl/vbaProject.bin"));
  const auto back = read_xlsx(*xlsm);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->first.vba_project, wb.vba_project);
  EXPECT_EQ(back->second.warnings, std::vector<std::string>{"macros (VBA project) were kept but not executed"});
}

TEST(Workbook, SheetNameChecks) {
  struct Case {
    std::string name;
    std::string_view reason;
  };
  const Case cases[] = {{"", "is blank"},
                        {std::string(32, 'a'), "is longer than 31 characters"},
                        {"a/b", "contains one of : \\ / ? * [ ]"}};
  for (const auto& c : cases) {
    Workbook wb;
    wb.sheet_mut(0)->name = c.name;
    const auto r = write_xlsx_as(wb, XlsxKind::Xlsx);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message,
              "sheet name \"" + c.name + "\" " + std::string(c.reason) + "; rename the sheet before saving as XLSX");
  }
}

TEST(Workbook, FatalConditions) {
  const auto msg = [](const std::string& zip) {
    const auto r = read_xlsx(zip);
    return r ? std::string() : r.error().display();
  };
  EXPECT_EQ(msg(test::build_zip({{"content.xml", "<x/>"}})),
            "the file is not a valid spreadsheet: this is an OpenDocument file, not XLSX");
  EXPECT_EQ(msg(test::build_zip({{"a.txt", "x"}})), "the file is not a valid spreadsheet: no workbook part");
  EXPECT_EQ(msg(test::build_zip({{"xl/workbook.xml", "<worksheet/>"}})),
            "the file is not a valid spreadsheet: unexpected root element <worksheet> in workbook part");
}

TEST(Workbook, TolerantReading) {
  const std::string book =
      R"(<workbook><sheets><sheet name="Data" r:id="rId1"/><sheet name="data" r:id="rId1"/><sheet name="x" r:id="rId9"/></sheets></workbook>)";
  const std::string rels =
      R"(<Relationships><Relationship Id="rId1" Type="a/worksheet" Target="s.xml"/><Relationship Id="rId2" Type="a/sharedStrings" Target="sst.xml"/></Relationships>)";
  const std::string sheet =
      R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>1</v></c><c t="s"><v>4294967296</v></c><c><v>zz</v></c>)"
      R"(<c r="D1"><f t="shared" si="0">A1*2</f><v>1</v></c></row><row><c r="D2"><f t="shared" si="0"/></c></row></sheetData></worksheet>)";
  const std::string sst = "<sst><si><t>a</t></si><si><r><t>b</t></r><r><t>c</t></r></si><si><t>cut</t";
  const auto r = read_xlsx(test::build_zip(
      {{"xl/workbook.xml", book}, {"xl/_rels/workbook.xml.rels", rels}, {"xl/s.xml", sheet}, {"xl/sst.xml", sst}}));
  ASSERT_TRUE(r) << r.error().display();
  const Workbook& wb = r->first;
  ASSERT_EQ(wb.sheets.size(), 2u);
  EXPECT_EQ(wb.sheets[1]->name, "data (2)");
  const auto& s = *wb.sheets[0];
  EXPECT_EQ(s.cell(0, 0)->value, Value::text("bc"));
  EXPECT_FALSE(s.cell(0, 1) && !s.cell(0, 1)->value.is_empty());
  ASSERT_TRUE(s.cell(1, 3) && s.cell(1, 3)->formula);
  EXPECT_EQ(s.cell(1, 3)->formula->text, "A2*2");
  const auto& w = r->second.warnings;
  for (const auto* want : {"no styles part", "sheet \"x\" has no part; skipped",
                           "some cells refer to missing shared strings", "some numeric cells could not be read"}) {
    EXPECT_NE(std::find(w.begin(), w.end(), want), w.end()) << want;
  }
  EXPECT_NE(std::find_if(w.begin(), w.end(),
                         [](const auto& t) {
                           return t.starts_with("shared strings are damaged") && t.ends_with("kept 2 strings");
                         }),
            w.end());
}

TEST(Workbook, FormulaPrefixesAndDateCells) {
  const std::string book = R"(<workbook><sheets><sheet name="S" r:id="rId1"/></sheets></workbook>)";
  const std::string rels =
      R"(<Relationships><Relationship Id="rId1" Type="a/worksheet" Target="s.xml"/></Relationships>)";
  const std::string sheet =
      R"(<worksheet><sheetData><row r="1"><c r="A1"><f>_xlfn.XLOOKUP(1,B:B,C:C)+"_xlfn.X("</f></c>)"
      R"(<c r="B1" t="d"><v>2024-02-29T12:00:00</v></c><c r="C1" t="d"><v>1900-01-01</v></c><c r="D1" t="d"><v>x</v></c>)"
      R"(</row></sheetData></worksheet>)";
  const auto r = read_xlsx(
      test::build_zip({{"xl/workbook.xml", book}, {"xl/_rels/workbook.xml.rels", rels}, {"xl/s.xml", sheet}}));
  ASSERT_TRUE(r) << r.error().display();
  const auto& s = *r->first.sheets[0];
  // Text inside string literals is never touched.
  EXPECT_EQ(s.cell(0, 0)->formula->text, "XLOOKUP(1,B:B,C:C)+\"_xlfn.X(\"");
  EXPECT_EQ(s.cell(0, 1)->value, Value::number(45351.5));
  EXPECT_EQ(s.cell(0, 2)->value, Value::number(1));
  EXPECT_FALSE(s.cell(0, 3) && !s.cell(0, 3)->value.is_empty());
  const auto& w = r->second.warnings;
  EXPECT_NE(std::find(w.begin(), w.end(), "some date cells could not be read"), w.end());
}

TEST(Workbook, PrintTitles) {
  using R = std::optional<std::pair<std::uint32_t, std::uint32_t>>;
  struct Case {
    std::string_view text;
    R rows, cols;
  };
  const Case cases[] = {
      {"Sheet1!$1:$2", std::pair{0u, 1u}, {}},
      {"Sheet1!$A:$B", {}, std::pair{0u, 1u}},
      {"Sheet1!$A:$A,Sheet1!$1:$1", std::pair{0u, 0u}, std::pair{0u, 0u}},
      {"Sheet1!$3:$2", {}, {}},
      {"Sheet1!$1:$1048577", {}, {}},
      {"Sheet1!$1:$1048576", std::pair{0u, 1048575u}, {}},
      {"Sheet1!$XFD:$XFD", {}, std::pair{16383u, 16383u}},
      {"Sheet1!$AAAA:$AAAA", {}, {}},
      {"Sheet1!$A$1:$B$2", {}, {}},
      {"Sheet1!1:a", {}, {}},
  };
  for (const auto& c : cases) {
    const auto [rows, cols] = read::parse_print_titles(c.text);
    EXPECT_EQ(rows, c.rows) << c.text;
    EXPECT_EQ(cols, c.cols) << c.text;
  }
  EXPECT_EQ(read::parse_print_area("'Q1 Sales'!$B$2:$C$9")->a1(), "B2:C9");
  EXPECT_EQ(read::parse_print_area("Sheet1!$A$1:$B$2,Sheet1!$D$1:$E$2")->a1(), "A1:B2");
  EXPECT_FALSE(read::parse_print_area("#REF!"));
}

}  // namespace
}  // namespace tabulex_xlsx
