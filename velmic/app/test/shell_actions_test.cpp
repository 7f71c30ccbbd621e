#include "velmic/app/shell_actions.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "velmic/app/app.hpp"
#include "velmic/app/test/fake_document.hpp"
#include "velmic/i18n/tr.hpp"

namespace Velmic {
namespace {

using testing_support::FakeDocument;
using testing_support::FakeState;

struct Lang {
  explicit Lang(bool english) { i18n::ENGLISH = english; }
  ~Lang() { i18n::ENGLISH = false; }
};

// A menu as a line of text: entries with their keys, "---" for separators,
// submenus in brackets, "(off)" and "(on)" for greyed and checked entries.
std::string menu_listing(const App& app, Menu menu) {
  std::string text;
  for (const MenuEntry& entry : menu_entries(menu)) {
    if (!text.empty() && entry.kind != MenuEntry::Kind::EndSubmenu) text += " | ";
    switch (entry.kind) {
      case MenuEntry::Kind::Separator: text += "---"; break;
      case MenuEntry::Kind::BeginSubmenu: text += std::string(submenu_label(entry.submenu).text()) + " ["; break;
      case MenuEntry::Kind::EndSubmenu: text += "]"; break;
      case MenuEntry::Kind::Action: {
        const ShellAction& a = *entry.action;
        text += a.label.text();
        if (a.key.key != Key::None) text += " " + shortcut_text(a.key);
        if (a.available && a.available(app)) text += " (off)";
        if (a.checked && a.checked(app)) text += " (on)";
        break;
      }
    }
  }
  return text;
}

class ShellActionsTest : public ::testing::Test {
 protected:
  ShellActionsTest() : app(std::make_unique<FakeDocument>(state), settings::Settings{}) {}
  ~ShellActionsTest() override { i18n::ENGLISH = false; }

  FakeState state;
  App app;
};

// The menu row as it has always read, in both languages.
TEST_F(ShellActionsTest, MenusListTheirEntries) {
  struct Case {
    Menu menu;
    const char* italian;
    const char* english;
  };
  const Case cases[] = {
      {Menu::File,
       "Nuovo Ctrl+N | Apri… Ctrl+O | Salva Ctrl+S | Salva con nome… | --- | Esporta [ | Word (.docx) | "
       "Pagina in Word | Excel (.xlsx) | Pagina web | PDF fogli] | Stampa Ctrl+P | --- | Esci",
       "New Ctrl+N | Open… Ctrl+O | Save Ctrl+S | Save as… | --- | Export [ | Word (.docx) | Page in Word | "
       "Excel (.xlsx) | Web page | Sheets as PDF] | Print Ctrl+P | --- | Quit"},
      {Menu::Edit, "Annulla modifica Ctrl+Z (off) | Ripeti Ctrl+Y (off)", "Undo Ctrl+Z (off) | Redo Ctrl+Y (off)"},
      {Menu::View,
       "Aumenta lo zoom Ctrl++ | Riduci lo zoom Ctrl+- | Zoom al 100% Ctrl+0 | --- | Lingua [ | Italiano (on) | "
       "Inglese]",
       "Zoom in Ctrl++ | Zoom out Ctrl+- | Zoom to 100% Ctrl+0 | --- | Language [ | Italian (on) | English]"},
      {Menu::Help, "Scorciatoie da tastiera F1 | Informazioni su Velmic", "Keyboard shortcuts F1 | About Velmic"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(menu_listing(app, c.menu), c.italian);
    Lang english(true);
    EXPECT_EQ(menu_listing(app, c.menu), c.english);
  }
  std::string heads;
  for (const MenuInfo& m : shell_menus()) heads += std::string(m.id) + ":" + m.label.text() + " ";
  EXPECT_EQ(heads, "file:File edit:Modifica view:Visualizza help:Guida ");
  EXPECT_EQ(menu_entries(Menu::None).size(), 2u) << "Find and Replace have keys only";
}

TEST_F(ShellActionsTest, UndoAndRedoEntriesFollowTheLists) {
  app.checkpoint();
  EXPECT_EQ(menu_listing(app, Menu::Edit), "Annulla modifica Ctrl+Z | Ripeti Ctrl+Y (off)");
  app.run(ActionId::Undo);
  EXPECT_EQ(menu_listing(app, Menu::Edit), "Annulla modifica Ctrl+Z (off) | Ripeti Ctrl+Y");
}

TEST(ShellActions, ShortcutWindowLines) {
  const std::vector<ShortcutLine> italian = {
      {"Nuovo documento", "Ctrl+N"},
      {"Apri un documento", "Ctrl+O"},
      {"Salva il documento", "Ctrl+S"},
      {"Stampa il documento", "Ctrl+P"},
      {"Annulla l'ultima modifica", "Ctrl+Z"},
      {"Ripeti la modifica annullata", "Ctrl+Y"},
      {"Trova", "Ctrl+F"},
      {"Trova e sostituisci", "Ctrl+H"},
      {"Aumenta lo zoom", "Ctrl++"},
      {"Riduci lo zoom", "Ctrl+-"},
      {"Zoom al 100%", "Ctrl+0"},
      {"Questa finestra", "F1"},
      {"Grassetto", "Ctrl+B"},
      {"Corsivo", "Ctrl+I"},
      {"Sottolineato", "Ctrl+U"},
      {"Filtro automatico", "Ctrl+Shift+L"},
      {"Zoom della pagina", "Ctrl+rotellina"},
  };
  EXPECT_EQ(shortcut_lines(), italian);
  Lang english(true);
  const std::vector<ShortcutLine> lines = shortcut_lines();
  ASSERT_EQ(lines.size(), italian.size());
  EXPECT_EQ(lines.front(), (ShortcutLine{"New document", "Ctrl+N"}));
  EXPECT_EQ(lines[4], (ShortcutLine{"Undo the last change", "Ctrl+Z"}));
  EXPECT_EQ(lines[11], (ShortcutLine{"This window", "F1"}));
  EXPECT_EQ(lines.back(), (ShortcutLine{"Page zoom", "Ctrl+wheel"}));
}

// Each row is found by its id, has a run and both labels, and no two rows
// share a key.
TEST(ShellActions, RowsAreWhole) {
  std::set<std::string> keys;
  for (const ShellAction& a : shell_actions()) {
    const std::string name = a.label.it ? a.label.it : "?";
    EXPECT_EQ(&shell_action(a.id), &a) << name;
    EXPECT_NE(a.run, nullptr) << name;
    ASSERT_NE(a.label.it, nullptr);
    EXPECT_NE(a.label.en, nullptr) << name;
    EXPECT_EQ(a.key_text.it == nullptr, a.key_text.en == nullptr) << name;
    if (a.key.key != Key::None) {
      EXPECT_TRUE(keys.insert(shortcut_text(a.key)).second) << name;
    }
    EXPECT_TRUE(a.menu != Menu::None || a.key.key != Key::None) << name << " cannot be reached";
  }
}

// A text the rows translate may also be translated by the interface table
// for other uses ("Salva" on the save prompt); the two never disagree.
TEST(ShellActions, LabelsAgreeWithTheInterfaceTable) {
  std::vector<Label> labels;
  for (const ShellAction& a : shell_actions()) {
    labels.push_back(a.label);
    if (!a.key_text.empty()) labels.push_back(a.key_text);
  }
  for (const MenuInfo& m : shell_menus()) labels.push_back(m.label);
  for (Submenu s : {Submenu::Export, Submenu::Language}) labels.push_back(submenu_label(s));
  for (const Label& label : labels) {
    if (const std::string* english = i18n::english_of(label.it)) {
      EXPECT_EQ(*english, label.en) << label.it;
    }
  }
}

// The key dispatcher: which chord reaches which action, with a dialog on
// screen or a text field holding the keyboard.
TEST(ShellActions, KeysReachTheirActions) {
  constexpr KeyContext idle{};
  constexpr KeyContext dialog{true, false};
  constexpr KeyContext typing{false, true};
  struct Case {
    KeyChord chord;
    KeyContext context;
    std::optional<ActionId> action;
  };
  const Case cases[] = {
      {{Key::N, true}, idle, ActionId::New},
      {{Key::O, true}, idle, ActionId::Open},
      {{Key::S, true}, idle, ActionId::Save},
      {{Key::P, true}, idle, ActionId::Print},
      {{Key::F, true}, idle, ActionId::Find},
      {{Key::H, true}, idle, ActionId::Replace},
      {{Key::Z, true}, idle, ActionId::Undo},
      {{Key::Y, true}, idle, ActionId::Redo},
      {{Key::Plus, true}, idle, ActionId::ZoomIn},
      {{Key::Minus, true}, idle, ActionId::ZoomOut},
      {{Key::Digit0, true}, idle, ActionId::ZoomReset},
      {{Key::F1}, idle, ActionId::Keys},
      // Without Ctrl a letter is typing, not a shortcut; F1 wants no Ctrl.
      {{Key::N}, idle, std::nullopt},
      {{Key::F1, true}, idle, std::nullopt},
      // Shift held: Ctrl++ where "+" needs Shift.
      {{Key::Plus, true, true}, idle, ActionId::ZoomIn},
      {{Key::S, true, true}, idle, ActionId::Save},
      // A dialog owns the keyboard but for zoom and help.
      {{Key::N, true}, dialog, std::nullopt},
      {{Key::S, true}, dialog, std::nullopt},
      {{Key::Z, true}, dialog, std::nullopt},
      {{Key::Plus, true}, dialog, ActionId::ZoomIn},
      {{Key::F1}, dialog, ActionId::Keys},
      // A text field keeps undo and redo; the file keys still work.
      {{Key::Z, true}, typing, std::nullopt},
      {{Key::Y, true}, typing, std::nullopt},
      {{Key::S, true}, typing, ActionId::Save},
      {{Key::None, true}, idle, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_action(c.chord, c.context), c.action)
        << shortcut_text(c.chord) << " dialog " << c.context.dialog_open << " typing " << c.context.text_field;
  }
}

// Requests run through the one door: an unavailable action reports why on
// the status line and changes nothing.
TEST_F(ShellActionsTest, RequestsRunThroughTheApp) {
  app.run(ActionId::Undo);
  EXPECT_EQ(app.status, "Nessuna modifica da annullare.");
  app.run(ActionId::Redo);
  EXPECT_EQ(app.status, "Nessuna modifica da ripetere.");

  app.run(ActionId::ZoomIn);
  app.run(ActionId::ZoomIn);
  EXPECT_FLOAT_EQ(app.zoom, 1.2f);
  app.run(ActionId::ZoomOut);
  EXPECT_FLOAT_EQ(app.zoom, 1.1f);
  app.run(ActionId::ZoomReset);
  EXPECT_FLOAT_EQ(app.zoom, 1.0f);

  app.run(ActionId::Replace);
  EXPECT_TRUE(app.find_open && app.find_replace);
  app.run(ActionId::Find);
  EXPECT_TRUE(app.find_open && !app.find_replace);

  app.run(ActionId::Keys);
  app.run(ActionId::About);
  EXPECT_TRUE(app.show_keys && app.show_about);
  app.run(ClosePanel{Panel::Keys});
  EXPECT_FALSE(app.show_keys);
  EXPECT_TRUE(app.show_about);
  app.run(ClosePanel{Panel::About});
  EXPECT_FALSE(app.show_about);

  app.run(ActionId::English);
  EXPECT_EQ(app.lang, formula_it::Lang::En);
  EXPECT_EQ(app.status, "Interface and formulas in English.");
  app.run(ActionId::Italian);
  EXPECT_EQ(app.lang, formula_it::Lang::It);

  app.run(ActionId::ExportHtml);
  ASSERT_TRUE(app.file_request);
  EXPECT_EQ(app.file_request->export_kind, "html");
  app.run(ChooseFile{std::filesystem::path("/tmp/pagina.html")});
  EXPECT_EQ(state.exported, std::vector<std::string>{"html:/tmp/pagina.html"});
  app.run(ActionId::Open);
  ASSERT_TRUE(app.file_request);
  app.run(ChooseFile{});
  EXPECT_FALSE(app.file_request);
}

// New and Quit wait behind the save prompt while there are changes; the
// prompt's answer comes back as a request too.
TEST_F(ShellActionsTest, NewAndQuitWaitForThePrompt) {
  app.checkpoint();
  app.run(ActionId::New);
  EXPECT_EQ(app.pending, PendingAction::make_new());
  EXPECT_EQ(state.news, 1);
  app.run(PromptAnswer::DontSave);
  EXPECT_EQ(state.news, 2);
  EXPECT_FALSE(app.pending);

  app.checkpoint();
  app.run(ActionId::Quit);
  EXPECT_FALSE(app.quit);
  EXPECT_EQ(app.pending, PendingAction::quit());
  app.run(PromptAnswer::Cancel);
  EXPECT_FALSE(app.quit);
  app.run(ActionId::Quit);
  app.run(PromptAnswer::DontSave);
  EXPECT_TRUE(app.quit);
}

TEST_F(ShellActionsTest, PagesAndRecentFiles) {
  state.pages = {"Documento1", "Documento2", "Documento3"};
  app.editing = true;
  app.cur_block = 4;
  app.run(SwitchPage{2});
  EXPECT_EQ(state.active, 2u);
  EXPECT_FALSE(app.editing);
  EXPECT_EQ(app.cur_block, 0u);
  app.cur_block = 4;
  app.run(SwitchPage{2});
  EXPECT_EQ(app.cur_block, 4u) << "the page shown already: nothing to do";
  app.run(SwitchPage{3});
  EXPECT_EQ(state.active, 2u);

  app.settings.recent = {"/a.json", "/b.json"};
  app.run(PickRecent{1});
  EXPECT_EQ(app.path, std::filesystem::path("/b.json"));
}

}  // namespace
}  // namespace Velmic
