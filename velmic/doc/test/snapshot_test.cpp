// Undo snapshots: cheap (the workbook and the bytes are shared, not copied),
// unaffected by later edits, and restored whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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
  EXPECT_TRUE(wb_before->sheets.empty());          // the snapshot's workbook is untouched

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

namespace Velmic::doc {
namespace {

using tabulex_core::addr::RangeRef;

// Three pages: the first with 150 paragraphs (several chunks), a workbook
// block whose sheet holds a formula, and a figure; a second page with its own
// workbook; a third with text only.
Document rich_document() {
  Document d = Document::empty();
  d.blocks.clear();
  for (int i = 0; i < 150; ++i) d.blocks.push_back(Paragraph::make("Paragrafo numero " + std::to_string(i)));
  EXPECT_TRUE(d.insert_book(20, "Cartella1", {"Vendite", "Costi"}, 10, 5));
  EXPECT_TRUE(d.set_input("Vendite", {0, 0}, "2"));
  EXPECT_TRUE(d.set_input("Vendite", {0, 1}, "=A1*3"));
  d.blocks.insert(30, Figure::make(fig::Icon{"star", {1, 2, 3}}, 24, 24));
  EXPECT_TRUE(d.add_page("Seconda"));
  EXPECT_TRUE(d.insert_book(1, "Cartella2", {"Altro"}, 5, 5));
  EXPECT_TRUE(d.add_page("Terza"));
  d.blocks.push_back(Paragraph::make("fine"));
  d.switch_page(0);
  return d;
}

// Every block object of every page.
std::vector<const Block*> block_objects(const BlockList& working, const std::vector<Page>& pages, std::size_t active) {
  std::vector<const Block*> out;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const BlockList& list = p == active ? working : pages[p].blocks;
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(list.ref(i).get());
  }
  return out;
}

std::vector<std::uint64_t> block_ids(const Document& d) {
  std::vector<std::uint64_t> out;
  for (const Block* b : d.all_blocks()) {
    std::visit(
        [&](const auto& x) {
          if constexpr (requires { x.id; }) out.push_back(x.id);
        },
        *b);
  }
  return out;
}

std::size_t count_missing(const std::vector<const Block*>& from, const std::vector<const Block*>& in) {
  return static_cast<std::size_t>(std::count_if(
      from.begin(), from.end(), [&](const Block* b) { return std::find(in.begin(), in.end(), b) == in.end(); }));
}

double b1_of_vendite(const Document& d) { return d.wb().sheets[*d.sheet_index("Vendite")]->value(0, 1).as_number(); }

struct EditCase {
  const char* name;
  std::function<void(Document&)> edit;
  std::size_t made;     // blocks the edit made
  std::size_t dropped;  // blocks of the snapshot the document no longer holds
};

const std::vector<EditCase>& edit_cases() {
  static const std::vector<EditCase> cases = {
      {"type a character",
       [](Document& d) {
         d.blocks.edit_as<Paragraph>(100, [](Paragraph& p) { p.replace_range(p.char_count(), p.char_count(), "x"); });
       },
       1, 1},
      {"bold a word",
       [](Document& d) {
         CharFmt bold;
         bold.bold = true;
         d.blocks.edit_as<Paragraph>(3, [&](Paragraph& p) { p.set_fmt(0, 9, bold); });
       },
       1, 1},
      {"paragraph kind and look",
       [](Document& d) {
         d.blocks.edit_as<Paragraph>(70, [](Paragraph& p) {
           p.kind = ParaKind::Heading1;
           p.look.shade = 0xEEEEEE;
         });
       },
       1, 1},
      {"split a paragraph",
       [](Document& d) {
         Paragraph tail;
         d.blocks.edit_as<Paragraph>(5, [&](Paragraph& p) { tail = p.split_off(4); });
         d.blocks.insert(6, std::move(tail));
       },
       2, 1},
      {"join two paragraphs",
       [](Document& d) {
         const Paragraph next = std::get<Paragraph>(d.blocks[8]);
         d.blocks.edit_as<Paragraph>(7, [&](Paragraph& p) { p.append(next); });
         d.blocks.erase(8);
       },
       1, 2},
      {"insert a page break", [](Document& d) { d.blocks.insert(50, PageBreak{}); }, 1, 0},
      {"remove a figure", [](Document& d) { d.remove_block(30); }, 0, 1},
      {"remove a workbook block", [](Document& d) { d.remove_block(20); }, 0, 1},
      {"add a page", [](Document& d) { ASSERT_TRUE(d.add_page("Nuova")); }, 1, 0},
      {"switch page", [](Document& d) { d.switch_page(2); }, 0, 0},
      {"rename a page", [](Document& d) { ASSERT_TRUE(d.rename_page(1, "Altra")); }, 0, 0},
      {"remove a page", [](Document& d) { ASSERT_TRUE(d.remove_page(1)); }, 0, 2},
      {"type in a cell",
       [](Document& d) {
         ASSERT_TRUE(d.set_input("Vendite", {0, 0}, "5"));
       },
       0, 0},
      {"write a sheet directly",
       [](Document& d) {
         ASSERT_TRUE(d.sheet_mut("Costi", [](tabulex_model::sheet::Sheet& s) {
           s.set_value(3, 3, tabulex_core::value::Value::number(1));
         }));
       },
       0, 0},
      {"insert a workbook", [](Document& d) { ASSERT_TRUE(d.insert_book(0, "Cartella3", {"Nuovo"}, 5, 5)); }, 1, 0},
      {"add a sheet", [](Document& d) { ASSERT_TRUE(d.add_sheet(20, "Nuovo")); }, 1, 1},
      {"retitle a workbook block and wrap text",
       [](Document& d) {
         d.blocks.edit_as<Book>(20, [](Book& b) {
           b.title = "Conti";
           b.wrap = Wrap::TextRight;
         });
       },
       1, 1},
      {"remove a sheet", [](Document& d) { ASSERT_TRUE(d.remove_sheet("Costi")); }, 1, 1},
      {"move a sheet", [](Document& d) { d.move_sheet("Vendite", 1); }, 1, 1},
      {"set a control", [](Document& d) { d.set_control("Costi", *RangeRef::parse("A1:A3"), control::Check{}); }, 1, 1},
  };
  return cases;
}

TEST(Snapshot, SharesEveryBlockAnEditDidNotTouch) {
  for (const auto& c : edit_cases()) {
    Document d = rich_document();
    const Snapshot snap = d.snapshot();
    c.edit(d);
    const auto before = block_objects(snap.blocks, snap.pages, snap.active);
    const auto after = block_objects(d.blocks, d.pages, d.active);
    EXPECT_EQ(count_missing(after, before), c.made) << c.name;
    EXPECT_EQ(count_missing(before, after), c.dropped) << c.name;
  }
}

TEST(Snapshot, RestoreGivesBackTheDocumentExactly) {
  for (const auto& c : edit_cases()) {
    Document d = rich_document();
    const std::string bytes = d.to_bytes().value();
    const auto ids = block_ids(d);
    const auto active = d.active;
    const auto wb = d.workbook();
    const Snapshot snap = d.snapshot();
    c.edit(d);
    EXPECT_TRUE(d.to_bytes().value() != bytes || d.active != active) << c.name << ": the edit changed nothing";
    d.restore(snap);
    EXPECT_EQ(d.to_bytes().value(), bytes) << c.name;
    EXPECT_EQ(block_ids(d), ids) << c.name;
    EXPECT_EQ(d.active, active) << c.name;
    EXPECT_EQ(d.workbook(), wb) << c.name;
    // The calculation state is the restored workbook's.
    ASSERT_TRUE(d.set_input("Vendite", {0, 0}, "7")) << c.name;
    EXPECT_EQ(b1_of_vendite(d), 21.0) << c.name;
  }
}

}  // namespace
}  // namespace Velmic::doc
