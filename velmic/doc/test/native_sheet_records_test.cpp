// The sheet records of the workbook inside a compound document: every kind
// survives a save and a reopen exactly as the model file keeps it, and a bad
// record fails the whole document.
#include <gtest/gtest.h>

#include "tabulex/model/test/feature_samples.hpp"
#include "tabulex/model/workbook_json.hpp"
#include "velmic/doc/native_file.hpp"

namespace Velmic::doc {
namespace {

tabulex_model::workbook::Workbook book() {
  tabulex_model::workbook::Workbook wb;
  wb.sheets.push_back(
      std::make_shared<const tabulex_model::sheet::Sheet>(tabulex_model::features::samples::sheet_with_every_record()));
  return wb;
}

TEST(NativeSheetRecords, EveryRecordRoundTrips) {
  const auto wb = book();
  const auto text = write_native({}, 0, wb);
  ASSERT_TRUE(text) << text.error();
  const auto back = read_native(*text);
  ASSERT_TRUE(back) << back.error();
  ASSERT_EQ(back->workbook->sheets.size(), 2u);
  EXPECT_EQ(*back->workbook->sheets[1], *wb.sheets[1]);
  EXPECT_EQ(write_native({}, 0, *back->workbook).value(), *text);

  // The same record text as the model file writes, nested one level deeper.
  std::string model;
  ASSERT_TRUE(tabulex_model::workbook::write_json(wb, model));
  const auto tables = [](const std::string& s) {
    const auto at = s.find("\"tables\": [");
    return s.substr(at, s.find("\"autofilter\"", at) - at);
  };
  std::string nested = tables(model);
  for (std::size_t at = nested.find('\n'); at != std::string::npos; at = nested.find('\n', at + 1)) {
    nested.insert(at + 1, "  ");
  }
  EXPECT_EQ(tables(*text), nested);
}

TEST(NativeSheetRecords, ABadRecordFailsTheDocument) {
  const std::string text = write_native({}, 0, book()).value();
  const struct {
    const char* from;
    const char* to;
    const char* message;
  } cases[] = {
      {"\"stop_if_true\": true", "\"stop_if_true\": 1", "invalid type: integer `1`, expected a boolean"},
      {"\"totals\": \"Sum\"", "\"totals\": \"sum\"", "unknown variant `sum`"},
      {"\"B5\": {", "\"B0\": {", "invalid cell reference `B0`"},
      {"\"title\": \"Range1\",", "", "missing field `title`"},
      {"\"AboveAverage\": false", "\"AboveAverage\": null", "invalid type: null, expected a boolean"},
  };
  for (const auto& c : cases) {
    std::string bad = text;
    const auto at = bad.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    bad.replace(at, std::string_view(c.from).size(), c.to);
    const auto got = read_native(bad);
    ASSERT_FALSE(got) << c.from;
    EXPECT_NE(got.error().find(c.message), std::string::npos) << got.error();
  }
}

}  // namespace
}  // namespace Velmic::doc
