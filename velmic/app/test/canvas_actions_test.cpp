// The page canvas's operations over the real compound document: each change
// is one undo step, a refused change leaves no step and shows the document's
// reason, and the messages come in both interface languages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "velmic/app/app.hpp"
#include "velmic/doc/document.hpp"
#include "velmic/i18n/tr.hpp"

namespace Velmic {
namespace {

class CanvasActions : public ::testing::Test {
 protected:
  CanvasActions() : app(make_document(), settings::Settings{}) {}
  ~CanvasActions() override { i18n::ENGLISH = false; }
  doc::Document& d() { return *app.document(); }
  std::vector<std::string> page_names() { return app.doc().page_names(); }
  // A page holding a paragraph, a workbook block with sheets A and B, and a paragraph.
  void with_book() {
    ASSERT_TRUE(d().insert_book(1, "Conti", {"A", "B"}, 5, 4));
    d().blocks.insert(2, doc::Paragraph::make("dopo"));
  }
  App app;
};

TEST_F(CanvasActions, NewPageOpensItsNameEditAndUndoes) {
  app.run(PageTab{PageVerb::New, 0});
  EXPECT_EQ(page_names(), (std::vector<std::string>{"Documento1", "Documento2"}));
  EXPECT_EQ(d().active, 1u);
  ASSERT_TRUE(app.page_rename);
  EXPECT_EQ(app.page_rename->text, "Documento2");
  EXPECT_TRUE(app.focus_request);
  EXPECT_EQ(app.status, "Pagina Documento2 aggiunta: scrivi il nome e premi Invio.");
  EXPECT_EQ(app.undo.size(), 1u);
  // Enter on the proposed name changes nothing and takes no step.
  app.run(PageRenameDone{1, "Documento2", false});
  EXPECT_FALSE(app.page_rename);
  EXPECT_EQ(app.undo.size(), 1u);
  ASSERT_TRUE(app.para_focus);
  app.undo_change();
  EXPECT_EQ(page_names(), std::vector<std::string>{"Documento1"});
}

TEST_F(CanvasActions, RenamesTrimAndRefusalsLeaveNoStep) {
  app.run(PageTab{PageVerb::New, 0});
  app.undo.clear();
  app.run(PageRenameDone{1, "  Conti  ", false});
  EXPECT_EQ(page_names()[1], "Conti");
  EXPECT_EQ(app.undo.size(), 1u);
  app.run(PageRenameDone{1, "   ", false});
  EXPECT_EQ(app.status, "Il nome della pagina non può essere vuoto.");
  app.run(PageRenameDone{1, "documento1", false});
  EXPECT_EQ(page_names()[1], "Conti");
  EXPECT_EQ(app.undo.size(), 1u);
  app.run(PageRenameDone{1, "Altro", true});  // Escape
  EXPECT_EQ(page_names()[1], "Conti");
  EXPECT_EQ(app.undo.size(), 1u);
  i18n::ENGLISH = true;
  app.run(PageRenameDone{1, "DOCUMENTO1", false});
  EXPECT_EQ(app.status, "A page called DOCUMENTO1 already exists.");
}

TEST_F(CanvasActions, MovingAndDeletingPages) {
  app.run(PageTab{PageVerb::New, 0});
  app.run(PageTab{PageVerb::New, 1});  // Documento1, Documento2, Documento3 (active)
  app.undo.clear();
  app.run(PageTab{PageVerb::Left, 2});
  EXPECT_EQ(page_names(), (std::vector<std::string>{"Documento1", "Documento3", "Documento2"}));
  EXPECT_EQ(d().active, 1u);            // the same page stays active
  app.run(PageTab{PageVerb::Left, 0});  // nothing moves, the step stays
  EXPECT_EQ(app.undo.size(), 2u);
  app.run(PageTab{PageVerb::Delete, 1});
  EXPECT_EQ(page_names(), (std::vector<std::string>{"Documento1", "Documento2"}));
  EXPECT_EQ(d().active, 0u);
  EXPECT_EQ(app.status, "Pagina Documento3 eliminata con le sue cartelle.");
  app.run(PageTab{PageVerb::Delete, 1});
  app.undo.clear();
  i18n::ENGLISH = true;
  app.run(PageTab{PageVerb::Delete, 0});
  EXPECT_EQ(app.undo.size(), 0u);
  EXPECT_EQ(app.status, i18n::tr("Il documento deve avere almeno una pagina."));
}

TEST_F(CanvasActions, SwitchingPagesClearsThePageState) {
  app.run(PageTab{PageVerb::New, 0});
  app.sel = Sel{"X", {0, 0}, {0, 0}};
  app.cur_block = 3;
  app.run(PageTab{PageVerb::Show, 0});
  EXPECT_EQ(d().active, 0u);
  EXPECT_FALSE(app.sel);
  EXPECT_EQ(app.cur_block, 0u);
  EXPECT_EQ(app.status, "Pagina Documento1.");
  app.status = "x";
  app.run(PageTab{PageVerb::Show, 0});
  EXPECT_EQ(app.status, "x");
}

TEST_F(CanvasActions, BlockToolbarMovesAndDeletes) {
  with_book();
  app.undo.clear();
  app.run(BlockTool{0, BlockAct::Up});
  EXPECT_EQ(app.undo.size(), 1u);
  EXPECT_EQ(app.cur_block, 0u);
  app.run(BlockTool{1, BlockAct::Down});
  EXPECT_TRUE(std::holds_alternative<doc::Book>(d().blocks[2]));
  EXPECT_EQ(app.cur_block, 2u);
  app.run(BlockTool{2, BlockAct::Down});  // the last block: nothing moves
  EXPECT_TRUE(std::holds_alternative<doc::Book>(d().blocks[2]));
  EXPECT_EQ(app.cur_block, 2u);
  app.sel = Sel{"B", {0, 0}, {0, 0}};
  app.run(BlockTool{2, BlockAct::Delete});
  EXPECT_FALSE(app.sel);
  EXPECT_TRUE(d().sheet_names().empty());
  EXPECT_EQ(app.cur_block, 1u);
  app.undo_change();
  EXPECT_EQ(d().sheet_names(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(CanvasActions, InsertingAWorkbook) {
  app.new_sheet_name = " ";
  app.run(InsertSheet{});
  EXPECT_EQ(app.status, "Il nome non può essere vuoto.");
  EXPECT_TRUE(app.undo.empty());
  app.new_sheet_name = "a b";
  app.run(InsertSheet{});
  EXPECT_EQ(app.status, "Il nome non può contenere spazi.");
  app.new_sheet_name = "Dati";
  app.new_book_rows = 0;
  app.new_book_cols = 40;
  app.run(InsertSheet{});
  ASSERT_EQ(d().blocks.size(), 3u);  // an empty paragraph follows the new block
  const auto& book = std::get<doc::Book>(d().blocks[1]);
  EXPECT_EQ(book.sheets[0].rows, 1u);
  EXPECT_EQ(book.sheets[0].cols, 26u);
  EXPECT_EQ(book.title, "Cartella1");
  EXPECT_EQ(app.sel, (Sel{"Dati", {0, 0}, {0, 0}}));
  EXPECT_EQ(app.status,
            "Cartella inserita con il foglio Dati. Con + sotto la griglia aggiungi altri fogli; nelle formule usa "
            "Dati!A1.");
  EXPECT_EQ(app.new_sheet_name, "Foglio1");
  EXPECT_EQ(app.new_book_title, "Cartella2");
  EXPECT_EQ(app.undo.size(), 1u);
}

TEST_F(CanvasActions, SheetTabs) {
  with_book();
  app.run(SheetTab{1, SheetVerb::Show, 1});
  EXPECT_EQ(std::get<doc::Book>(d().blocks[1]).active, 1u);
  EXPECT_EQ(app.sel, (Sel{"B", {0, 0}, {0, 0}}));
  EXPECT_EQ(app.cur_block, 1u);
  app.undo.clear();
  app.run(SheetTab{1, SheetVerb::New, 0});
  EXPECT_EQ(app.status, "Foglio Foglio1 aggiunto. Dagli altri fogli citalo con Foglio1!A1.");
  const auto& book = std::get<doc::Book>(d().blocks[1]);
  EXPECT_EQ(book.sheets[2].rows, 5u);
  EXPECT_EQ(app.undo.size(), 1u);
  // Rename: an unchanged name or Escape takes no step; a blank inside is refused.
  app.run(SheetTab{1, SheetVerb::Rename, 0});
  ASSERT_TRUE(app.sheet_rename);
  EXPECT_EQ(app.sheet_rename->text, "A");
  app.run(SheetRenameDone{"A", " A ", false});
  app.run(SheetRenameDone{"A", "Z", true});
  EXPECT_EQ(app.undo.size(), 1u);
  app.run(SheetRenameDone{"A", "a b", false});
  EXPECT_EQ(app.status, "Il nome non può contenere spazi.");
  EXPECT_EQ(app.undo.size(), 1u);
  app.sel = Sel{"A", {1, 1}, {1, 1}};
  app.run(SheetRenameDone{"A", " Entrate ", false});
  if (d().sheet_index("Entrate")) {
    EXPECT_EQ(app.sel->sheet, "Entrate");
    EXPECT_EQ(app.status, "Foglio rinominato: le formule ora usano Entrate!");
    EXPECT_EQ(app.undo.size(), 2u);
  } else {  // an engine without the rename command refuses it: no step
    EXPECT_EQ(app.sel->sheet, "A");
    EXPECT_EQ(app.undo.size(), 1u);
  }
  app.run(SheetTab{1, SheetVerb::Delete, 0});
  EXPECT_FALSE(app.sel);
  i18n::ENGLISH = true;
  app.run(SheetTab{1, SheetVerb::Delete, 1});
  EXPECT_EQ(app.status, "Sheet Foglio1 deleted. Formulas that referenced it show #REF!.");
  const size_t steps = app.undo.size();
  app.run(SheetTab{1, SheetVerb::Delete, 0});  // the last view of the book
  EXPECT_EQ(app.undo.size(), steps);
}

TEST_F(CanvasActions, ShowingAnotherSheetWhileTypingAFormula) {
  with_book();
  app.sel = Sel{"A", {2, 2}, {2, 2}};
  app.editing = true;
  app.edit_buf = "=SOMMA(";
  app.run(SheetTab{1, SheetVerb::Show, 1});
  EXPECT_TRUE(app.editing);
  EXPECT_EQ(app.sel->sheet, "A");
  EXPECT_TRUE(app.focus_formula_bar);
  EXPECT_EQ(app.status, "Clicca una cella di B per citarla nella formula, poi premi Invio.");
}

TEST_F(CanvasActions, TitleAndSize) {
  with_book();
  app.run(TitleEditOpen{1});
  ASSERT_TRUE(app.title_edit);
  app.run(TitleEditDone{1, "   ", false});
  EXPECT_EQ(std::get<doc::Book>(d().blocks[1]).title, "Conti");
  EXPECT_TRUE(app.undo.empty());
  app.run(TitleEditDone{1, "Conti", false});  // unchanged still takes a step
  EXPECT_EQ(app.undo.size(), 1u);
  app.run(ResizeView{1, 1, 0});
  EXPECT_EQ(std::get<doc::Book>(d().blocks[1]).sheets[0].rows, 6u);
  app.run(ResizeView{1, 0, 22});
  app.run(ResizeView{1, 0, 1});  // 26 columns at most from the band
  EXPECT_EQ(std::get<doc::Book>(d().blocks[1]).sheets[0].cols, 26u);
  d().blocks.edit_as<doc::Book>(1, [](doc::Book& b) { b.sheets[0].rows = doc::VIEW_MAX_ROWS; });
  app.run(ResizeView{1, 1, 0});
  EXPECT_EQ(std::get<doc::Book>(d().blocks[1]).sheets[0].rows, doc::VIEW_MAX_ROWS);
  EXPECT_EQ(app.status, "Un foglio mostra al massimo 100000 righe e 1000 colonne.");
}

TEST_F(CanvasActions, RestoreAndLanguageReloadTheEditText) {
  app.checkpoint();  // a document without sheets
  with_book();
  ASSERT_TRUE(d().set_input("A", {0, 0}, "1.5"));
  app.run(SelectCell{1, "A", 0, 0});
  EXPECT_EQ(app.edit_buf, "1,5");
  app.set_lang(formula_it::Lang::En);
  EXPECT_EQ(app.edit_buf, "1.5");
  app.set_lang(formula_it::Lang::It);
  app.checkpoint();
  ASSERT_TRUE(d().set_input("A", {0, 0}, "2.5"));
  app.undo_change();
  EXPECT_EQ(app.edit_buf, "1,5");  // reloaded from the restored cell
  app.cur_block = 2;
  app.undo_change();
  EXPECT_FALSE(app.sel);  // sheet A is gone
  EXPECT_EQ(app.cur_block, 0u);
}

TEST_F(CanvasActions, OpeningAFileWithAnOversizedViewSaysSo) {
  with_book();
  d().blocks.edit_as<doc::Book>(1, [](doc::Book& b) { b.sheets[0].rows = 2'000'000; });
  const auto file = std::filesystem::temp_directory_path() / ("velmic-capped-" + std::to_string(::getpid()) + ".json");
  ASSERT_TRUE(d().save(file));
  app.open_path(file);
  std::filesystem::remove(file);
  EXPECT_EQ(std::get<doc::Book>(d().blocks[1]).sheets[0].rows, doc::VIEW_MAX_ROWS);
  EXPECT_NE(app.status.find("al massimo 100000 righe"), std::string::npos) << app.status;
}

TEST_F(CanvasActions, WritingBesideAWorkbook) {
  with_book();
  app.run(WriteBeside{1});
  ASSERT_TRUE(std::holds_alternative<doc::Paragraph>(d().blocks[2]));
  EXPECT_EQ(std::get<doc::Paragraph>(d().blocks[2]).id, app.para_focus->paragraph);
  EXPECT_EQ(app.undo.size(), 1u);
}

}  // namespace
}  // namespace Velmic
