// The shell over the real compound document: native files open and save
// through the App's own flows and come back equal, damaged or foreign files
// leave the document and its path as they were, and undo restores whole
// documents.
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "velmic/app/app.hpp"
#include "velmic/app/title.hpp"
#include "velmic/doc/document.hpp"

namespace Velmic {
namespace {

namespace fs = std::filesystem;

// Two pages, the second holding a workbook block with two sheets.
doc::Document two_pages() {
  doc::Document d = doc::Document::empty();
  d.blocks.set(0, doc::Paragraph::make("Prima pagina"));
  EXPECT_TRUE(d.add_page("Conti"));
  EXPECT_TRUE(d.insert_book(1, "Cartella1", {"Vendite", "Costi"}, 12, 6));
  d.switch_page(0);
  return d;
}

void expect_same_document(const doc::Document& a, const doc::Document& b) {
  const auto pa = a.full_pages();
  const auto pb = b.full_pages();
  ASSERT_EQ(pa.size(), pb.size());
  for (size_t i = 0; i < pa.size(); ++i) EXPECT_TRUE(doc::same_content(pa[i], pb[i])) << pa[i].name;
  EXPECT_EQ(a.active, b.active);
  EXPECT_EQ(a.sheet_names(), b.sheet_names());
}

void write_text(const fs::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

class CompoundDocumentTest : public ::testing::Test {
 protected:
  CompoundDocumentTest() : app(make_document(), settings::Settings{}) {
    dir = fs::temp_directory_path() / ("velmic-app-doc-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    source = dir / "conti.quorv.json";
    EXPECT_TRUE(original.save(source));
  }
  ~CompoundDocumentTest() override { fs::remove_all(dir); }

  fs::path dir;
  fs::path source;
  doc::Document original = two_pages();
  App app;
};

TEST_F(CompoundDocumentTest, StartsWithOneEmptyPage) {
  EXPECT_EQ(app.doc().page_names(), std::vector<std::string>{"Documento1"});
  EXPECT_EQ(app.doc().active_page(), 0u);
  EXPECT_FALSE(app.modified);
}

TEST_F(CompoundDocumentTest, OpenThenSaveAsRoundTrips) {
  app.open_path(source);
  EXPECT_EQ(app.status, "Aperto " + source.string());
  EXPECT_EQ(app.path, source);
  EXPECT_FALSE(app.modified);
  EXPECT_EQ(app.doc().page_names(), (std::vector<std::string>{"Documento1", "Conti"}));

  app.checkpoint();
  app.save_as();
  const fs::path copy = dir / "copia.json";
  app.file_chosen(copy);
  EXPECT_EQ(app.status, "Salvato in " + copy.string());
  EXPECT_EQ(app.path, copy);
  EXPECT_FALSE(app.modified);
  EXPECT_EQ(app.title(), window_title(false, copy));

  auto reread = doc::Document::open(copy);
  ASSERT_TRUE(reread) << reread.error().text();
  expect_same_document(*reread, original);
}

TEST_F(CompoundDocumentTest, SaveWritesToTheOpenedFile) {
  app.open_path(source);
  app.doc().switch_page(1);
  app.checkpoint();
  app.save();
  EXPECT_EQ(app.status, "Salvato in " + source.string());
  EXPECT_FALSE(app.file_request);
  auto reread = doc::Document::open(source);
  ASSERT_TRUE(reread) << reread.error().text();
  EXPECT_EQ(reread->active, 1u);
}

TEST_F(CompoundDocumentTest, FailedSaveKeepsPathChangesAndOldFile) {
  app.open_path(source);
  app.checkpoint();
  app.save_as();
  app.file_chosen(dir / "manca" / "x.quorv.json");
  EXPECT_TRUE(app.status.starts_with("Salvataggio non riuscito: ")) << app.status;
  EXPECT_EQ(app.path, source);
  EXPECT_TRUE(app.modified);
  auto reread = doc::Document::open(source);
  ASSERT_TRUE(reread) << reread.error().text();
  expect_same_document(*reread, original);
}

TEST_F(CompoundDocumentTest, BadFilesLeaveTheDocumentAsItWas) {
  struct Case {
    const char* name;
    const char* file;
    std::string_view text;
    const char* reason;  // the status after the file name; empty: any reason
  };
  const Case cases[] = {
      {"truncated", "rotto.quorv.json", R"({"pages": [)", ""},
      {"wrong type", "tipo.json", R"({"pages": 3, "active": 0, "workbook": {}})", ""},
      {"missing", "assente.json", "", ""},
      {"word file", "lettera.docx", "PK", "questo tipo di file non si può ancora aprire in questa versione"},
  };
  app.open_path(source);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / c.file;
    if (std::string_view(c.name) != "missing") write_text(file, c.text);
    app.open_path(file);
    const std::string prefix = "Impossibile aprire " + file.string() + ": ";
    EXPECT_TRUE(app.status.starts_with(prefix)) << app.status;
    EXPECT_GT(app.status.size(), prefix.size());
    if (*c.reason) {
      EXPECT_EQ(app.status, prefix + c.reason);
    }
    EXPECT_EQ(app.path, source);
    EXPECT_EQ(app.doc().page_names(), (std::vector<std::string>{"Documento1", "Conti"}));
  }
}

TEST_F(CompoundDocumentTest, UndoRestoresWholeDocuments) {
  app.checkpoint();
  ASSERT_TRUE(app.doc().open(source));
  app.doc().switch_page(1);
  app.undo_change();
  EXPECT_EQ(app.doc().page_names(), std::vector<std::string>{"Documento1"});
  EXPECT_EQ(app.doc().active_page(), 0u);
  app.redo_change();
  EXPECT_EQ(app.doc().page_names(), (std::vector<std::string>{"Documento1", "Conti"}));
  EXPECT_EQ(app.doc().active_page(), 1u);
  app.request(PendingAction::make_new());
  ASSERT_TRUE(app.pending);
  app.answer_prompt(PromptAnswer::DontSave);
  EXPECT_EQ(app.doc().page_names(), std::vector<std::string>{"Documento1"});
  EXPECT_FALSE(app.modified);
}

TEST_F(CompoundDocumentTest, MissingPartsAnswerAMessage) {
  app.request(PendingAction::sample(1));
  EXPECT_EQ(app.status, "gli esempi non sono ancora disponibili in questa versione");
  app.print();
  EXPECT_EQ(app.status, "Stampa non riuscita: la stampa non è ancora disponibile in questa versione");
  app.export_as("xlsx");
  app.file_chosen(dir / "x.xlsx");
  EXPECT_EQ(app.status, "Esportazione non riuscita: questa esportazione non è ancora disponibile in questa versione");
}

}  // namespace
}  // namespace Velmic
