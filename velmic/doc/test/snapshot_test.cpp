// Undo snapshots: cheap (the workbook and the bytes are shared, not copied),
// unaffected by later edits, and restored whole.
#include <gtest/gtest.h>

#include "tabulex/model/sheet.hpp"
#include "velmic/doc/document.hpp"

namespace Velmic::doc {
namespace {

TEST(Snapshot, SharesTheWorkbookAndBytes) {
  Document d = Document::empty();
  ASSERT_TRUE(d.insert_book(0, "Cartella1", {"S"}, 5, 5));
  d.blocks.push_back(WordBlock::make(Bytes(1000, 7), true));
  const Snapshot snap = d.snapshot();
  EXPECT_EQ(snap.wb.get(), d.workbook().get());
  EXPECT_EQ(std::get<WordBlock>(snap.blocks.back()).docx.get(), std::get<WordBlock>(d.blocks.back()).docx.get());
  EXPECT_EQ(std::get<WordBlock>(snap.blocks.back()).id, std::get<WordBlock>(d.blocks.back()).id);
}

TEST(Snapshot, RestoreBringsBackBlocksPagesAndWorkbook) {
  Document d = Document::empty();
  d.blocks.edit_as<Paragraph>(0, [](Paragraph& p) { p.text = "prima"; });
  const Snapshot snap = d.snapshot();
  const auto wb_before = d.workbook();

  ASSERT_TRUE(d.insert_book(0, "Cartella1", {"S"}, 5, 5));
  ASSERT_TRUE(d.add_page("Altra"));
  d.blocks.edit_as<Paragraph>(0, [](Paragraph& p) { p.text = "dopo"; });
  EXPECT_NE(d.workbook().get(), wb_before.get());  // copied on write
  EXPECT_TRUE(wb_before->sheets.empty());           // the snapshot's workbook is untouched

  d.restore(snap);
  EXPECT_EQ(d.pages.size(), 1u);
  EXPECT_EQ(d.active, 0u);
  ASSERT_EQ(d.blocks.size(), 1u);
  EXPECT_EQ(std::get<Paragraph>(d.blocks[0]).text, "prima");
  EXPECT_TRUE(d.sheet_names().empty());
  EXPECT_EQ(d.workbook().get(), wb_before.get());
}

TEST(Snapshot, DirectSheetWritesCopyASharedSheet) {
  Document d = Document::empty();
  ASSERT_TRUE(d.insert_book(0, "Cartella1", {"S"}, 5, 5));
  const Snapshot snap = d.snapshot();
  ASSERT_TRUE(d.sheet_mut("s", [](tabulex_model::sheet::Sheet&) {}));
  EXPECT_NE(d.workbook()->sheets[0].get(), snap.wb->sheets[0].get());
  EXPECT_FALSE(d.sheet_mut("missing", [](tabulex_model::sheet::Sheet&) {}));
}

}  // namespace
}  // namespace Velmic::doc
