// The shell's own actions in one table: id, Italian and English label, the
// shortcut window's text, key, when the key reaches the action, menu place,
// availability and run. The menu row, the shortcut window and the key
// dispatcher are generated from it; no other file binds or names these keys.
// Rows are built once, at compile time, and only read afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Velmic {

class App;

enum class ActionId : uint8_t {
  New,
  Open,
  Save,
  SaveAs,
  ExportDocx,
  ExportDocxPage,
  ExportXlsx,
  ExportHtml,
  ExportPdf,
  Print,
  Quit,
  Undo,
  Redo,
  Find,
  Replace,
  ZoomIn,
  ZoomOut,
  ZoomReset,
  Italian,
  English,
  Keys,
  About,
};

// A text in both interface languages; `text` picks one by `i18n::ENGLISH`.
struct Label {
  const char* it = nullptr;
  const char* en = nullptr;

  const char* text() const;
  bool empty() const { return it == nullptr; }
};

// Keys by what they mean, not where they sit: `Plus` is the key that types
// "+" or "=", and the keypad's plus; the window maps each to its keys.
enum class Key : uint8_t { None, F, H, N, O, P, S, Y, Z, Digit0, Plus, Minus, F1 };

struct KeyChord {
  Key key = Key::None;
  bool ctrl = false;
  bool shift = false;

  bool operator==(const KeyChord&) const = default;
};

// When a key reaches its action. Each scope includes the ones before it: a
// dialog on screen owns the keyboard, and a text field keeps its own editing
// keys (undo and redo among them).
enum class KeyScope : uint8_t { Always, NoDialog, NoTextField };

struct KeyContext {
  bool dialog_open = false;
  bool text_field = false;
};

enum class Menu : uint8_t { None, File, Edit, View, Help };
enum class Submenu : uint8_t { None, Export, Language };

// None when the action may run; otherwise the reason it may not, which menus
// show by greying the entry and a key shows on the status line.
using Availability = std::optional<std::string> (*)(const App&);

struct ShellAction {
  ActionId id;
  Label label;
  Label key_text = {};  // the shortcut window's text; none: `label`
  KeyChord key = {};    // `Key::None`: no shortcut
  KeyScope scope = KeyScope::NoDialog;
  Menu menu = Menu::None;
  Submenu submenu = Submenu::None;
  bool separated = false;  // a separator before the entry (or its submenu)
  Availability available = nullptr;
  bool (*checked)(const App&) = nullptr;
  void (*run)(App&) = nullptr;
};

// The rows in menu order; the shortcut window lists keys in this order too.
std::span<const ShellAction> shell_actions();
const ShellAction& shell_action(ActionId id);

struct MenuInfo {
  Menu menu;
  const char* id;  // fixed across languages
  Label label;
};
// The menus of the menu row, left to right.
std::span<const MenuInfo> shell_menus();
Label submenu_label(Submenu submenu);

// One step of drawing a menu: an entry, a separator, or the start or end of
// a submenu. Submenus do not nest.
struct MenuEntry {
  enum class Kind : uint8_t { Action, Separator, BeginSubmenu, EndSubmenu };
  Kind kind = Kind::Action;
  const ShellAction* action = nullptr;  // `Action` only
  Submenu submenu = Submenu::None;      // `BeginSubmenu` only
};
// The menu's rows in table order; consecutive rows of one submenu share it.
std::vector<MenuEntry> menu_entries(Menu menu);

// "Ctrl+N", "Ctrl++", "F1": as menus and the shortcut window show a key.
std::string shortcut_text(KeyChord chord);

// The action a pressed chord asks for in `context`, if any. A row without
// Shift answers with Shift held too unless a Shift row claims that chord, so
// Ctrl++ works where "+" needs Shift.
std::optional<ActionId> key_action(KeyChord pressed, KeyContext context);

// The shortcut window's lines in the current language: the table's keys,
// then the keys the page and the window read themselves.
struct ShortcutLine {
  std::string action;
  std::string keys;

  bool operator==(const ShortcutLine&) const = default;
};
std::vector<ShortcutLine> shortcut_lines();

}  // namespace Velmic
