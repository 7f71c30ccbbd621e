// The shell action rows. A row names its exceptions only: the usual key
// scope is `NoDialog`, and an action with no availability test may always
// run. The rows' labels are the only place these texts are translated.
#include "velmic/app/shell_actions.hpp"

#include <algorithm>
#include <cassert>

#include "velmic/app/app.hpp"
#include "velmic/app/zoom.hpp"
#include "velmic/i18n/tr.hpp"

namespace Velmic {

namespace {

constexpr KeyChord ctrl(Key key) { return {key, true, false}; }

using formula_it::Lang;

constexpr ShellAction ROWS[] = {
    {.id = ActionId::New,
     .label = {"Nuovo", "New"},
     .key_text = {"Nuovo documento", "New document"},
     .key = ctrl(Key::N),
     .menu = Menu::File,
     .run = [](App& a) { a.request(PendingAction::make_new()); }},
    {.id = ActionId::Open,
     .label = {"Apri…", "Open…"},
     .key_text = {"Apri un documento", "Open a document"},
     .key = ctrl(Key::O),
     .menu = Menu::File,
     .run = [](App& a) { a.request(PendingAction::open()); }},
    {.id = ActionId::Save,
     .label = {"Salva", "Save"},
     .key_text = {"Salva il documento", "Save the document"},
     .key = ctrl(Key::S),
     .menu = Menu::File,
     .run = [](App& a) { a.save(); }},
    {.id = ActionId::SaveAs,
     .label = {"Salva con nome…", "Save as…"},
     .menu = Menu::File,
     .run = [](App& a) { a.save_as(); }},
    {.id = ActionId::ExportDocx,
     .label = {"Word (.docx)", "Word (.docx)"},
     .menu = Menu::File,
     .submenu = Submenu::Export,
     .separated = true,
     .run = [](App& a) { a.export_as("docx"); }},
    {.id = ActionId::ExportDocxPage,
     .label = {"Pagina in Word", "Page in Word"},
     .menu = Menu::File,
     .submenu = Submenu::Export,
     .run = [](App& a) { a.export_as("docx-page"); }},
    {.id = ActionId::ExportXlsx,
     .label = {"Excel (.xlsx)", "Excel (.xlsx)"},
     .menu = Menu::File,
     .submenu = Submenu::Export,
     .run = [](App& a) { a.export_as("xlsx"); }},
    {.id = ActionId::ExportHtml,
     .label = {"Pagina web", "Web page"},
     .menu = Menu::File,
     .submenu = Submenu::Export,
     .run = [](App& a) { a.export_as("html"); }},
    {.id = ActionId::ExportPdf,
     .label = {"PDF fogli", "Sheets as PDF"},
     .menu = Menu::File,
     .submenu = Submenu::Export,
     .run = [](App& a) { a.export_as("pdf"); }},
    {.id = ActionId::Print,
     .label = {"Stampa", "Print"},
     .key_text = {"Stampa il documento", "Print the document"},
     .key = ctrl(Key::P),
     .menu = Menu::File,
     .run = [](App& a) { a.print(); }},
    {.id = ActionId::Quit,
     .label = {"Esci", "Quit"},
     .menu = Menu::File,
     .separated = true,
     .run =
         [](App& a) {
           if (a.request_close()) a.quit = true;
         }},
    {.id = ActionId::Undo,
     .label = {"Annulla modifica", "Undo"},
     .key_text = {"Annulla l'ultima modifica", "Undo the last change"},
     .key = ctrl(Key::Z),
     .scope = KeyScope::NoTextField,
     .menu = Menu::Edit,
     .available = [](const App& a) { return a.check_undo(); },
     .run = [](App& a) { a.undo_change(); }},
    {.id = ActionId::Redo,
     .label = {"Ripeti", "Redo"},
     .key_text = {"Ripeti la modifica annullata", "Redo the undone change"},
     .key = ctrl(Key::Y),
     .scope = KeyScope::NoTextField,
     .menu = Menu::Edit,
     .available = [](const App& a) { return a.check_redo(); },
     .run = [](App& a) { a.redo_change(); }},
    {.id = ActionId::Find, .label = {"Trova", "Find"}, .key = ctrl(Key::F), .run = [](App& a) { a.open_find(false); }},
    {.id = ActionId::Replace,
     .label = {"Trova e sostituisci", "Find and replace"},
     .key = ctrl(Key::H),
     .run = [](App& a) { a.open_find(true); }},
    {.id = ActionId::ZoomIn,
     .label = {"Aumenta lo zoom", "Zoom in"},
     .key = ctrl(Key::Plus),
     .scope = KeyScope::Always,
     .menu = Menu::View,
     .run = [](App& a) { a.set_zoom(step_zoom(a.zoom, 1)); }},
    {.id = ActionId::ZoomOut,
     .label = {"Riduci lo zoom", "Zoom out"},
     .key = ctrl(Key::Minus),
     .scope = KeyScope::Always,
     .menu = Menu::View,
     .run = [](App& a) { a.set_zoom(step_zoom(a.zoom, -1)); }},
    {.id = ActionId::ZoomReset,
     .label = {"Zoom al 100%", "Zoom to 100%"},
     .key = ctrl(Key::Digit0),
     .scope = KeyScope::Always,
     .menu = Menu::View,
     .run = [](App& a) { a.set_zoom(1.0f); }},
    {.id = ActionId::Italian,
     .label = {"Italiano", "Italian"},
     .menu = Menu::View,
     .submenu = Submenu::Language,
     .separated = true,
     .checked = [](const App& a) { return a.lang == Lang::It; },
     .run = [](App& a) { a.set_lang(Lang::It); }},
    {.id = ActionId::English,
     .label = {"Inglese", "English"},
     .menu = Menu::View,
     .submenu = Submenu::Language,
     .checked = [](const App& a) { return a.lang == Lang::En; },
     .run = [](App& a) { a.set_lang(Lang::En); }},
    {.id = ActionId::Keys,
     .label = {"Scorciatoie da tastiera", "Keyboard shortcuts"},
     .key_text = {"Questa finestra", "This window"},
     .key = {Key::F1},
     .scope = KeyScope::Always,
     .menu = Menu::Help,
     .run = [](App& a) { a.show_keys = true; }},
    {.id = ActionId::About,
     .label = {"Informazioni su Velmic", "About Velmic"},
     .menu = Menu::Help,
     .run = [](App& a) { a.show_about = true; }},
};

constexpr MenuInfo MENUS[] = {
    {Menu::File, "file", {"File", "File"}},
    {Menu::Edit, "edit", {"Modifica", "Edit"}},
    {Menu::View, "view", {"Visualizza", "View"}},
    {Menu::Help, "help", {"Guida", "Help"}},
};

// Keys the shortcut window lists that no row binds: the page's formatting
// keys, which its editors read, and the wheel, which the window reads.
struct KeyNote {
  Label action;
  Label keys;
};

constexpr KeyNote OTHER_KEYS[] = {
    {{"Grassetto", "Bold"}, {"Ctrl+B", "Ctrl+B"}},
    {{"Corsivo", "Italic"}, {"Ctrl+I", "Ctrl+I"}},
    {{"Sottolineato", "Underline"}, {"Ctrl+U", "Ctrl+U"}},
    {{"Filtro automatico", "AutoFilter"}, {"Ctrl+Shift+L", "Ctrl+Shift+L"}},
    {{"Zoom della pagina", "Page zoom"}, {"Ctrl+rotellina", "Ctrl+wheel"}},
};

const char* key_name(Key key) {
  switch (key) {
    case Key::None: return "";
    case Key::F: return "F";
    case Key::H: return "H";
    case Key::N: return "N";
    case Key::O: return "O";
    case Key::P: return "P";
    case Key::S: return "S";
    case Key::Y: return "Y";
    case Key::Z: return "Z";
    case Key::Digit0: return "0";
    case Key::Plus: return "+";
    case Key::Minus: return "-";
    case Key::F1: return "F1";
  }
  return "";
}

const ShellAction* row_for(KeyChord chord) {
  const auto it = std::find_if(std::begin(ROWS), std::end(ROWS), [&](const ShellAction& a) { return a.key == chord; });
  return it == std::end(ROWS) ? nullptr : &*it;
}

bool reaches(KeyScope scope, KeyContext context) {
  switch (scope) {
    case KeyScope::Always: return true;
    case KeyScope::NoDialog: return !context.dialog_open;
    case KeyScope::NoTextField: return !context.dialog_open && !context.text_field;
  }
  return false;
}

}  // namespace

const char* Label::text() const { return i18n::en() ? en : it; }

std::span<const ShellAction> shell_actions() { return ROWS; }

const ShellAction& shell_action(ActionId id) {
  const ShellAction& row = ROWS[static_cast<size_t>(id)];
  // Rows are written in id order, so an id is its row's index.
  assert(row.id == id);
  return row;
}

std::span<const MenuInfo> shell_menus() { return MENUS; }

Label submenu_label(Submenu submenu) {
  switch (submenu) {
    case Submenu::None: return {};
    case Submenu::Export: return {"Esporta", "Export"};
    case Submenu::Language: return {"Lingua", "Language"};
  }
  return {};
}

std::vector<MenuEntry> menu_entries(Menu menu) {
  using Kind = MenuEntry::Kind;
  std::vector<MenuEntry> entries;
  Submenu submenu = Submenu::None;
  for (const ShellAction& action : ROWS) {
    if (action.menu != menu) continue;
    if (action.submenu != submenu) {
      if (submenu != Submenu::None) entries.push_back({Kind::EndSubmenu});
      if (action.separated) entries.push_back({Kind::Separator});
      submenu = action.submenu;
      if (submenu != Submenu::None) entries.push_back({Kind::BeginSubmenu, nullptr, submenu});
    } else if (action.separated) {
      entries.push_back({Kind::Separator});
    }
    entries.push_back({Kind::Action, &action});
  }
  if (submenu != Submenu::None) entries.push_back({Kind::EndSubmenu});
  return entries;
}

std::string shortcut_text(KeyChord chord) {
  if (chord.key == Key::None) return {};
  std::string text;
  if (chord.ctrl) text += "Ctrl+";
  if (chord.shift) text += "Shift+";
  return text + key_name(chord.key);
}

std::optional<ActionId> key_action(KeyChord pressed, KeyContext context) {
  if (pressed.key == Key::None) return std::nullopt;
  const ShellAction* row = row_for(pressed);
  if (row == nullptr && pressed.shift) row = row_for({pressed.key, pressed.ctrl, false});
  if (row == nullptr || !reaches(row->scope, context)) return std::nullopt;
  return row->id;
}

std::vector<ShortcutLine> shortcut_lines() {
  std::vector<ShortcutLine> lines;
  for (const ShellAction& a : ROWS) {
    if (a.key.key == Key::None) continue;
    lines.push_back({(a.key_text.empty() ? a.label : a.key_text).text(), shortcut_text(a.key)});
  }
  for (const KeyNote& note : OTHER_KEYS) lines.push_back({note.action.text(), note.keys.text()});
  return lines;
}

}  // namespace Velmic
