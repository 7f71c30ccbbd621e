#include "velmic/app/app.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "velmic/app/print_file.hpp"
#include "velmic/app/test/fake_document.hpp"
#include "velmic/app/test/test_files.hpp"
#include "velmic/app/undo_list.hpp"
#include "velmic/i18n/tr.hpp"

namespace Velmic {
namespace {

namespace fs = std::filesystem;
using testing_support::FakeDocument;
using testing_support::FakeState;
using testing_support::read_text;

class AppTest : public ::testing::Test {
 protected:
  AppTest() : app(std::make_unique<FakeDocument>(state), settings::Settings{}) {}
  ~AppTest() override { i18n::ENGLISH = false; }

  void change(int value) {
    app.checkpoint();
    state.value = value;
  }

  FakeState state;
  App app;
};

TEST_F(AppTest, StartsEmptyAndUnchanged) {
  EXPECT_EQ(state.news, 1);
  EXPECT_FALSE(app.modified);
  EXPECT_EQ(app.title(), "Documento senza nome — Velmic");
  EXPECT_EQ(app.tab, 1);
  EXPECT_FLOAT_EQ(app.zoom, 1.0f);
}

TEST_F(AppTest, UndoKeepsTwoHundredStepsAndANewStepClearsRedo) {
  for (int i = 1; i <= 205; ++i) change(i);
  EXPECT_EQ(app.undo.size(), UNDO_LIMIT);
  EXPECT_TRUE(app.modified);
  EXPECT_EQ(app.title(), "• Documento senza nome — Velmic");
  app.undo_change();
  EXPECT_EQ(state.value, 204);
  app.undo_change();
  EXPECT_EQ(state.value, 203);
  EXPECT_EQ(app.redo.size(), 2u);
  app.redo_change();
  EXPECT_EQ(state.value, 204);
  EXPECT_EQ(app.redo.size(), 1u);
  change(7);
  EXPECT_TRUE(app.redo.empty());
  // The oldest steps were dropped: undoing everything stops at value 5.
  while (!app.undo.empty()) app.undo_change();
  EXPECT_EQ(state.value, 5);
  app.undo_change();
  EXPECT_EQ(app.status, "Nessuna modifica da annullare.");
}

TEST_F(AppTest, CheckpointEndsTheTypingRun) {
  app.typing_run = TypingRun{3, 1.0};
  app.checkpoint();
  EXPECT_FALSE(app.typing_run);
  std::deque<int> undo, redo{1, 2};
  for (int i = 0; i < 250; ++i) push_capped(undo, redo, i);
  EXPECT_EQ(undo.size(), 200u);
  EXPECT_EQ(undo.front(), 50);
  EXPECT_TRUE(redo.empty());
}

// The save prompt: every answer clears `pending`; the action runs after a
// successful save or at once on "Non salvare"; "Annulla" drops it.
TEST_F(AppTest, SavePromptStates) {
  struct Case {
    const char* what;
    bool has_path;
    bool save_ok;
    PromptAnswer answer;
    std::optional<fs::path> dialog;  // the save dialog's answer when asked
    bool action_ran;
    bool still_modified;
  };
  const Case cases[] = {
      {"save with a path", true, true, PromptAnswer::Save, std::nullopt, true, false},
      {"save fails", true, false, PromptAnswer::Save, std::nullopt, false, true},
      {"save asks for a file", false, true, PromptAnswer::Save, fs::path("/tmp/a.quorv.json"), true, false},
      {"save dialog cancelled", false, true, PromptAnswer::Save, std::nullopt, false, true},
      {"save as fails", false, false, PromptAnswer::Save, fs::path("/tmp/a.quorv.json"), false, true},
      {"don't save", true, true, PromptAnswer::DontSave, std::nullopt, true, false},
      {"cancel", true, true, PromptAnswer::Cancel, std::nullopt, false, true},
  };
  for (const Case& c : cases) {
    FakeState s;
    App a(std::make_unique<FakeDocument>(s), settings::Settings{});
    if (c.has_path) a.path = "/tmp/doc.quorv.json";
    s.save_ok = c.save_ok;
    a.checkpoint();
    s.value = 42;
    a.request(PendingAction::make_new());
    ASSERT_TRUE(a.pending) << c.what;
    EXPECT_EQ(s.value, 42) << c.what << ": nothing happens before the answer";
    a.answer_prompt(c.answer);
    EXPECT_FALSE(a.pending) << c.what;
    if (a.file_request) a.file_chosen(c.dialog);
    EXPECT_EQ(s.news == 2, c.action_ran) << c.what;
    EXPECT_EQ(a.modified, c.still_modified) << c.what;
  }
}

TEST_F(AppTest, ActionsRunAtOnceWhenUnchanged) {
  app.request(PendingAction::make_new());
  EXPECT_FALSE(app.pending);
  EXPECT_EQ(state.news, 2);
  EXPECT_EQ(app.status, "Nuovo documento.");
  app.request(PendingAction::sample(6));
  EXPECT_EQ(state.value, 1006);
  EXPECT_FALSE(app.path);
}

TEST_F(AppTest, CloseWithChangesWaitsForThePrompt) {
  EXPECT_TRUE(app.request_close());
  change(1);
  EXPECT_FALSE(app.request_close());
  EXPECT_EQ(app.pending, PendingAction::quit());
  app.answer_prompt(PromptAnswer::DontSave);
  EXPECT_TRUE(app.quit);
  EXPECT_TRUE(app.request_close());
}

TEST_F(AppTest, OpenSetsThePathOnlyForNativeFiles) {
  struct Case {
    const char* file;
    bool sets_path;
  };
  const Case cases[] = {{"/d/a.quorv.json", true}, {"/d/b.JSON", true}, {"/d/c.docx", false}, {"/d/d.xlsx", false}};
  for (const Case& c : cases) {
    app.path = "/previous.quorv.json";
    change(1);
    app.open_path(c.file);
    EXPECT_EQ(app.path.has_value(), c.sets_path) << c.file;
    EXPECT_FALSE(app.modified);
    EXPECT_TRUE(app.undo.empty());
    EXPECT_EQ(app.status, std::string("Aperto ") + c.file);
    EXPECT_EQ(app.settings.recent.front(), c.file);
  }
  state.open_ok = false;
  app.path = "/keep.quorv.json";
  i18n::ENGLISH = true;
  app.open_path("/x.json");
  EXPECT_EQ(app.status, "Cannot open /x.json: broken file");
  EXPECT_EQ(app.path, fs::path("/keep.quorv.json"));
}

TEST_F(AppTest, SaveAndSaveAs) {
  change(1);
  app.save();
  ASSERT_TRUE(app.file_request);
  EXPECT_EQ(app.file_request->proposed_name, "documento.quorv.json");
  EXPECT_EQ(app.file_request->filters.at(0).name, "Documento Velmic");
  app.file_chosen(fs::path("/tmp/x.quorv.json"));
  EXPECT_EQ(state.saved, std::vector<std::string>{"/tmp/x.quorv.json"});
  EXPECT_FALSE(app.modified);
  EXPECT_EQ(app.status, "Salvato in /tmp/x.quorv.json");
  EXPECT_EQ(app.title(), "x.quorv.json — Velmic");
  change(2);
  state.save_ok = false;
  app.save();
  EXPECT_FALSE(app.file_request);
  EXPECT_EQ(app.status, "Salvataggio non riuscito: disk full");
  EXPECT_TRUE(app.modified);
}

TEST_F(AppTest, ExportProposesTheFileStem) {
  struct Case {
    const char* kind;
    std::optional<fs::path> path;
    const char* proposed;
    const char* filter;
  };
  const Case cases[] = {
      {"docx", std::nullopt, "documento.docx", "Documento di Word"},
      {"docx-page", fs::path("/d/ordine.quorv.json"), "ordine.docx", "Documento di Word"},
      {"xlsx", fs::path("/d/conti.json"), "conti.xlsx", "Cartella di Excel"},
      {"html", std::nullopt, "documento.html", "Pagina web (si apre con Word)"},
      {"pdf", std::nullopt, "documento.pdf", "PDF (solo i fogli)"},
  };
  for (const Case& c : cases) {
    app.path = c.path;
    app.export_as(c.kind);
    ASSERT_TRUE(app.file_request) << c.kind;
    EXPECT_EQ(app.file_request->proposed_name, c.proposed);
    EXPECT_EQ(app.file_request->filters.at(0).name, c.filter);
    app.file_chosen(fs::path("/tmp/out"));
    EXPECT_EQ(app.status, "Esportato in /tmp/out");
  }
  EXPECT_EQ(state.exported.size(), 5u);
  app.export_as("odt");
  EXPECT_FALSE(app.file_request);
}

// The page goes to a new private file each time; a link planted at the name
// earlier versions wrote through is never followed.
TEST_F(AppTest, PrintWritesThePageWithTheScript) {
  testing_support::TempFolder folder;
  const fs::path letter = folder.path / "lettera.txt";
  std::ofstream(letter) << "the user's letter";
  fs::create_symlink(letter, folder.path / "velmic-stampa.html");
  app.print_folder = folder.path;
  std::vector<std::string> opened;
  set_open_file_handler([&](std::string_view target) { opened.emplace_back(target); });
  app.print();
  app.print();
  set_open_file_handler(nullptr);
  EXPECT_EQ(app.status, "Documento aperto nel browser per la stampa.");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[0], opened[1]);
  for (const std::string& file : opened) {
    EXPECT_EQ(fs::path(file).parent_path(), folder.path);
    EXPECT_TRUE(is_print_file_name(fs::path(file).filename().string())) << file;
    EXPECT_EQ(read_text(file), "<html><body>x<script>window.onload=()=>window.print()</script></body></html>");
  }
  EXPECT_EQ(read_text(letter), "the user's letter");
  state.html.reset();
  app.print();
  EXPECT_EQ(app.status, "Stampa non riuscita: no html");
  state.html = "<p>x</p>";
  app.print_folder = folder.path / "missing";
  app.print();
  EXPECT_EQ(app.status, "Stampa non riuscita: No such file or directory");
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(AppTest, LanguageSwitch) {
  app.set_lang(formula_it::Lang::It);
  EXPECT_EQ(app.status, "");
  app.editing = true;
  app.set_lang(formula_it::Lang::En);
  EXPECT_TRUE(i18n::en());
  EXPECT_FALSE(app.editing);
  EXPECT_EQ(app.settings.formula_lang, formula_it::Lang::En);
  EXPECT_EQ(app.status, "Interface and formulas in English.");
  app.set_lang(formula_it::Lang::It);
  EXPECT_FALSE(i18n::en());
  EXPECT_EQ(app.status, "Interfaccia e formule in italiano.");
}

TEST_F(AppTest, RecentPicksOpenTheEntry) {
  app.settings.recent = {"/a.json", "/b.json"};
  app.request(PendingAction::recent(1));
  EXPECT_EQ(app.path, fs::path("/b.json"));
  EXPECT_EQ(app.settings.recent, (std::vector<std::string>{"/b.json", "/a.json"}));
  app.request(PendingAction::recent(7));
  EXPECT_EQ(app.path, fs::path("/b.json"));
}

}  // namespace
}  // namespace Velmic
