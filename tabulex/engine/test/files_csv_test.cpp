// CSV reading and writing.
#include <gtest/gtest.h>

#include <cmath>

#include "tabulex/engine/files/csv.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::io {
namespace {

using tabulex_core::value::Value;
using tabulex_model::cell::Cell;

const Sheet& first(const Workbook& wb) { return *wb.sheets.at(0); }

TEST(FilesCsv, ReadsTypedFieldsAndQuotes) {
  auto wb =
      read_csv("name,amount,when\r\n\"Smith, J\",12.5,2024-01-31\n\"say \"\"hi\"\"\nthere\",=1+1,\n", CsvOptions{});
  ASSERT_TRUE(wb) << wb.error().display();
  const Sheet& s = first(*wb);
  EXPECT_EQ(wb->csv_delimiter, ',');
  EXPECT_EQ(s.value(1, 0), Value::text("Smith, J"));
  EXPECT_EQ(s.value(1, 1), Value::number(12.5));
  EXPECT_TRUE(s.value(1, 2).is_number());
  EXPECT_EQ(wb->styles.get(s.style_id(1, 2)).num_fmt.code(), "yyyy-mm-dd");
  EXPECT_EQ(s.value(2, 0), Value::text("say \"hi\"\nthere"));
  EXPECT_EQ(s.value(2, 1), Value::text("=1+1"));
  EXPECT_EQ(s.cell(2, 2), nullptr);
}

TEST(FilesCsv, DetectsDelimiter) {
  const struct {
    const char* text;
    char delimiter;
  } cases[] = {
      {"a;b;c\n1;2;3\n", ';'}, {"a\tb\n1\t2\n", '\t'}, {"a|b\n", '|'}, {"one\n", ','}, {"\"x,y\";z\n1;2\n", ';'}};
  for (const auto& c : cases) {
    auto wb = read_csv(c.text, CsvOptions{});
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->csv_delimiter, static_cast<std::uint8_t>(c.delimiter)) << c.text;
  }
}

TEST(FilesCsv, ReaderErrors) {
  EXPECT_EQ(read_csv("a", CsvOptions{0, 1, '"', 0}).error().display(),
            "the delimiter and the quote character are the same");
  EXPECT_EQ(read_csv("a,b\n\"open", CsvOptions{}).error().display(), "a quoted field that begins in row 2 never ends");
}

TEST(FilesCsv, EncodingsBecomeUtf8) {
  auto latin = read_csv("caf\xe9", CsvOptions{});
  EXPECT_EQ(first(*latin).value(0, 0), Value::text("caf\xc3\xa9"));
  auto utf16 = read_csv(std::string("\xFF\xFE"
                                    "a\0,\0b\0",
                                    8),
                        CsvOptions{});
  EXPECT_EQ(first(*utf16).value(0, 1), Value::text("b"));
}

TEST(FilesCsv, WritesShortestNumbersAndQuotes) {
  Workbook wb;
  auto* s = wb.sheet_mut(0);
  s->set_cell(0, 0, Cell::of(Value::number(0.1 + 0.2)));
  s->set_cell(0, 1, Cell::of(Value::number(1e21)));
  s->set_cell(1, 0, Cell::of(Value::text("a,b")));
  s->set_cell(1, 1, Cell::of(Value::text("say \"x\"")));
  auto two_places = wb.styles.get(0);
  two_places.num_fmt = tabulex_model::style::NumFmt("0.00");
  s->set_cell(2, 0, Cell::of(Value::number(0.1 + 0.2), wb.styles.intern(two_places)));
  CellTexts texts = plain_texts();
  texts.value_text = [](const Workbook&, const Sheet& sh, std::uint32_t r, std::uint32_t c) {
    return sh.value(r, c).is_number() ? std::string("0.30") : sh.value(r, c).display();
  };
  auto out = csv(wb, 0, ',', texts);
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, "0.30000000000000004,1000000000000000000000\r\n\"a,b\",\"say \"\"x\"\"\"\r\n0.30,\r\n");
  EXPECT_EQ(*csv(Workbook(), 0, ','), "");
  EXPECT_EQ(*csv(wb, 7, ','), "");
}

// A leading apostrophe is part of the text, as other spreadsheet programs
// read CSV: taken as the typed-input prefix, "'007" would come back from a
// save as the number 7.
TEST(FilesCsv, LeadingApostropheIsKept) {
  auto wb = read_csv("'007,\"'x\",',b\r\n", CsvOptions{});
  ASSERT_TRUE(wb) << wb.error().display();
  const Sheet& s = first(*wb);
  EXPECT_EQ(s.value(0, 0), Value::text("'007"));
  EXPECT_EQ(s.value(0, 1), Value::text("'x"));
  EXPECT_EQ(s.value(0, 2), Value::text("'"));
  auto out = csv(*wb, 0, ',');
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, "'007,'x,',b\r\n");
}

// A first cell opening with U+FEFF is not taken for the byte-order mark when
// the file is read again.
TEST(FilesCsv, LeadingZeroWidthNoBreakSpaceSurvivesReopen) {
  Workbook wb;
  wb.sheet_mut(0)->set_cell(0, 0, Cell::of(Value::text("\xEF\xBB\xBFx")));
  auto out = csv(wb, 0, ',');
  ASSERT_TRUE(out);
  auto back = read_csv(*out, CsvOptions{});
  ASSERT_TRUE(back) << back.error().display();
  EXPECT_EQ(first(*back).value(0, 0), Value::text("\xEF\xBB\xBFx"));
}

// Cells keep their places through save and reopen: writing starts at A1.
TEST(FilesCsv, WritesFromA1) {
  Workbook wb;
  wb.sheet_mut(0)->set_cell(1, 1, Cell::of(Value::text("x")));
  auto out = csv(wb, 0, ',');
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, ",\r\n,x\r\n");
  auto back = read_csv(*out, CsvOptions{});
  ASSERT_TRUE(back) << back.error().display();
  EXPECT_EQ(first(*back).value(1, 1), Value::text("x"));
}

TEST(FilesCsv, WriterRefusesOverLimit) {
  Workbook wb;
  wb.sheet_mut(0)->set_cell(0, 0, Cell::of(Value::number(1)));
  wb.sheet_mut(0)->set_cell(1'000'000, 0, Cell::of(Value::number(1)));
  auto out = write_csv_limited(*wb.sheets[0], ',', 1 << 20, [](std::uint32_t, std::uint32_t) { return ""; });
  ASSERT_FALSE(out);
  EXPECT_EQ(out.error().display(),
            "the CSV would be at least 1 MiB (1000001 rows by 1 columns), over the limit of 1 MiB; export a smaller "
            "range");
}

}  // namespace
}  // namespace tabulex_engine::io
