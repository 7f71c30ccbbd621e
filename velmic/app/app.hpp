// The application state owned by the window, and the shell's operations on
// it: undo, language, pending actions behind the save prompt, open, save,
// export, print and recent files. Everything here runs on the user-interface
// thread; drawing (`draw`) lives with the window code, so the logic is
// testable without a window.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "velmic/app/document_port.hpp"
#include "velmic/app/file_request.hpp"
#include "velmic/app/pending_action.hpp"
#include "velmic/app/user_request.hpp"
#include "velmic/formula_it/lang.hpp"
#include "velmic/grid/drag.hpp"
#include "velmic/grid/page_setup.hpp"
#include "velmic/grid/sel.hpp"
#include "velmic/settings/settings.hpp"

namespace Velmic {

// Consecutive typing in one paragraph merges into one undo step while set.
struct TypingRun {
  uint64_t paragraph = 0;
  double at = 0;
};

class App {
 public:
  App(std::unique_ptr<DocumentPort> document, settings::Settings settings);

  // The compound document, through its seam; a const App (what drawing
  // code sees) reads it only.
  DocumentPort& doc() { return *doc_; }
  const DocumentPort& doc() const { return *doc_; }
  // The compound document behind the seam, or none (a fake in tests).
  doc::Document* document() { return doc_->compound(); }
  const doc::Document* document() const { return doc_->compound(); }
  settings::Settings settings;
  // The native file the document was opened from or saved to.
  std::optional<std::filesystem::path> path;
  std::string status;
  std::deque<Snapshot> undo;
  std::deque<Snapshot> redo;
  bool modified = false;
  std::optional<TypingRun> typing_run;
  formula_it::Lang lang = formula_it::Lang::It;
  uint8_t tab = 1;
  std::string edit_buf;
  bool editing = false;
  float zoom = 1.0f;
  bool show_about = false;
  bool show_keys = false;
  bool find_open = false;
  bool find_replace = false;
  bool show_marks = false;
  size_t cur_block = 0;

  // ---- The page canvas
  std::optional<Sel> sel;
  bool sheet_focus = false;
  bool highlight_formulas = false;
  bool focus_formula_bar = false;
  Drag drag;
  PageSetup page;
  // The width inside the page view's scroll area, stored by every frame drawn.
  mutable float canvas_width = 1000;
  std::optional<std::string> scroll_to;
  struct ParaFocus {
    uint64_t paragraph = 0;
    size_t start = 0;
    size_t end = 0;
  };
  std::optional<ParaFocus> para_focus;
  // The canvas's name and title edits. Their texts are written by the edit
  // fields while they are drawn, and `focus_request` is taken by the first
  // field drawn after one opened; everything else changes after the frame.
  struct PageRename {
    size_t index = 0;
    std::string text;
  };
  mutable std::optional<PageRename> page_rename;
  struct SheetRename {
    std::string old_name;
    std::string text;
  };
  mutable std::optional<SheetRename> sheet_rename;
  struct TitleEdit {
    size_t block = 0;
    std::string text;
  };
  mutable std::optional<TitleEdit> title_edit;
  mutable bool focus_request = false;
  // The Insert tab's workbook form.
  std::string new_sheet_name = "Foglio1";
  uint32_t new_book_rows = 20;
  uint32_t new_book_cols = 8;
  std::string new_book_title;

  std::optional<PendingAction> pending;
  std::optional<FileRequest> file_request;
  // Set by the `Quit` action: the window closes after this frame.
  bool quit = false;
  // Where `print` writes its page; none: the user's private file folder.
  std::optional<std::filesystem::path> print_folder;

  // Carries out what the user asked for: a shell action runs only when its
  // availability allows, otherwise the reason goes to the status line.
  void run(const UserRequest& request);
  void run(ActionId action);

  void push_undo(Snapshot snapshot);
  void checkpoint();
  void commit();
  void cancel();
  // Undo and redo restore whole snapshots, never the spreadsheet's own undo.
  // The checks give the reason they cannot run, or nothing.
  [[nodiscard]] std::optional<std::string> check_undo() const;
  [[nodiscard]] std::optional<std::string> check_redo() const;
  void undo_change();
  void redo_change();
  void after_restore();
  // Takes the step just pushed off the undo list again: the change it was
  // taken for was refused.
  void withdraw_checkpoint();

  // ---- The page canvas's operations (canvas_actions.cpp)
  // A cell's edit text in the user's notation; empty when no sheet has that name.
  std::string shown_input(std::string_view sheet, uint32_t row, uint32_t col) const;
  // Reloads the edit text from the active cell and ends the edit.
  void load_buffer();
  void page_tab(PageVerb verb, size_t index);
  void page_rename_done(size_t index, std::string_view text, bool escaped);
  void block_tool(size_t block, BlockAct act);
  void new_sheet_in(size_t block);
  void insert_sheet();
  // Where a new block goes: after the block that holds the focus.
  size_t insert_point() const;
  void sheet_tab(size_t block, SheetVerb verb, size_t index);
  void sheet_rename_done(std::string_view old_name, std::string_view text, bool escaped);
  void title_edit_open(size_t block);
  void title_edit_done(size_t block, std::string_view text, bool escaped);
  void resize_view(size_t block, int d_rows, int d_cols);
  void select_cell(size_t block, std::string_view sheet, uint32_t row, uint32_t col);
  void write_beside(size_t block);

  void set_lang(formula_it::Lang lang);
  void set_zoom(float zoom);

  // Runs `action` now, or keeps it behind the save prompt while modified.
  void request(PendingAction action);
  void do_pending(PendingAction action);
  void answer_prompt(PromptAnswer answer);
  // The window's close button: true when the window may close now.
  bool request_close();

  // Commits the cell being edited and shows page `index`.
  void switch_page(size_t index);
  void open_find(bool replace);
  // A file dialog or the save prompt is on screen and owns the keyboard.
  bool dialog_open() const { return file_request.has_value() || pending.has_value(); }

  void reset_view();
  void open_path(const std::filesystem::path& file);
  void save();
  void save_as();
  void export_as(std::string_view kind);
  void print();
  void add_recent(const std::filesystem::path& file);
  // The dialog's answer to `file_request`; nothing when it was cancelled.
  void file_chosen(const std::optional<std::filesystem::path>& file);

  std::string title() const;
  // Background jobs running: the window then repaints every 200 ms.
  bool busy() const { return jobs_running > 0; }
  int jobs_running = 0;

 private:
  std::unique_ptr<DocumentPort> doc_;

  void write_to(const std::filesystem::path& file, std::optional<PendingAction> then);
  void write_export(std::string_view kind, const std::filesystem::path& file);
  std::string export_name(std::string_view extension) const;
};

// Opens a file or an address with the system's default handler, which the
// window installs; without one nothing opens.
void open_file(std::string_view target);
void set_open_file_handler(std::function<void(std::string_view)> handler);

// The file filters of the open dialog and of each export kind.
std::vector<FileFilter> open_filters();
std::optional<FileFilter> export_filter(std::string_view kind);

}  // namespace Velmic
