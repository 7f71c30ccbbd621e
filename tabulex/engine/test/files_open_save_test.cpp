// Opening by content and name, saving by kind, and the round trips.
#include <gtest/gtest.h>

#include "tabulex/engine/files/open.hpp"
#include "tabulex/engine/files/save.hpp"
#include "tabulex/model/sheet.hpp"

namespace tabulex_engine::io {
namespace {

using namespace std::string_literals;
using tabulex_core::value::Value;
using tabulex_model::cell::Cell;

TEST(FilesOpen, TextUnderAnyNameReadsAsCsv) {
  auto opened = open_bytes_with_password("dir/Sales.xlsx", "a,b\n1,2\n", std::nullopt);
  ASSERT_TRUE(opened) << opened.error().display();
  EXPECT_EQ(opened->wb.sheets[0]->name, "Sales");
  EXPECT_EQ(opened->wb.sheets[0]->value(1, 1), Value::number(2));
  EXPECT_TRUE(opened->warnings.empty());
}

TEST(FilesOpen, SheetNameFromStem) {
  const struct {
    const char* name;
    const char* sheet;
  } cases[] = {
      {"q?[1]*.csv", "q1"},      {"'quoted'.csv", "quoted"},
      {"HISTORY.csv", "Sheet1"}, {"abcdefghijklmnopqrstuvwxyz0123456789ABCD.csv", "abcdefghijklmnopqrstuvwxyz01234"},
      {"'''.csv", "Sheet1"},
  };
  for (const auto& c : cases) {
    auto opened = open_plain(c.name, "1\n");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->wb.sheets[0]->name, c.sheet) << c.name;
  }
}

TEST(FilesOpen, TabSeparatedClearsDelimiter) {
  auto opened = open_plain("t.tsv", "a,b\tc\n");
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->wb.sheets[0]->value(0, 0), Value::text("a,b"));
  EXPECT_FALSE(opened->wb.csv_delimiter);
  auto saved = save_bytes(opened->wb, "t.csv");
  EXPECT_EQ(*saved, "\"a,b\",c\r\n");
}

TEST(FilesOpen, ContentErrorsNameTheFile) {
  const std::string cfb = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s;
  const struct {
    std::string name;
    std::string bytes;
    std::string error;
  } cases[] = {
      {"x.csv", "PK\x03\x04 xl/workbook.bin"s,
       "We can't open 'x.csv': the file is not a valid zip package: Not a zip archive"},
      {"t.xlsb", "plain text", "We can't import 't.xlsb': binary Excel workbooks (.xlsb) can't be read yet"},
      {"t.ods", "plain text", "We can't import 't.ods': OpenDocument spreadsheets (.ods) can't be read yet"},
      {"w.xlsx", "PK\x03\x04 xl/workbook.xml"s,
       "We can't open 'w.xlsx': the file is not a valid zip package: Not a zip archive"},
      {"w.xlsx", "\x01\x02\x03\x04"s, "We can't open 'w.xlsx': the file is not a workbook package"},
      {"d.doc", cfb + "W\0o\0r\0d\0"s,
       "'d.doc' is a legacy binary file but not an Excel workbook (no workbook stream). Tabulex can't open it."},
      {"bad.csv", "\"never closed", "We can't open 'bad.csv': a quoted field that begins in row 1 never ends"},
  };
  for (const auto& c : cases) {
    auto opened = open_bytes_with_password(c.name, c.bytes, std::nullopt);
    ASSERT_FALSE(opened) << c.name;
    EXPECT_EQ(opened.error().display(), c.error);
  }
}

TEST(FilesOpen, FitsRowsButNeverLowers) {
  Workbook wb;
  auto* s = wb.sheet_mut(0);
  s->set_cell(0, 0, Cell::of(Value::number(1)));
  s->set_cell(1, 0, Cell::of(Value::number(1)));
  s->rows[0].size = 40.0f;
  s->rows[1].size = 10.0f;
  std::vector<std::uint32_t> fitted;
  fit_imported_rows(wb, [&](Workbook& w, std::size_t sheet, std::uint32_t row) {
    fitted.push_back(row);
    w.sheet_mut(sheet)->rows[row].size = 20.0f;
  });
  EXPECT_EQ(fitted, (std::vector<std::uint32_t>{0, 1}));
  EXPECT_EQ(wb.sheets[0]->rows.at(0).size, 40.0f);
  EXPECT_EQ(wb.sheets[0]->rows.at(1).size, 20.0f);
}

TEST(FilesSave, KindsAndRefusals) {
  Workbook wb;
  const struct {
    const char* path;
    const char* error;
  } cases[] = {
      {"dir/report.pdf", "report.pdf: unknown file format. Save as .xlsx, .csv, .tsv, .json or .html."},
      {"old.xls",
       "Excel 97-2003 (.xls) is supported for import only. Save as .xlsx or another supported export format."},
      {"b.xlsb", "XLSB is supported for data import only. Save as .xlsx or another supported export format."},
      {"o.ods", "ODS is supported for data import only. Save as .xlsx or another supported export format."},
  };
  for (const auto& c : cases) EXPECT_EQ(save_bytes(wb, c.path).error().display(), c.error) << c.path;
}

TEST(FilesSave, PackagesOpenBack) {
  Workbook wb;
  wb.sheet_mut(0)->set_cell(2, 1, Cell::of(Value::text("kept")));
  wb.vba_project = std::vector<std::uint8_t>{7};
  const auto saved = save_bytes(wb, "dir/w.XLSM");
  ASSERT_TRUE(saved);
  auto opened = open_bytes_with_password("w.xlsm", *saved, std::nullopt);
  ASSERT_TRUE(opened) << opened.error().display();
  EXPECT_EQ(opened->wb.sheets[0]->cell(2, 1)->value, Value::text("kept"));
  EXPECT_EQ(opened->wb.vba_project, wb.vba_project);
  EXPECT_EQ(opened->warnings, std::vector<std::string>{"macros (VBA project) were kept but not executed"});
  const auto plain = save_bytes(opened->wb, "w.xlsx");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(open_bytes_with_password("w.xlsx", *plain, std::nullopt)->wb.vba_project);
}

TEST(FilesSave, CsvAndTsvRoundTrip) {
  Workbook wb;
  auto* s = wb.sheet_mut(0);
  s->set_cell(0, 0, Cell::of(Value::text("tab\there")));
  s->set_cell(0, 1, Cell::of(Value::number(-2.5)));
  s->set_cell(1, 0, Cell::of(Value::text("line\nbreak, and \"quotes\"")));
  s->set_cell(1, 1, Cell::of(Value::boolean(true)));
  for (const char* path : {"r.csv", "r.tsv"}) {
    auto bytes = save_bytes(wb, path);
    ASSERT_TRUE(bytes) << bytes.error().display();
    auto back = open_plain(path, *bytes);
    ASSERT_TRUE(back) << back.error().display();
    EXPECT_EQ(back->wb.sheets[0]->cells.diff(s->cells), std::vector<tabulex_core::addr::CellRef>{}) << path;
  }
  wb.active_sheet = 5;
  EXPECT_EQ(*save_bytes(wb, "r.csv"), "");
}

TEST(FilesSave, JsonRoundTrip) {
  Workbook wb;
  wb.sheet_mut(0)->set_cell(3, 2, Cell::of(Value::text("<kept>")));
  wb.csv_delimiter = ';';
  auto bytes = save_bytes(wb, "m.json");
  ASSERT_TRUE(bytes) << bytes.error().display();
  auto back = open_plain("m.json", *bytes);
  ASSERT_TRUE(back) << back.error().display();
  EXPECT_EQ(back->wb, wb);
  auto broken = open_plain("m.json", bytes->substr(0, bytes->size() / 2));
  ASSERT_FALSE(broken);
  EXPECT_TRUE(broken.error().display().starts_with("not a Tabulex JSON workbook: ")) << broken.error().display();
}

}  // namespace
}  // namespace tabulex_engine::io
